// Which new community messages land in the channel's mention set: a direct
// mention, everybody, or one of the user's roles, and only with the right to
// view the channel.
#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/online_handler/tests/event_test_support.h"

namespace korvella::bl {
namespace {

using testing::Cmd;
using testing::community;

class MentionEventsTest : public testing::EventsTest {
 protected:
  // The author is user 7, so the message is from somebody other than user 42, whose mentions are
  // tested. The channel type is text even if the channel was set up otherwise.
  void send(int64_t id, const std::string& channel, const std::string& content, int64_t communityId = 5) {
    channel_message::ChannelMessage m;
    m.set_message_id(id);
    m.set_channel_id(std::stoll(channel));
    m.set_community_id(communityId);
    m.set_channel_type(int(models::ChannelType::text));
    m.set_content(content);
    m.mutable_author()->set_user_id(7);
    push(Cmd::imMessage, m);
  }
};

TEST_F(MentionEventsTest, MentionsOfMeEverybodyAndMyRolesAreKept) {
  // User 42 owns this community, which keeps the view permission out of the picture; the next test
  // covers it.
  start({community("5", "42")}, {testing::channel("5", "10")});
  // Role 61 is the user's and 62 is not, which is what separates cases 503 and 504. In case 502
  // the role id equals the community id, 5, and that means everybody.
  c.notifier(communityUserProvider(CommunityUserKey{"42", "5"})).setUserRoles({"61"});
  // The read position 1 lies below all the ids sent, so 501 to 505 count as unread.
  c.notifier(readStateProvider("10")).setReadState({.readId = 1});
  struct Case {
    int64_t id;
    const char* content;
    bool kept;
  };
  for (const Case& k :
       {Case{501, "@{!42} you", true}, Case{502, "@{&5} everybody", true}, Case{503, "@{&61} my role", true},
        Case{504, "@{&62} another role", false}, Case{505, "@{!8} somebody else", false}}) {
    SCOPED_TRACE(k.content);
    send(k.id, "10", k.content);
    EXPECT_EQ(c.read(readStateProvider("10")).atMessageIds.count(k.id) == 1, k.kept);
  }
  // Five messages raise the count to 5 although three of them are kept as mentions.
  EXPECT_EQ(c.read(readStateProvider("10")).count, 5) << "every one counts";
}

// In a community the user does not own, a channel the user may not view keeps no mention; it still counts.
TEST_F(MentionEventsTest, AChannelTheUserMayNotViewKeepsNoMention) {
  // The everyone role shares the community's id, 6, and grants viewing. It has to be in the
  // preloaded list before the roles store is opened below.
  db::Preloader::roles = {testing::role("6", "6", PermissionX::viewChannel, 0, models::CommunityRoleType::everyone)};
  start({testing::community("6", "1")}, {testing::channel("6", "20"), testing::channel("6", "21")});
  keep.push_back(c.listen(rolesProvider, [](const RolesMap*, const RolesMap&) {}));
  // Takes the view right back from role 6 in channel 20 alone. Channel 21 has no overwrite and
  // stays visible, so it serves as the control.
  c.notifier(overwritesProvider("20")).updateOverwrite(testing::overwrite("20", "6", 0, PermissionX::viewChannel));
  for (const char* channel : {"20", "21"}) c.notifier(readStateProvider(channel)).setReadState({.readId = 1});
  send(601, "20", "@{!42} hidden from you", 6);
  send(602, "21", "@{!42} you", 6);
  // The hidden channel still counts its message, so the mention set and the unread count must be
  // kept apart.
  EXPECT_TRUE(c.read(readStateProvider("20")).atMessageIds.empty());
  EXPECT_EQ(c.read(readStateProvider("20")).count, 1);
  EXPECT_EQ(c.read(readStateProvider("21")).atMessageIds.count(602), 1u) << "the same mention where the user may view";
}

}  // namespace
}  // namespace korvella::bl
