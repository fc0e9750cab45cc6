/*
 * Checks the values derived from the current call session: content shares, the attendee map, the
 * stop-audio flag and the time a direct call became connected. Pure helpers are tested on plain
 * values, while the provider tests write a session into a container and read the derived providers
 * back. The fixture's setSession replaces the whole session and flushes the container before a
 * test reads or counts anything. The connection time comes from a replaceable static clock, which
 * the fixture saves and puts back around a test.
 */
#include <gtest/gtest.h>

#include "app/pages/video_room/providers/video_room_session_selectors.h"

namespace korvella::call {
namespace {

CallParticipant participant(std::string id, std::string userId = "u") {
  CallParticipant p;
  p.id = std::move(id);
  p.userId = std::move(userId);
  return p;
}

class SessionSelectorsTest : public ::testing::Test {
 protected:
  // Builds a fresh state instead of editing the previous one, so fields not set here return to
  // their defaults on every call. An empty room string stands for being in no room.
  void setSession(std::vector<CallParticipant> participants, std::optional<std::string> local = "a1",
                  std::string room = "room") {
    container_.notifier(bl::currentCallSessionProvider).update([&](const bl::CallSessionState&) {
      bl::CallSessionState s;
      s.roomId = room;
      s.localParticipantId = local;
      s.participants = participants;
      return s;
    });
    container_.flush();
  }
  // The clock is static and outlives the fixture. One test installs a lambda that refers to its
  // own local variable, so leaving it in place would hand later tests a dangling reference.
  ~SessionSelectorsTest() override { DmConnectedAtNotifier::clock() = savedClock_; }
  // Copied while the fixture is constructed, before a test body can install its own clock.
  std::function<std::int64_t()> savedClock_ = DmConnectedAtNotifier::clock();
  provider::Container container_;
};

// The two helpers treat the marker differently. "x#contentz" counts as a share because it contains
// "#content", yet its owner id stays whole because the marker isn't at the end. A bare "#content"
// is a share with an empty owner.
TEST(ContentShareIdsTest, OwnerIsTheIdLessItsSuffix) {
  struct Case {
    std::string id;
    bool share;
    std::string owner;
  } cases[] = {{"a1#content", true, "a1"}, {"a1", false, "a1"}, {"#content", true, ""}, {"x#contentz", true, "x#contentz"}};
  for (const auto& c : cases) {
    EXPECT_EQ(isContentShareId(c.id), c.share) << c.id;
    EXPECT_EQ(contentShareOwnerId(c.id), c.owner) << c.id;
  }
}

TEST(CurrentContentShareStateTest, DerivedValuesFollowTheShares) {
  bl::CallSessionState s;
  // The share of "a2" stands before that of "a1" although the plain participants come in the other
  // order, so the first share is shown to follow the list. The plain "a1" must not be counted,
  // which leaves 2.
  s.participants = {participant("a1"), participant("a2#content", "u2"), participant("a1#content", "u1")};
  struct Case {
    std::optional<std::string> local;
    bool localSharing;
  } cases[] = {{"a1", true}, {"a2", true}, {"a3", false}, {"", false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    s.localParticipantId = c.local;
    const auto shares = CurrentContentShareState::fromSession(s);
    ASSERT_EQ(shares.count(), 2);
    EXPECT_EQ(shares.firstParticipant()->id, "a2#content");
    EXPECT_EQ(shares.userId(), "u2");
    EXPECT_EQ(shares.isLocalSharing(), c.localSharing) << c.local.value_or("<none>");
  }
  EXPECT_EQ(CurrentContentShareState::fromSession({}).userId(), std::nullopt);
  EXPECT_EQ(CurrentContentShareState::fromSession({}).firstParticipant(), nullptr);
}

TEST_F(SessionSelectorsTest, AttendeesMapIsNoneWithoutARoom) {
  EXPECT_EQ(container_.read(currentAttendeesMapProvider), std::nullopt);
  setSession({participant("a1"), participant("a2")});
  const auto map = container_.read(currentAttendeesMapProvider);
  ASSERT_TRUE(map);
  ASSERT_EQ(map->size(), 2u);
  EXPECT_EQ(map->at("a2")->id, "a2");
  // A participant is still present here; the empty room id alone must turn the map back into
  // nullopt.
  setSession({participant("a1")}, "a1", "");
  EXPECT_EQ(container_.read(currentAttendeesMapProvider), std::nullopt);
}

TEST_F(SessionSelectorsTest, OwnContentShareByAttendeeId) {
  setSession({participant("a1"), participant("a1#content")});
  EXPECT_TRUE(container_.read(isOwnContentShareProvider("a1#content")));
  EXPECT_FALSE(container_.read(isOwnContentShareProvider("a1")));
  EXPECT_FALSE(container_.read(isOwnContentShareProvider("a2#content")));
  // Without a local participant id no share can be the user's own, even one that matched a moment
  // ago.
  setSession({participant("a1#content")}, std::nullopt);
  EXPECT_FALSE(container_.read(isOwnContentShareProvider("a1#content")));
}

// Notifications depend on whether the derived value changed, not on whether the session was
// written. The session is rewritten four times after the listener is attached, and only the last
// two writes may raise the count.
TEST_F(SessionSelectorsTest, EqualSharesDoNotNotifyWatchers) {
  const CallParticipant share = participant("a2#content", "u2");
  setSession({participant("a1"), share});
  int notified = 0;
  auto sub = container_.listen(currentContentShareStateProvider,
                               [&](const CurrentContentShareState*, const CurrentContentShareState&) { ++notified; });
  // Other participants come and go; the shares stay the same.
  setSession({participant("a1"), participant("a3"), share});
  setSession({share, participant("a4")});
  EXPECT_EQ(notified, 0);
  setSession({share, participant("a1#content", "u1")});
  EXPECT_EQ(notified, 1);
  // The shares are the same, but the local id moves from "a1" to "a9", so local sharing turns from
  // true to false and the derived value differs.
  setSession({share, participant("a1#content", "u1")}, "a9");
  EXPECT_EQ(notified, 2);
}

TEST_F(SessionSelectorsTest, StopCallAudioFollowsTheSession) {
  EXPECT_EQ(container_.read(currentStopCallAudioProvider), true);
  container_.notifier(bl::currentCallSessionProvider).update([](const bl::CallSessionState& s) {
    return s.copyWith({.isStopCallAudio = false});
  });
  container_.flush();
  EXPECT_EQ(container_.read(currentStopCallAudioProvider), false);
}

TEST_F(SessionSelectorsTest, DmConnectedAtKeepsTheFirstArrivalUntilTheCallFallsBackToOne) {
  std::int64_t now = 1000;
  // Captures now by reference, so raising the variable in the loop moves the provider's time as
  // well.
  DmConnectedAtNotifier::clock() = [&now] { return now; };
  auto people = [](int n) {
    std::vector<CallParticipant> out;
    for (int i = 0; i < n; ++i) out.push_back(participant("a" + std::to_string(i)));
    return out;
  };
  setSession(people(1));
  EXPECT_EQ(container_.read(dmConnectedAtProvider), std::nullopt);
  // Counts 1 -> 2 -> 3 -> 2 -> 1 -> 2, the clock moving on at each step.
  struct Step {
    int count;
    std::optional<std::int64_t> connectedAt;
  } steps[] = {{2, 1001}, {3, 1001}, {2, 1001}, {1, std::nullopt}, {2, 1005}};
  for (const auto& s : steps) {
    ++now;
    setSession(people(s.count));
    EXPECT_EQ(container_.read(dmConnectedAtProvider), s.connectedAt) << s.count;
  }
}

// The provider is first read when two people are already in, so it must take its time from the
// initial state without seeing a change from one to two.
TEST_F(SessionSelectorsTest, DmConnectedAtStartsSetWhenTwoAreAlreadyIn) {
  DmConnectedAtNotifier::clock() = [] { return std::int64_t{42}; };
  setSession({participant("a1"), participant("a2")});
  EXPECT_EQ(container_.read(dmConnectedAtProvider), 42);
}

}  // namespace
}  // namespace korvella::call
