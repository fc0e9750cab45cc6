// A community's ordered channel list, the guest filters and the members of a
// private channel, over the real stores.
#include <algorithm>

#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/badges/private_channel_members.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using testing::channel;
using testing::community;
using testing::overwrite;
using testing::role;
using P = PermissionX;
using Everyone = models::CommunityRoleType;

// The helper returns a pointer to const, so the cast is needed to set the parent and the position.
models::ChannelPtr at(std::string id, ChannelType type, std::string parent, int64_t position) {
  auto c = std::const_pointer_cast<models::ChannelStruct>(channel("c", std::move(id), type));
  c->parentId = std::move(parent);
  c->position = position;
  return c;
}

// Reduces a list to its ids, so one comparison covers both content and order.
std::vector<std::string> ids(const ChannelList& list) {
  std::vector<std::string> out;
  for (const auto& c : list) out.push_back(c->channelId);
  return out;
}

TEST(SortCommunityChannels, Order) {
  // Store order: loose channels keep it; categories, and channels inside a
  // category (non-voice first), go by position.
  const ChannelList store{
      at("t9", ChannelType::text, "0", 9),           at("catB", ChannelType::category, "0", 2),
      at("v1", ChannelType::voice, "catA", 0),       at("t1", ChannelType::text, "catA", 5),
      at("catA", ChannelType::category, "0", 1),     at("loose", ChannelType::text, "", 0),
      at("t2", ChannelType::forum, "catA", 3),       at("orphan", ChannelType::text, "gone", 0),
      at("catEmpty", ChannelType::category, "0", 3), at("other", ChannelType::text, "otherCat", 0),
  };
  // Tells a parent that is known but not in this list from one that is unknown. Neither channel
  // with such a parent appears in the results below, while the parents "0" and empty both mean a
  // loose channel.
  auto held = [&](const std::string& id) { return id != "gone"; };  // "otherCat" is held elsewhere
  // Category catA at position 1 comes before catB at 2 despite the store order. Inside it t2 at 3
  // precedes t1 at 5, and the voice channel comes last although its position is 0.
  EXPECT_EQ(ids(sortCommunityChannels(store, "c", true, held)),
            (std::vector<std::string>{"t9", "loose", "catA", "t2", "t1", "v1", "catB", "catEmpty"}));
  // Without empty categories catB and catEmpty go, as neither has a channel in the list.
  EXPECT_EQ(ids(sortCommunityChannels(store, "c", false, held)),
            (std::vector<std::string>{"t9", "loose", "catA", "t2", "t1", "v1"}));
}

TEST(GuestFilters, ChannelsForGuestAndLanding) {
  const ChannelList list{at("cat", ChannelType::category, "0", 0),  at("t1", ChannelType::text, "cat", 1),
                         at("t2", ChannelType::text, "0", 2),       at("priv", ChannelType::text, "0", 3),
                         at("vcat", ChannelType::category, "0", 4), at("v", ChannelType::voice, "vcat", 5),
                         at("ev", ChannelType::event, "0", 6),      at("ann", ChannelType::announcement, "0", 7)};
  auto isPublic = [](const std::string& id) { return id != "priv"; };
  // No list: every public text channel, their categories, events; not the
  // category of a voice channel.
  EXPECT_EQ(ids(filterChannelsForGuest(list, std::nullopt, isPublic)),
            (std::vector<std::string>{"cat", "t1", "t2", "ev"}));
  // A given list narrows the text channels to those named, but naming a private one does not open
  // it. The event stays without being named, and the category goes because its only text channel
  // is not in the list.
  EXPECT_EQ(ids(filterChannelsForGuest(list, std::vector<std::string>{"t2", "priv"}, isPublic)),
            (std::vector<std::string>{"t2", "ev"}));

  auto com = community("c");
  com.channels = list;
  com.welcomeChannel = "t2";
  EXPECT_EQ(resolveInitialVisitorChannelId(com, isPublic), "t2");
  com.welcomeChannel = "priv";  // guests cannot see it: the first visible one
  EXPECT_EQ(resolveInitialVisitorChannelId(com, isPublic), "t1");
  // If no channel is visible to guests, there is no landing channel, even with a welcome channel
  // set.
  EXPECT_EQ(resolveInitialVisitorChannelId(com, [](const std::string&) { return false; }), std::nullopt);

  const auto groups = groupGuestAvailableChannels(filterGuestAvailableChannels(list, isPublic));
  ASSERT_EQ(groups.size(), 2u);  // "vcat" holds nothing a guest can open
  // Loose channels form the first group; each further group starts with its category, followed by
  // that category's channels.
  EXPECT_EQ(ids(groups[0]), (std::vector<std::string>{"t2"}));
  EXPECT_EQ(ids(groups[1]), (std::vector<std::string>{"cat", "t1"}));
}

