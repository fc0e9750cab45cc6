// The call grid's cards: which there are and their order, decided from the call's records.
#include <gtest/gtest.h>

#include "business_layer/src/providers/call/video_cards.h"

namespace korvella::bl {
namespace {

// A "#content" suffix on the id marks a screen share of the user before it. `tile` attaches a
// video tile, without which a share gets no card.
AttendeePtr member(std::string id, std::string user, bool camera = false, bool microphone = true,
                   bool tile = false) {
  chime::AttendeeModelArgs args;
  args.externals.camera = camera;
  args.externals.microphone = microphone;
  if (tile) args.videoTile = chime::VideoTileModel{};
  return std::make_shared<AttendeeModel>(std::move(id), chime::RoomMember{std::move(user), "", ""}, args);
}

// The recipient is set to "7" for both types, though the recipient's placeholder is expected for
// the one-to-one conversation and not for the group.
models::DmChannelStruct conversation(models::ChannelType type) {
  models::DmChannelStruct dm;
  dm.channelId = "70";
  dm.recipient = "7";
  dm.type = type;
  return dm;
}

// Reduces the sorted cards to their ids, so one comparison checks both which cards exist and their
// order.
std::vector<std::string> ids(const VideoCardInputs& in) {
  std::vector<std::string> out;
  for (const auto& c : sortVideoCards(in)) out.push_back(c.id);
  return out;
}

TEST(VideoCardOrderTest, CardsAndTheirOrder) {
  const auto dm = conversation(models::ChannelType::directMessage);
  const auto group = conversation(models::ChannelType::groupChat);
  struct Case {
    const char* name;
    VideoCardInputs in;
    std::vector<std::string> cards;
  };
  // The placeholders belong to a call nobody has joined: the invitee row has an attendee and user
  // 42 is not among them, yet no "me-placeholder" is expected. In the row with two cameras,
  // roomUserIds gives the joining order 1, 2, 3, 4. Users 1 and 2 have cameras and 2 joined later,
  // so a2 leads a1; a3 follows with a microphone and a4 with neither. In the last row a42 leads
  // although a7 has the camera on, as cameras do not order a one-to-one call.
  const std::vector<Case> cases = {
      {"nobody, no conversation", {.me = "42"}, {"me-placeholder"}},
      {"one-to-one before anyone joined", {.me = "42", .dm = dm}, {"me-placeholder", "recipient-placeholder"}},
      {"a joined invitee loses its pending card",
       {.attendees = {member("a7", "7")}, .pending = {{"7", 5}, {"8", 6}}, .me = "42", .dm = group},
       {"a7", "pending-8"}},
      {"a paused share after an unpaused one",
       {.attendees = {member("a1", "1"), member("s1#content", "1", false, true, true),
                      member("s2#content", "2", false, true, true)},
        .paused = {{"s1#content", true}},
        .me = "1"},
       {"s2#content", "s1#content", "a1"}},
      {"a share without a tile is hidden",
       {.attendees = {member("a1", "1"), member("s1#content", "1")}, .me = "1"},
       {"a1"}},
      {"the local camera leads",
       {.attendees = {member("a2", "2", true), member("a1", "1", true)}, .localParticipantId = "a1",
        .roomUserIds = {"1", "2"}, .me = "1"},
       {"a1", "a2"}},
      {"the local card sorts by its group when its camera is off",
       {.attendees = {member("a1", "1", false), member("a2", "2", true)}, .localParticipantId = "a1", .me = "1"},
       {"a2", "a1"}},
      {"of two cameras the later joiner first, then microphones, then neither",
       {.attendees = {member("a4", "4", false, false), member("a3", "3", false, true), member("a1", "1", true),
                      member("a2", "2", true)},
        .roomUserIds = {"1", "2", "3", "4"},
        .me = "9"},
       {"a2", "a1", "a3", "a4"}},
      {"camera-on members only, no placeholders",
       {.attendees = {member("a1", "1", false), member("a2", "2", true)}, .pending = {{"8", 1}}, .me = "42",
        .dm = dm, .videoEnabledMembers = true},
       {"a2"}},
      {"one-to-one: the user's card first, two others keep their order",
       {.attendees = {member("a8", "8"), member("a7", "7", true), member("a42", "42")}, .me = "42", .dm = dm},
       {"a42", "a8", "a7"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ids(c.in), c.cards) << c.name;
}

// The sort needs a strict weak order: no card before itself, never both a before b and b before a.
TEST(VideoCardOrderTest, TheComparisonsAreStrictWeakOrders) {
  // Both types are run because a one-to-one conversation and a group are ordered by different
  // rules, and either could break the sort.
  for (const auto type : {models::ChannelType::directMessage, models::ChannelType::groupChat}) {
    // The attendees mix what the order looks at: cameras, microphones, a share and the local
    // participant. Users 2 and 42 are left out of roomUserIds, so comparisons with an unknown
    // joining position are covered too.
    VideoCardInputs in{.attendees = {member("a1", "1", true), member("a2", "2"), member("a3", "3", false, false),
                                     member("s#content", "2", false, true, true), member("a42", "42", true)},
                       .localParticipantId = "a42",
                       .roomUserIds = {"3", "1"},
                       .me = "42",
                       .dm = conversation(type)};
    const VideoCardOrder less(in);
    for (const auto& a : in.attendees) {
      EXPECT_FALSE(less(a, a)) << a->id;
      // Two cards may be equal, with neither before the other; only both answers being true is
      // wrong. std::sort has undefined behaviour with a comparison that breaks this rule.
      for (const auto& b : in.attendees) EXPECT_FALSE(less(a, b) && less(b, a)) << a->id << " " << b->id;
    }
  }
}

// The main speaker without talkers: the first real card, never a placeholder standing for nobody.
TEST(ActiveAttendeeTest, PlaceholdersAreNeverTheMainSpeaker) {
  provider::Container c;
  auto keep = c.listen(activeAttendeeProvider, [](const auto*, const auto&) {});
  // Without participants the cards hold just the placeholder for the user, so the answer is null
  // and callers have to expect that.
  EXPECT_EQ(c.read(activeAttendeeProvider), nullptr) << "only the user's placeholder";
  std::vector<video_room::CallParticipant> participants;
  // a8 is put first with its camera off, so a7 can only win through the card order and not by its
  // place in the list.
  for (const auto& a : {member("a8", "8"), member("a7", "7", true)})
    participants.push_back(video_room::CallParticipant::fromAttendee(*a));
  // Filling the session's participants is enough to move the main speaker; no talker is reported
  // at any point in this test.
  c.notifier(currentCallSessionProvider).update([&](const CallSessionState& s) {
    return s.copyWith({.participants = participants});
  });
  c.flush();
  ASSERT_NE(c.read(activeAttendeeProvider), nullptr);
  EXPECT_EQ(c.read(activeAttendeeProvider)->id, "a7") << "the camera-on member leads the cards";
}

}  // namespace
}  // namespace korvella::bl
