/*
 * Exercises the functions that decide how a call behaves in a Janus room: what to capture, how to
 * limit sending, when to subscribe to a feed, and how attendee records merge after a join or a
 * reconnection. The tests pass plain values in and inspect the result, so no gateway takes part;
 * mergeJoinedAttendees is the one that edits its table in place. Two small builders make the
 * attendees and can attach a dummy connection, because several rules turn on whether a connection
 * exists. Times are passed in as numbers, except in the last test, which moves a manual clock
 * while an asynchronous wait is running.
 */
#include <gtest/gtest.h>

#include "video_room/src/engine/janus/room_rules.h"
#include "video_room/tests/support/call_test_support.h"

namespace vr = korvella::video_room;
namespace janus = korvella::video_room::janus;

namespace {

// The tests look only at whether a connection is there, or is the same one, so there is nothing to
// release here.
struct Dummy : vr::RtcResource {
  void dispose() override {}
};

// Every record starts with joined = 5, which lets a test tell a kept time (5) from a freshly
// stamped one (99000). The user id is derived from the attendee id, so "a" belongs to user "ua"
// and different ids mean different users.
vr::Attendee attendee(const std::string& id, vr::AttendeeExternals externals, bool withConnection = false) {
  vr::AttendeeArgs args;
  args.externals = externals;
  args.joined = 5;
  if (withConnection) args.connection = std::make_shared<Dummy>();
  return vr::Attendee(vr::RoomMember{"u" + id, "N", ""}, id, args);
}

}  // namespace

TEST(JanusRoomRules, CaptureRequestFollowsPermissionsAndCamera) {
  const auto audio = vr::gatewayAudioConstraints();
  const auto video = vr::gatewayVideoConstraints();
  struct Case {
    // The first flag is the microphone permission and the second the camera's: {true, false} must
    // give an audio entry and no video entry.
    janus::CapturePermissions granted;
    bool cameraOn;
    bool hasAudio;
    const char* video;  // "absent", "null", "constraints"
  };
  // Video has three outcomes: constraints when the camera is permitted and on, an explicit null
  // when it is permitted but off, and no entry when it is refused. Audio depends on its permission
  // alone.
  const Case cases[] = {
      {{true, true}, true, true, "constraints"},   {{true, true}, false, true, "null"},
      {{true, false}, true, true, "absent"},  // refused camera: no video entry at all
      {{false, true}, true, false, "constraints"}, {{false, false}, false, false, "absent"},
  };
  for (const Case& c : cases) {
    const auto request = janus::captureRequest(audio, video, c.granted, c.cameraOn);
    SCOPED_TRACE(request.dump());
    EXPECT_EQ(request.contains("audio"), c.hasAudio);
    // The key is tested before it is read, because at() throws on a missing key and absent must
    // stay distinct from null.
    const std::string kind = !request.contains("video")      ? "absent"
                             : request.at("video").is_null() ? "null"
                                                             : "constraints";
    EXPECT_EQ(kind, c.video);
    if (kind == "constraints") EXPECT_EQ(request.at("video"), video.toJson());
  }
  // With no constraints and no permissions given, a camera that is switched on still adds no video
  // entry.
  EXPECT_FALSE(janus::captureRequest(std::nullopt, std::nullopt, {}, true).contains("video"));
}

TEST(JanusRoomRules, AudioBitrateRemembersTheLastValueOnlyWhenAsked) {
  struct Case {
    // A given value wins whatever is stored: 64 stays 64 with 32 stored. The stored one counts
    // only when nothing is given and useLast is set.
    std::optional<int> given;
    bool useLast;
    std::optional<int> stored;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {32, true, std::nullopt, 32},
      {std::nullopt, true, 32, 32},             // 32 then none: 32 again
      {std::nullopt, false, 32, std::nullopt},  // none without the last value: limits cleared
      {64, false, 32, 64},
  };
  for (const Case& c : cases) EXPECT_EQ(janus::resolveAudioBitrate(c.given, c.useLast, c.stored), c.expected);
}