class ChannelListsTest : public testing::CommunityStateTest {
 protected:
  // Fills the preload lists and has to run before a test reads a provider. Communities, roles and
  // channels are replaced, but overwrites are added to those already there. The roles rank radm at
  // 3, rhigh at 2 and rlow at 1.
  void load(std::string ownerId, std::vector<models::ChannelOverwrite> overwrites) {
    db::Preloader::communities = {community("c", std::move(ownerId))};
    db::Preloader::roles = {role("c", "c", P::viewChannel, 0, Everyone::everyone), role("c", "radm", P::admin, 3),
                            role("c", "rlow", 0, 1), role("c", "rhigh", 0, 2)};
    db::Preloader::channels = {at("open", ChannelType::text, "0", 0), at("closed", ChannelType::text, "0", 1),
                               at("circle", ChannelType::circle, "0", 2)};
    for (const auto& o : overwrites) db::Preloader::channelOverwrites.add(o);
  }
};

TEST_F(ChannelListsTest, EveryoneDenyHidesFromMemberNotAdministrator) {
  // The overwrite is on the everyone role, whose id is that of the community; it allows nothing
  // and denies viewing.
  load("1", {overwrite("closed", "c", 0, P::viewChannel)});
  const auto key = communityChannelsProvider(CommunityChannelsKey{"c"});
  EXPECT_EQ(ids(c.read(key)), (std::vector<std::string>{"open"}));
  EXPECT_FALSE(c.read(channelPublicProvider("closed")));
  EXPECT_TRUE(c.read(channelPublicProvider("open")));
  // A channel missing from the store counts as public.
  EXPECT_TRUE(c.read(channelPublicProvider("not-held")));

  // The administrator role outweighs the deny for everyone, so the closed channel appears in the
  // list.
  c.notifier(communityUserProvider({"42", "c"})).setUserRoles({"radm"});
  c.invalidate(key);
  EXPECT_EQ(ids(c.read(key)), (std::vector<std::string>{"open", "closed"}));
  // The third field of the key also brings in the circle channel, which the default key leaves
  // out.
  EXPECT_EQ(ids(c.read(communityChannelsProvider(CommunityChannelsKey{"c", false, true}))),
            (std::vector<std::string>{"open", "closed", "circle"}));
}

// A watched list follows an overwrite that arrives later for a channel that had none, without an overwrite store
// of its own for every channel.
TEST_F(ChannelListsTest, AnOverwriteArrivingLaterFiltersTheWatchedList) {
  load("1", {});
  const auto key = communityChannelsProvider(CommunityChannelsKey{"c"});
  std::vector<std::string> seen;
  // The last argument runs the callback at once, so the list is seen before any change.
  auto sub = c.listen(key, [&](const ChannelList*, const ChannelList& list) { seen = ids(list); }, true);
  EXPECT_EQ(seen, (std::vector<std::string>{"open", "closed"}));
  // Has to be checked before the next statement, which creates this very overwrite store.
  EXPECT_FALSE(c.exists(overwritesProvider("open")));

  c.notifier(overwritesProvider("open")).updateOverwrite(overwrite("open", "c", 0, P::viewChannel));
  settle();
  EXPECT_EQ(seen, std::vector<std::string>{"closed"});
  // Overwrites are removed by the id of their role, here the everyone role.
  c.notifier(overwritesProvider("open")).deleteOverwrite("c");
  settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"open", "closed"}));
}

