// Links sent to several channels and friends against the loopback service.
#include "app/utils/post/share_utils.h"
#include "business_layer/src/providers/im/send/tests/send_test_support.h"

namespace korvella::bl::testing {
namespace {

// Adds the direct conversations 71 and 72 to what SendTest prepares, both on the service's side
// and in the local conversations, so base SetUp has to run first.
class ShareTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    for (const char* id : {"71", "72"}) {
      fx.state.dms[id] = fake::Json{{"channel_id", id}, {"recipient_id", "7"}, {"type", 1}};
      conversation(id, ChannelType::directMessage);
    }
  }
  // Counts attempts, not successes: a refused request is in the log too.
  int sends() const {
    int n = 0;
    for (const auto& l : fx.log())
      if (l.request.method == "POST" && l.request.path.startsWith("/v2/channels/")) ++n;
    return n;
  }
};

TEST_F(ShareTest, EmptyListsAreFalseAtOnce) {
  EXPECT_FALSE(await(app::post::sendLinkToChannelIds(container(), {}, "https://x")));
  EXPECT_FALSE(await(app::post::sendLinkToFriends(container(), {}, "https://x")));
  EXPECT_EQ(sends(), 0);
}

// A refused send must not stop the others: all three are tried, and one success is enough for
// true. With the only channel refused the result is false, not an exception.
TEST_F(ShareTest, OneOfThreeChannelsSucceedingIsTrue) {
  fx.state.dms.erase("71");
  fx.state.dms.erase("72");  // the service refuses both
  EXPECT_TRUE(await(app::post::sendLinkToChannelIds(container(), {"70", "71", "72"}, "https://x")));
  EXPECT_EQ(sends(), 3);
  fx.state.dms.erase("70");
  EXPECT_FALSE(await(app::post::sendLinkToChannelIds(container(), {"70"}, "https://x")));
}

// Unlike a refused send, a failed lookup of the friend's conversation is passed on as an
// exception, and no message request may have gone out by then.
TEST_F(ShareTest, AFailedConversationLookupSendsNothing) {
  fx.answer("DmApi.getDirectMessageByRecipientId", fake::Answer::fail(1012, QStringLiteral("Not allowed")));
  models::UserStruct u;
  u.userId = "8";
  EXPECT_THROW(await(app::post::sendLinkToFriends(container(), {u}, "https://x")), std::exception);
  EXPECT_EQ(sends(), 0);
}

}  // namespace
}  // namespace korvella::bl::testing