TEST(JanusRoomRules, SendingLimitsPerKindAndADefaultEncoding) {
  // The parameters start without any encoding, so one has to be created to carry the limits.
  const vr::rtc::RtpParameters none;
  const auto audio = janus::withSendingLimits(none, "audio", 32);
  ASSERT_EQ(audio.encodings.size(), 1u);
  EXPECT_TRUE(audio.encodings[0].active);
  EXPECT_EQ(audio.encodings[0].numTemporalLayers, 1);
  EXPECT_EQ(audio.encodings[0].scaleResolutionDownBy, 1.0);
  EXPECT_EQ(audio.encodings[0].priority, "low");
  // The argument is in kilobits and the encoding in bits per second: 32 * 1000 = 32000. Audio gets
  // the same figure as minimum and maximum.
  EXPECT_EQ(audio.encodings[0].maxBitrate, 32000);
  EXPECT_EQ(audio.encodings[0].minBitrate, 32000);

  // Feeding the limited result back in shows that an empty bitrate removes both 32000 limits
  // instead of leaving them as they were.
  const auto cleared = janus::withSendingLimits(audio, "audio", std::nullopt);
  EXPECT_EQ(cleared.encodings[0].maxBitrate, std::nullopt);
  EXPECT_EQ(cleared.encodings[0].minBitrate, std::nullopt);

  vr::rtc::RtpParameters two;
  // Encodings that already exist are kept and each one is limited, so two go in and two come out.
  two.encodings.resize(2);
  const auto video = janus::withSendingLimits(two, "video", 32);
  ASSERT_EQ(video.encodings.size(), 2u);
  for (const auto& e : video.encodings) {
    // The 32 passed in has no effect on video, which gets a fixed cap of 250000 and 24 frames per
    // second, with no minimum.
    EXPECT_EQ(e.maxBitrate, 250000);
    EXPECT_EQ(e.maxFramerate, 24.0);
    EXPECT_EQ(e.minBitrate, std::nullopt);
  }
}

TEST(JanusRoomRules, MicrophoneSendsWhenOnAndUnmutedOrWhileTheTalkKeyIsHeld) {
  struct Case {
    // Outside push-to-talk the result is microphone on and not muted. In push-to-talk mode the
    // held key alone decides, and the other two flags are ignored.
    bool microphone, muted, pushToTalk, held, sends;
  };
  const Case cases[] = {{true, false, false, false, true},
                        {true, true, false, false, false},
                        {true, false, true, false, false},
                        {false, false, false, false, false},
                        {false, true, true, false, false},
                        // Held in push-to-talk mode: sends even when muted by a host or with the microphone off.
                        {true, true, true, true, true},
                        {false, false, true, true, true},
                        // A held key outside the mode counts for nothing.
                        {false, false, false, true, false}};
  for (const Case& c : cases)
    EXPECT_EQ(janus::microphoneSends(c.microphone, c.muted, c.pushToTalk, c.held), c.sends)
        << c.microphone << c.muted << c.pushToTalk << c.held;
}

TEST(JanusRoomRules, JoinedTimeZeroMeansNow) {
  // A zero joined time yields the given current time in milliseconds. Any other value is taken as
  // seconds and scaled, so 17 becomes 17000.
  EXPECT_EQ(janus::localJoinedTime(0, 1234), 1234);
  EXPECT_EQ(janus::localJoinedTime(17, 1234), 17000);
}

TEST(JanusRoomRules, ConfiguredEventsSubscribeStampOrDrop) {
  // Milliseconds, chosen far from the builder's joined = 5 so that a stamped time cannot be
  // mistaken for a kept one.
  const std::int64_t now = 99000;
  const vr::AttendeeExternals nothing{false, false, false};
  const vr::AttendeeExternals micOnly{true, false, false};
  // An empty optional means the event says nothing about that device, and the attendee's current
  // state stays. The third value is empty in every event built here.
  auto event = [](std::optional<bool> mic, std::optional<bool> cam) {
    vr::VideoRoomPluginConfigured c;
    c.id = "a";
    c.externals = vr::OptionalAttendeeExternals{mic, cam, std::nullopt};
    return c;
  };

  // Microphone on for an attendee without a connection: subscribe, talking time now, joined kept.
  auto mic = janus::applyConfigured(attendee("a", nothing), event(true, std::nullopt), now);
  EXPECT_TRUE(mic.subscribe);
  EXPECT_FALSE(mic.dropSubscription);
  EXPECT_TRUE(mic.attendee.externals.microphone);
  EXPECT_EQ(mic.attendee.talkingTime, std::chrono::system_clock::time_point(std::chrono::milliseconds(now)));
  EXPECT_EQ(mic.attendee.joined, 5);

  // Camera on stamps the joined time; with a connection already there is nothing to subscribe.
  auto cam = janus::applyConfigured(attendee("a", micOnly, true), event(std::nullopt, true), now);
  EXPECT_FALSE(cam.subscribe);
  // Turning the camera on replaces joined = 5 with 99000, whereas the microphone event above left
  // it at 5.
  EXPECT_EQ(cam.attendee.joined, now);
  EXPECT_TRUE(cam.attendee.externals.microphone);
  EXPECT_TRUE(cam.attendee.externals.camera);

  // Both off: drop the subscription, keep the record.
  auto off = janus::applyConfigured(attendee("a", micOnly, true), event(false, false), now);
  EXPECT_FALSE(off.subscribe);
  EXPECT_TRUE(off.dropSubscription);
  EXPECT_EQ(off.attendee.id, "a");

  // No externals: only mute, facing mode and rotation move.
  vr::VideoRoomPluginConfigured muteOnly;
  // Externals are left unset here, which differs from externals that are present and false: those
  // would drop the subscription.
  muteOnly.id = "a";
  muteOnly.mute = true;
  muteOnly.rotation = 90;
  auto muted = janus::applyConfigured(attendee("a", micOnly, true), muteOnly, now);
  EXPECT_TRUE(muted.attendee.mute);
  EXPECT_EQ(muted.attendee.rotation, 90);
  EXPECT_EQ(muted.attendee.externals, micOnly);
  EXPECT_FALSE(muted.subscribe || muted.dropSubscription);
}