TEST_F(ChannelListsTest, TheFirstChannelIsPublicOfItsCommunityAndNotExcluded) {
  load("1", {overwrite("open", "c", 0, P::viewChannel)});
  // Put in front, so that the voice channel would come first if nothing were excluded.
  db::Preloader::channels.insert(db::Preloader::channels.begin(), at("voice", ChannelType::voice, "0", 0));
  db::Preloader::channels.push_back(at("later", ChannelType::text, "0", 3));
  // Only the id is set and the record has no channels of its own, so the candidates come from the
  // container's stores.
  models::CommunityStruct community;
  community.communityId = "c";
  // "voice" is excluded, "open" is closed to everyone, "closed" is public here.
  const auto first = firstTextChannel(community, c);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->channelId, "closed");
  // With nothing excluded, the voice channel at the front is chosen.
  EXPECT_EQ(findFirstChannel(community, {}, c)->channelId, "voice");
  community.communityId = "other";
  // Public channels exist, but none belongs to this community, so the result is null.
  EXPECT_EQ(firstTextChannel(community, c), nullptr);
}

TEST_F(ChannelListsTest, VisitorSeesOnlyGuestChannels) {
  load("1", {overwrite("closed", "c", 0, P::viewChannel)});
  // This selection is global and outlives the container, so it is reset further down.
  visitorCommunityAndChannel().setValue({std::nullopt, QStringLiteral("c")});
  const auto key = communityChannelsProvider(CommunityChannelsKey{"c", false});
  EXPECT_EQ(ids(c.read(key)), (std::vector<std::string>{"open"}));
  visitorCommunityAndChannel().setValue({});
  settle();
  c.invalidate(key);
  // The same key now lists the closed channel too: its second field turns the member permission
  // filter off, so it was the visitor rule that hid the channel before.
  EXPECT_EQ(ids(c.read(key)), (std::vector<std::string>{"open", "closed"}));
}

TEST_F(ChannelListsTest, PrivateChannelMembers) {
  struct Row {
    const char* rule;
    std::vector<models::ChannelOverwrite> overwrites;
    bool sortRoles;
    std::vector<std::string> members, roles;
  };
  const uint64_t view = P::viewChannel;
  // The last overwrite argument marks a user; without it the id is a role. In the second row user
  // 7 is both allowed and denied and stays in, while rlow is only denied and stays out. In the
  // last row the positions 3, 2 and 1 give the order.
  const Row rows[] = {
      {"no overwrites: owner and admin roles", {}, false, {"1"}, {"radm"}},
      {"allow and deny is allow; the owner once",
       {overwrite("closed", "7", view, view, true), overwrite("closed", "1", view, 0, true),
        overwrite("closed", "rlow", 0, view)},
       false,
       {"7", "1"},
       {"radm"}},
      {"an admin role with an overwrite keeps the overwrite's place",
       {overwrite("closed", "radm", view, 0), overwrite("closed", "rlow", view, 0),
        overwrite("closed", "gone", view, 0)},
       false,
       {"1"},
       {"radm", "rlow", "gone"}},
      {"sorted: highest first, unknown roles dropped",
       {overwrite("closed", "rlow", view, 0), overwrite("closed", "gone", view, 0),
        overwrite("closed", "rhigh", view, 0)},
       true,
       {"1"},
       {"radm", "rhigh", "rlow"}},
  };
  for (const auto& row : rows) {
    // Each row needs its own container, as a value computed for an earlier row would otherwise be
    // reused.
    provider::Container rc;
    provider::Container::setRoot(&rc);
    // Emptied for each row, because load only adds overwrites.
    db::Preloader::channelOverwrites = db::OverwritesByChannel();
    load("1", row.overwrites);
    const auto s = rc.read(privateChannelAccessibleMembersProvider({"closed", "c", row.sortRoles}));
    EXPECT_EQ(s.memberIds, row.members) << row.rule;
    EXPECT_EQ(s.roleIds, row.roles) << row.rule;
    EXPECT_EQ(s.adminRoleIds, (std::vector<std::string>{"radm"})) << row.rule;
    EXPECT_EQ(s.ownerId, "1") << row.rule;
    settle();
    // The root has to point back to the fixture's container before the row's own one is destroyed
    // at the end of the loop body.
    provider::Container::setRoot(&c);
  }
  // An unknown community has no owner id, which leaves every field of the result empty.
  const auto none = c.read(privateChannelAccessibleMembersProvider({"closed", "absent"}));
  EXPECT_EQ(none, PrivateChannelAccessibleMembersState{});
}

}  // namespace
}  // namespace korvella::bl
