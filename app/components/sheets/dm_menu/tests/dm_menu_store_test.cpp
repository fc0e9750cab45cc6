// The menu's store actions against the loopback service, as user 42 with real boxes and database.
#include "app/components/sheets/dm_menu/src/dm_menu.h"

#include "app/pages/chat/group/src/group_quit.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"

namespace korvella::dm_menu {
namespace {

using bl::testing::ImTest;
using bl::testing::settle;

class DmMenuStoreTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    bl::installImStoreLinks(container());
    watch = container().listen(bl::dmsProvider, [](const auto*, const auto&) {});
    chat::groupQuitPorts().confirm = [this](QString title, QString text,
                                            std::optional<QString>) -> QCoro::Task<std::optional<bool>> {
      asked.push_back(title + " / " + text);
      co_return answer;
    };
    fx.state.dms["60"] = fake::Json{{"channel_id", "60"}, {"type", 3}, {"peer_ids", {"42", "7"}}};
    models::DmChannelStruct dm;
    dm.channelId = "60";
    dm.recipient = "7";
    container().notifier(bl::dmsProvider).add(dm);
  }
  void TearDown() override {
    chat::groupQuitPorts() = {};
    watch = {};
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  bool listed() { return container().read(bl::dmProvider("60")).has_value(); }

  provider::Subscription watch;
  std::vector<QString> asked;
  bool answer = false;
};

TEST_F(DmMenuStoreTest, DeleteConversationConfirmsThenClearsTheHistory) {
  DmMenuController menu;
  menu.run("60", int(DmMenuAction::deleteConversation));
  settle();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Delete Conversation / Deleting the conversation will clear all chat history in this conversation");
  EXPECT_TRUE(listed());  // cancelled
  answer = true;
  fx.clearLog();
  menu.run("60", int(DmMenuAction::deleteConversation));
  settle();
  EXPECT_FALSE(listed());
  bool cleared = false;
  for (const auto& l : fx.log())
    if (l.request.method == "PATCH" && QString::fromUtf8(l.request.body).contains("init_message")) cleared = true;
  EXPECT_TRUE(cleared);
}

}  // namespace
}  // namespace korvella::dm_menu