TEST(JanusRoomRules, AFeedIsSubscribedOnce) {
  vr::Attendee subscribing = attendee("b", {});
  subscribing.isJoining = true;
  const vr::Attendee connected = attendee("b", {}, true);
  const vr::Attendee idle = attendee("b", {});
  // Cases in order: our own feed, a feed whose subscription is under way, one already connected, a
  // known feed with neither, and an unknown feed while our own id is not known yet. Only the last
  // two need a subscription.
  EXPECT_FALSE(janus::needsSubscription("me", std::string("me"), nullptr));
  EXPECT_FALSE(janus::needsSubscription("b", std::string("me"), &subscribing));
  EXPECT_FALSE(janus::needsSubscription("b", std::string("me"), &connected));
  EXPECT_TRUE(janus::needsSubscription("b", std::string("me"), &idle));
  EXPECT_TRUE(janus::needsSubscription("b", std::nullopt, nullptr));
}

TEST(JanusRoomRules, InputSwitchResolvesAgainstTheCurrentDevices) {
  const vr::AttendeeExternals micOn{true, false, true};
  // The camera comes first and the microphone second. An empty value keeps the current state, and
  // microphone true equals what is already on, so nothing changed.
  const auto same = janus::resolveInputSwitch(std::nullopt, true, micOn);
  EXPECT_FALSE(same.changed);
  // The microphone is not mentioned here, yet the result reports it as on because it is filled in
  // from the current devices.
  const auto camOn = janus::resolveInputSwitch(true, std::nullopt, micOn);
  EXPECT_TRUE(camOn.changed && camOn.cameraTurnedOn && camOn.microphone);
  EXPECT_FALSE(camOn.cameraTurnedOff);
  const auto camOff = janus::resolveInputSwitch(false, false, vr::AttendeeExternals{true, true, false});
  EXPECT_TRUE(camOff.changed && camOff.cameraTurnedOff);
  EXPECT_FALSE(camOff.camera || camOff.microphone);
}

TEST(JanusRoomRules, ReconnectSyncKeepsRemovesAndAdds) {
  // "b" is in both tables and is kept, "a" is only in the old one and has left, and "c" is only in
  // the new one and has arrived.
  vr::AttendeeTable<vr::Attendee> old{{"a", attendee("a", {})}, {"b", attendee("b", {})}};
  vr::AttendeeTable<vr::Attendee> now{{"b", attendee("b", {})}, {"c", attendee("c", {})}};
  const auto plan = janus::planSync(old, now);
  EXPECT_EQ(plan.kept, std::vector<std::string>{"b"});
  EXPECT_EQ(plan.left, std::vector<std::string>{"a"});
  EXPECT_EQ(plan.arrived, std::vector<std::string>{"c"});
}

TEST(JanusRoomRules, OnlyAnUnknownSessionOrHandleForcesAFullJoin) {
  // These two codes mean the gateway no longer knows the session or the handle, so claiming it
  // again is pointless. Another refusal, such as 456, does not count as a lost session.
  EXPECT_TRUE(janus::sessionLost(vr::JanusError(458)));
  EXPECT_TRUE(janus::sessionLost(vr::JanusError(459)));
  EXPECT_FALSE(janus::sessionLost(vr::JanusError(456)));
}

TEST(JanusRoomRules, TheJoinWaitsForTheSocketNoLongerThanItsHandshake) {
  using std::chrono::milliseconds;
  // The limit is exclusive: a retry is allowed at 14500 ms and refused at exactly 15000 ms.
  EXPECT_TRUE(janus::joinRetryAllowed(milliseconds(0)));
  EXPECT_TRUE(janus::joinRetryAllowed(milliseconds(14500)));
  EXPECT_FALSE(janus::joinRetryAllowed(milliseconds(15000)));
}

namespace {
// Sets the user separately from the attendee id, so that two entries can belong to one user.
vr::Attendee ofUser(const std::string& id, const std::string& user, bool withConnection = false) {
  vr::Attendee a = attendee(id, {}, withConnection);
  a.display.userId = user;
  return a;
}
}  // namespace

