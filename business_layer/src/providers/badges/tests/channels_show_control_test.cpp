// The display order of a community's channels in each mode, over the real
// permission calculator, read states and collapse box.
#include <set>

#include "boxes/src/boxes.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/channels_show_control_util.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/read_state.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using P = PermissionX;
using List = ChannelsShowControlUtil::List;

// Builds a channel of community "c"; a parent of "0" puts it at the top level. The cast drops
// const so that parent and position can be set before the list is used.
models::ChannelPtr ch(std::string id, ChannelType type, std::string parent, int64_t position) {
  auto c = std::const_pointer_cast<models::ChannelStruct>(testing::channel("c", std::move(id), type));
  c->parentId = std::move(parent);
  c->position = position;
  return c;
}

// Joins the ids with spaces, so one string compare checks both which channels are listed and their
// order; an empty list gives "".
std::string joined(const List& list) {
  std::string out;
  for (const auto& c : list) out += (out.empty() ? "" : " ") + c->channelId;
  return out;
}

// Feeds the utility from the preloader and from two sets, hidden and calls, which the static hooks
// look up when asked. A test can therefore change either set between two runs.
class ChannelsShowControlTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    testing::CommunityStateTest::SetUp();
    db::Preloader::communities = {testing::community("c", "1")};
    db::Preloader::roles = {testing::role("c", "c", P::viewChannel, 0, models::CommunityRoleType::everyone),
                            testing::role("c", "radm", P::admin, 1)};
    // The hooks are static and capture this fixture, so TearDown must clear them or they would
    // point to a destroyed object.
    ChannelsShowControlUtil::displayInChannelList = [this](provider::Ref&, const std::string& id) {
      return !hidden.contains(id);
    };
    ChannelsShowControlUtil::isInCall = [this](const std::string& id) { return calls.contains(id); };
  }
  void TearDown() override {
    ChannelsShowControlUtil::displayInChannelList = nullptr;
    ChannelsShowControlUtil::isInCall = nullptr;
    // The selection is global and would otherwise carry over into the next test.
    selectedCommunityAndChannel().setValue({});
    testing::CommunityStateTest::TearDown();
  }
  // Runs the utility inside a build, as a screen does.
  std::string order(const List& input, DealReorderOptions options) {
    db::Preloader::channels = input;
    provider::Container rc;
    // A fresh container is the root for this run, so provider state from an earlier run is not
    // reused. The root goes back to c before rc, a local, is destroyed.
    provider::Container::setRoot(&rc);
    if (admin) rc.notifier(communityUserProvider({"42", "c"})).setUserRoles({"radm"});
    provider::Provider<std::string> screen{
        "screen", [&](provider::Ref& ref) { return joined(util.dealReorderOriginalData(input, ref, options)); }};
    std::string out = rc.read(screen);
    settle();
    provider::Container::setRoot(&c);
    return out;
  }
  ChannelsShowControlUtil util;
  std::set<std::string> hidden, calls;
  bool admin = false;
};

const DealReorderOptions kHome{.isForHomeExpandCollapseFunction = true};
const DealReorderOptions kReorder{.isForReorderFunction = true};

TEST_F(ChannelsShowControlTest, Orders) {
  // Text at 3 and 1, voice at 0, a category at 2 holding a text channel.
  const List positions{ch("t3", ChannelType::text, "0", 3), ch("t1", ChannelType::text, "0", 1),
                       ch("v0", ChannelType::voice, "0", 0), ch("cat", ChannelType::category, "0", 2),
                       ch("in", ChannelType::text, "cat", 0)};
  // Kind comes before position: the text channels at 1 and 3 lead, the voice channel follows
  // although its position is 0, and the category ends the list with its child behind it.
  EXPECT_EQ(order(positions, {}), "t1 t3 v0 cat in");
  // A parent missing from the input: top level among its kind.
  EXPECT_EQ(order({ch("a", ChannelType::text, "0", 5), ch("lost", ChannelType::text, "gone", 1)}, {}), "lost a");
  // Equal positions keep input order.
  EXPECT_EQ(order({ch("x", ChannelType::text, "0", 1), ch("y", ChannelType::text, "0", 1),
                   ch("w", ChannelType::text, "0", 1)},
                  {}),
            "x y w");
  // Favourites are never listed.
  EXPECT_EQ(order(positions, {.favoriteChannels = {"t1", "in"}, .isForHomeExpandCollapseFunction = true}), "t3 v0 cat");
}

