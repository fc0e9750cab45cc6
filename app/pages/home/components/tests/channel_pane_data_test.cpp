// The pane's gathered data over the real stores and collapse box: the data of the last community shown stays
// built for the next pane, so what the build reads outside the providers must rebuild it.
#include "app/pages/home/components/src/channel_list_pane.h"

#include <gtest/gtest.h>

#include "boxes/src/boxes.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "tools/testing/await.h"

namespace korvella::home {
namespace {

using models::ChannelType;

class ChannelPaneDataTest : public bl::testing::CommunityStateTest {
 protected:
  void SetUp() override {
    bl::testing::CommunityStateTest::SetUp();
    db::Preloader::communities = {bl::testing::community("c", "42")};
    db::Preloader::roles = {
        bl::testing::role("c", "c", ~uint64_t(0), 0, models::CommunityRoleType::everyone)};
    const auto add = [](const char* id, ChannelType type, const char* parent, int64_t position) {
      auto ch = std::const_pointer_cast<models::ChannelStruct>(bl::testing::channel("c", id, type));
      ch->parentId = parent;
      ch->position = position;
      db::Preloader::channels.push_back(ch);
    };
    add("cat", ChannelType::category, "0", 0);
    add("in", ChannelType::text, "cat", 0);
  }
  void TearDown() override {
    bl::selectedCommunityAndChannel().setValue({});
    bl::testing::CommunityStateTest::TearDown();
  }
  // The rows a pane made now shows, the pane gone again afterwards.
  std::string shownRows() {
    std::string out;
    auto pane = c.listen(channelListPaneProvider("c"), [](const auto*, const auto&) {});
    for (const auto& ch : c.read(channelListPaneProvider("c")).rows) out += (out.empty() ? "" : " ") + ch->channelId;
    pane = {};
    settle();
    return out;
  }
  // What a pane made now lists, the pane gone again afterwards: "+" after a collapsed category, "*" after the
  // selected channel.
  std::string paneRows() {
    std::string out;
    {
      ChannelListPane pane;
      pane.setCommunityId(QStringLiteral("c"));
      settle();
      for (const PaneRow& r : static_cast<ChannelRowsModel*>(pane.rows())->rows())
        if (r.kind == PaneRow::channel)
          out += (out.empty() ? "" : " ") + r.channelId() + (r.collapsed ? "+" : "") + (r.selected ? "*" : "");
    }
    settle();
    return out;
  }
};

TEST_F(ChannelPaneDataTest, KeptDataFollowsTheCollapseBoxAndTheSelectionWhileNoPaneShows) {
  EXPECT_EQ(shownRows(), "cat in");
  korvella::testing::await(boxes::Boxes::channelCategoryCollapse.put("cat", true));
  EXPECT_EQ(shownRows(), "cat");
  // A collapsed category keeps the selected channel.
  bl::selectedCommunityAndChannel().setValue({QStringLiteral("in"), QStringLiteral("c")});
  EXPECT_EQ(shownRows(), "cat in");
  korvella::testing::await(boxes::Boxes::channelCategoryCollapse.put("cat", false));
  bl::selectedCommunityAndChannel().setValue({});
  EXPECT_EQ(shownRows(), "cat in");
}

// The rows a pane makes are kept for the next pane over the same data; a collapsed category keeps the selected
// channel, so the data stays the same while the rows differ.
TEST_F(ChannelPaneDataTest, AFreshPaneShowsTheSelectionAndTheCollapsedCategoriesOfTheMoment) {
  EXPECT_EQ(paneRows(), "cat in");
  bl::selectedCommunityAndChannel().setValue({QStringLiteral("in"), QStringLiteral("c")});
  EXPECT_EQ(paneRows(), "cat in*");
  korvella::testing::await(boxes::Boxes::channelCategoryCollapse.put("cat", true));
  EXPECT_EQ(paneRows(), "cat+ in*");
  bl::selectedCommunityAndChannel().setValue({});
  EXPECT_EQ(paneRows(), "cat+");
  korvella::testing::await(boxes::Boxes::channelCategoryCollapse.put("cat", false));
  EXPECT_EQ(paneRows(), "cat in");
}

}  // namespace
}  // namespace korvella::home