TEST(JanusRoomRules, OneUserTwiceKeepsTheProcessedEntry) {
  // "old" and "new" share user "u". The entry being processed wins even though only the old one
  // has a connection.
  const vr::AttendeeTable<vr::Attendee> table{
      {"old", ofUser("old", "u", true)}, {"other", ofUser("other", "v", true)}, {"new", ofUser("new", "u")}};
  const auto split = janus::splitDuplicates(table, ofUser("new", "u"));
  EXPECT_EQ(split.kept.size(), 2u);
  EXPECT_TRUE(split.kept.count("new") && split.kept.count("other"));
  ASSERT_EQ(split.dropped.size(), 1u);
  EXPECT_EQ(split.dropped[0].id, "old");
  EXPECT_NE(split.dropped[0].connection, nullptr);  // handed back so its connection can be released
}

TEST(JanusRoomRules, TheJoinReplyUpdatesKnownEntriesAndAddsTheRest) {
  // The known entry has a connection and the publisher flag, and the listed one is built with
  // neither, which shows what survives the merge.
  vr::Attendee known = attendee("a", {true, true, false}, true);
  known.publisher = true;
  vr::AttendeeTable<vr::Attendee> table{{"a", known}};
  vr::Attendee listedA = attendee("a", {false, false, true});
  listedA.mute = true;
  listedA.talking = true;
  janus::mergeJoinedAttendees(table, {listedA, attendee("b", {})});
  ASSERT_EQ(table.size(), 2u);
  const vr::Attendee& a = table.at("a");
  // The publisher flag does not survive the reply, while the connection does, although the listed
  // record carries none.
  EXPECT_FALSE(a.publisher);
  EXPECT_TRUE(a.mute && a.talking);
  EXPECT_EQ(a.externals, (vr::AttendeeExternals{false, false, true}));
  EXPECT_NE(a.connection, nullptr);
  EXPECT_TRUE(table.count("b"));
}

TEST(JanusRoomRules, AJoiningAttendeeKeepsTheMediaWeHold) {
  vr::Attendee known = attendee("a", {}, true);
  // Handle, joined time and connection must come from the known record, and externals from the
  // announcement.
  known.handleId = 9;
  known.joined = 777;
  vr::Attendee announced = attendee("a", {true, true, false});
  announced.joined = 1;
  const auto merged = janus::mergeNewAttendee(&known, announced);
  EXPECT_EQ(merged.connection, known.connection);
  EXPECT_EQ(merged.handleId, 9);
  EXPECT_EQ(merged.joined, 777);
  EXPECT_EQ(merged.externals, announced.externals);
  // With no known record the announced one is used as it is, including its joined time of 1.
  EXPECT_EQ(janus::mergeNewAttendee(nullptr, announced).joined, 1);
}

TEST(JanusRoomRules, TheJoinsSocketWaitEndsAtConnectReleaseOrTheHandshakeLimit) {
  using std::chrono::milliseconds;
  namespace t = vr::testing;
  struct Case {
    int connectAfterMs;  // -1: never
    int releaseAfterMs;  // -1: never
    const char* outcome;
  };
  const Case cases[] = {
      {0, -1, "joined"},
      {1200, -1, "joined"},
      {-1, 1200, "VideoRoom not initialized"},  // disposed meanwhile: no further retry
      {-1, -1, "janus_join_failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    t::ManualClock clock;
    const std::int64_t begin = clock.nowMs();
    // A negative delay means the condition never becomes true. The predicates refer to locals of
    // this iteration, so the wait must be over before the iteration ends.
    auto after = [&](int ms) { return ms >= 0 && clock.nowMs() - begin >= ms; };
    auto started = t::start(janus::waitForSocket(
        clock, [&] { return after(c.connectAfterMs); }, [&] { return after(c.releaseAfterMs); }));
    t::settle();
    // 20000 ms goes past the 15000 ms retry limit, so the row with neither a connection nor a
    // release ends as well. Settling before and after lets pending work run on both sides of the
    // jump.
    clock.advance(milliseconds(20000));
    t::settle();
    ASSERT_TRUE(started->done);
    std::string outcome = "joined";
    try {
      started->rethrow();
    } catch (const vr::CallFailure& f) {
      // Call failures are compared by code and other errors by message, so the outcome column
      // holds either kind.
      outcome = f.code;
    } catch (const std::runtime_error& e) {
      outcome = e.what();
    }
    EXPECT_EQ(outcome, c.outcome);
    // However the wait ended, it must leave no timer armed on the clock.
    EXPECT_EQ(clock.activeTimers(), 0);
  }
}