TEST_F(ChannelsShowControlTest, HiddenChannelsAndPermissions) {
  const uint64_t view = P::viewChannel;
  auto denied = std::const_pointer_cast<models::ChannelStruct>(ch("denied", ChannelType::text, "0", 9));
  // The overwrite allows nothing and denies viewing to the everyone role, which keeps "denied" out
  // of the home results below.
  db::Preloader::channelOverwrites.add(testing::overwrite("denied", "c", 0, view));
  const List list{ch("open", ChannelType::text, "0", 0),     denied,
                  ch("hcat", ChannelType::category, "0", 1), ch("h1", ChannelType::text, "hcat", 0),
                  ch("h2", ChannelType::text, "hcat", 1),    ch("top", ChannelType::text, "0", 2)};
  hidden = {"hcat", "h1", "h2", "top"};
  EXPECT_EQ(order(list, kHome), "open");  // the hidden category goes with its all-hidden children
  hidden = {"hcat", "h1", "top"};
  EXPECT_EQ(order(list, kHome), "open hcat h2");  // one visible child keeps it
  // Reorder mode ignores permissions and hidden flags.
  EXPECT_EQ(order(list, kReorder), "open top denied hcat h1 h2");
}

TEST_F(ChannelsShowControlTest, CollapsedCategoryKeepsWhatNeedsTheUser) {
  korvella::testing::await(boxes::Boxes::channelCategoryCollapse.put("cat", true));
  const List list{ch("cat", ChannelType::category, "0", 0),  ch("sel", ChannelType::text, "cat", 0),
                  ch("call", ChannelType::voice, "cat", 1),  ch("quiet", ChannelType::voice, "cat", 2),
                  ch("unread", ChannelType::text, "cat", 3), ch("plain", ChannelType::text, "cat", 4)};
  selectedCommunityAndChannel().setValue({QStringLiteral("sel"), QStringLiteral("c")});
  calls = {"call"};
  // The count goes into c, while order() builds its own container, so the home case is read
  // through c.
  c.notifier(readStateProvider("unread")).increaseCount({.count = 2});
  // The screen's container holds the read state the unread rule reads.
  db::Preloader::channels = list;
  provider::Provider<std::string> screen{
      "screen", [&](provider::Ref& ref) { return joined(util.dealReorderOriginalData(list, ref, kHome)); }};
  // Selected "sel", "unread" with its count of 2 and "call" stay; "quiet" and "plain" drop out.
  // The voice channel at 1 still comes after the text channel at 3.
  EXPECT_EQ(c.read(screen), "cat sel unread call");
  EXPECT_EQ(order(list, {}), "cat sel unread plain call quiet");  // outside home mode nothing is collapsed
}

TEST(ChannelsShowControlFilters, KeywordAndType) {
  const List list{ch("cat", ChannelType::category, "0", 0), ch("General", ChannelType::text, "cat", 0),
                  ch("v", ChannelType::voice, "0", 1), ch("news", ChannelType::announcement, "0", 2)};
  // The channels are shared as const, so each is copied before its name is set; the source list
  // stays as it was.
  auto named = [](List l) {
    for (auto& c : l) {
      auto m = std::make_shared<models::ChannelStruct>(*c);
      m->name = m->channelId;
      c = m;
    }
    return l;
  };
  const List byName = named(list);
  // "General" matches and brings its parent "cat" along, though that name does not match itself.
  EXPECT_EQ(joined(ChannelsShowControlUtil::filterBySearchKeyword(byName, "Gen")), "cat General");
  // Matching is case-sensitive, and a category with no matching child goes too.
  EXPECT_EQ(joined(ChannelsShowControlUtil::filterBySearchKeyword(byName, "gen")), "");
  EXPECT_EQ(ChannelsShowControlUtil::filterBySearchKeyword(byName, "").size(), 4u);
  // "cat" stays although its only child is a text channel, which the filter removes.
  EXPECT_EQ(joined(ChannelsShowControlUtil::filterByEditingChannelType(list, ChannelType::voice)), "cat v");
  // Text also takes in announcement channels, hence "news".
  EXPECT_EQ(joined(ChannelsShowControlUtil::filterByEditingChannelType(list, ChannelType::text)), "cat General news");
  const auto copies = ChannelsShowControlUtil::deepCloneData(list);
  // The clone holds new objects, so setting a field on a copy leaves the source channel alone.
  EXPECT_NE(copies[0], list[0]);
  EXPECT_EQ(copies[0]->channelId, "cat");
}

}  // namespace
}  // namespace korvella::bl
