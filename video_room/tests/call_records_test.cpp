// The call's plain records and the call event log line.
#include <gtest/gtest.h>

#include "chime_bridge/models/chime_models.h"
#include "video_room/src/domain/call_session.h"
#include "video_room/src/logging/video_room_logger.h"

namespace korvella::video_room {
namespace {

using chime::ChimeRecordError;
using chime::normalizeRotation;

// Checks the value records of a call without running one: JSON maps go in, and the tests compare
// the resulting fields, the ChimeRecordError thrown, or the JSON written back. Two attendee
// readers appear with different defaults: AttendeeModel::fromJson takes the display as an object,
// Attendee::fromJson as JSON text. Later tests turn attendees into participants and back, layer
// copyWith changes over a session state, and fix the exact text of a log line. The tests share no
// fixture or state, so their order is free.
TEST(CallRecords, RotationIsOneOfFourRightAngles) {
  // Full turns are taken off before the check: -90 gives 270, 450 gives 90, and 725 leaves 5,
  // which is no right angle and so gives 0. Nothing is rounded to the nearest angle: 100 gives 0,
  // not 90. Numeric text and fractions count, with 270.7 read as 270.
  const std::vector<std::pair<Json, int>> cases = {
      {90, 90},     {-90, 270},   {360, 0},   {-180, 180}, {100, 0},     {450, 90}, {725, 0},
      {"180", 180}, {270.7, 270}, {"abc", 0}, {true, 0},   {nullptr, 0}, {45, 0},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(normalizeRotation(input), expected) << input.dump();
  // The constructor keeps the same rule, so two full turns are stored as 0, and a rotation handed
  // to copyWith passes through it too. An empty argument set changes no field.
  const AttendeeModel a("a", {"1", "n", ""}, {.rotation = 720});
  EXPECT_EQ(a.rotation, 0);
  EXPECT_EQ(a.copyWith({.rotation = 450}).rotation, 90);
  EXPECT_TRUE(a.copyWith({}).sameFields(a));
}

TEST(CallRecords, ContentShareIds) {
  EXPECT_EQ(makeContentAttendeeId("abc"), "abc#content");
  // The marker need not end the id. The owner is found by cutting the marker's eight characters
  // off the end, so the twelve characters of "abc#contentx" leave "abc#", not "abc".
  EXPECT_TRUE(isContentAttendeeId("abc#contentx"));
  EXPECT_EQ(ownerIdFromContentAttendeeId("abc#contentx"), "abc#");
  EXPECT_EQ(ownerIdFromContentAttendeeId("abc#content"), "abc");
  EXPECT_EQ(ownerIdFromContentAttendeeId("abc"), std::nullopt);
}

TEST(CallRecords, ClientTypeFromWireIsExact) {
  EXPECT_EQ(participantClientTypeFromWire("pc"), ParticipantClientType::pc);
  EXPECT_EQ(participantClientTypeFromWire("mobile"), ParticipantClientType::mobile);
  // Nothing is trimmed, case-folded or converted. A value that does not match gives no client type
  // instead of a default one.
  for (const Json& v : {Json(1), Json("PC"), Json(nullptr), Json("mobile ")})
    EXPECT_EQ(participantClientTypeFromWire(v), std::nullopt) << v.dump();
}

TEST(CallRecords, MeetingAttendeeReadsDefaultsAndUnknownFacingModeAsNone) {
  const Json minimal = {
      {"id", "a1"}, {"display", {{"user_id", "7"}, {"name", "Ann"}, {"avatar", ""}}}, {"externals", Json::object()}};
  const AttendeeModel a = AttendeeModel::fromJson(minimal);
  EXPECT_FALSE(a.talking || a.mute || a.deafen || a.publisher);
  EXPECT_EQ(a.facingMode, FacingMode::none);
  EXPECT_EQ(a.rotation, 0);
  EXPECT_EQ(a.joined, 0);
  // An empty externals object reads as microphone on and the other two flags off. The object
  // itself must be there: once it is erased below, reading throws.
  EXPECT_EQ(a.externals, (AttendeeExternals{true, false, false}));
  Json withFm = minimal;
  // The unknown value becomes none here, while the gateway reader in the next test turns the same
  // "fm" into user.
  withFm["fm"] = "fm";
  EXPECT_EQ(AttendeeModel::fromJson(withFm).facingMode, FacingMode::none);
  withFm["fm"] = "environment";
  EXPECT_EQ(AttendeeModel::fromJson(withFm).facingMode, FacingMode::environment);
  // What toJson writes must satisfy fromJson again, with the key names and value types it demands.
  // Otherwise the inner round would throw or change a value.
  EXPECT_EQ(AttendeeModel::fromJson(AttendeeModel::fromJson(withFm).toJson()).toJson(),
            AttendeeModel::fromJson(withFm).toJson());
  Json noExternals = minimal;
  noExternals.erase("externals");
  EXPECT_THROW(AttendeeModel::fromJson(noExternals), ChimeRecordError);
  Json badTalking = minimal;
  // A missing flag reads as false, but a flag of the wrong type is an error and does not fall back
  // to that default.
  badTalking["talking"] = "yes";
  EXPECT_THROW(AttendeeModel::fromJson(badTalking), ChimeRecordError);
}

TEST(CallRecords, GatewayAttendeeJson) {
  // The display is dumped to a string, so the reader has to parse JSON inside JSON.
  const Json display = Json{{"user_id", "7"}, {"name", "Ann"}, {"avatar", "x"}}.dump();
  auto read = [&](Json extra) {
    Json j = {{"id", "a1"}, {"display", display}};
    // read({}) hands over null, not an empty object, and update accepts objects, so the merge is
    // skipped then.
    if (extra.is_object()) j.update(extra);
    return Attendee::fromJson(j);
  };
  // Values up to and including 10000000000 are taken as seconds and multiplied by 1000. One more,
  // 10000000001, is kept as milliseconds.
  EXPECT_EQ(read({{"joined", 1700000000}}).joined, 1700000000000);
  EXPECT_EQ(read({{"joined", 10000000000}}).joined, 10000000000000);
  EXPECT_EQ(read({{"joined", 10000000001}}).joined, 10000000001);
  EXPECT_EQ(read({}).joined, 0);
  EXPECT_EQ(read({{"fm", "fm"}}).facingMode, FacingMode::user);
  EXPECT_EQ(read({}).facingMode, FacingMode::user);
  EXPECT_EQ(read({}).externals, (AttendeeExternals{true, false, false}));
  EXPECT_EQ(read({{"client_type", "mobile"}}).clientType, ParticipantClientType::mobile);
  EXPECT_EQ(read({{"rot", -90}}).rotation, 270);
  // Broken display text, a display without its name and avatar, and a missing id all end as
  // ChimeRecordError, so a caller does not meet the JSON parser's own exception.
  EXPECT_THROW(Attendee::fromJson(Json{{"id", "a1"}, {"display", "not json"}}), ChimeRecordError);
  EXPECT_THROW(Attendee::fromJson(Json{{"id", "a1"}, {"display", Json{{"user_id", "7"}}.dump()}}), ChimeRecordError);
  EXPECT_THROW(Attendee::fromJson(Json{{"display", display}}), ChimeRecordError);
}

TEST(CallRecords, TilesDevicesAndShareStates) {
  const Json tile = {{"tileId", 3},
                     {"videoStreamContentWidth", 640},
                     {"videoStreamContentHeight", 480},
                     {"isLocalTile", false},
                     {"isContent", true}};
  EXPECT_TRUE(chime::VideoTileModel::fromJson(tile).isActive);
  Json t = tile;
  // Null counts like a missing key, so the tile stays active. An explicit false is needed to turn
  // it off.
  t["isActive"] = nullptr;
  EXPECT_TRUE(chime::VideoTileModel::fromJson(t).isActive);
  t["isActive"] = false;
  EXPECT_FALSE(chime::VideoTileModel::fromJson(t).isActive);
  // The type travels as text, "1" or "2". The number 0 below is refused, not converted.
  EXPECT_EQ(chime::ChimeAudioDevice::fromMap({{"type", "2"}, {"label", "x"}}).type, chime::ChimeAudioDeviceType::other);
  EXPECT_EQ(chime::ChimeAudioDevice::fromMap({{"type", "1"}, {"label", "x"}}).type,
            chime::ChimeAudioDeviceType::wiredHeadset);
  EXPECT_THROW(chime::ChimeAudioDevice::fromMap({{"type", 0}, {"label", "x"}}), ChimeRecordError);
  EXPECT_EQ(chime::contentShareStateFromValue("started"), chime::ContentShareState::started);
  EXPECT_EQ(chime::contentShareStateFromValue("Started"), std::nullopt);
}

TEST(CallRecords, JoinInfoRoundTripKeepsTheTokenOutOfItsText) {
  const Json reply = {
      {"meeting",
       {{"meeting_id", "m1"},
        {"external_meeting_id", "e1"},
        {"media_region", "r1"},
        {"media_placement",
         {{"audio_host_url", "ah"}, {"audio_fallback_url", "af"}, {"signaling_url", "s"}, {"turn_control_url", "t"}}}}},
      {"attendee", {{"external_user_id", "u1"}, {"attendee_id", "a1"}, {"join_token", "secret-token"}}},
      {"message_id", "70"}};
  const chime::JoinInfo info = chime::JoinInfo::fromJson(reply);
  EXPECT_EQ(info.messageId, "70");
  const Json flat = info.toJson();
  // The keys are compared as a sequence, so the order in which toJson writes them matters. Sorted
  // by name, AttendeeId would come first and the check would fail.
  std::vector<std::string> keys;
  for (const auto& [k, v] : flat.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"MeetingId", "ExternalMeetingId", "MediaRegion", "AudioHostUrl",
                                            "AudioFallbackUrl", "SignalingUrl", "TurnControlUrl", "ExternalUserId",
                                            "AttendeeId", "JoinToken"}));
  EXPECT_EQ(flat["JoinToken"], "secret-token");
  EXPECT_EQ(flat["TurnControlUrl"], "t");
  EXPECT_EQ(info.toString().find("secret-token"), std::string::npos);
  Json broken = reply;
  broken["attendee"].erase("join_token");
  EXPECT_THROW(chime::JoinInfo::fromJson(broken), ChimeRecordError);
}

TEST(CallRecords, SessionCopyWithClearFlagsWin) {
  const CallSessionState idle = CallSessionState::idle();
  EXPECT_EQ(idle.lifecycle, CallLifecycleState::idle);
  EXPECT_TRUE(idle.isStopCallAudio);
  EXPECT_TRUE(idle.networkState.isConnected);
  EXPECT_EQ(idle.engineKind, EngineKind::janus);
  // Each value arrives together with its clear flag, and the flag must win. An empty field in
  // copyWith means keep, as the second copy below shows, so the flags are the way to remove a
  // value.
  const auto s = idle.copyWith({.lastFailure = CallFailure("x", "y"),
                                .recentLocalLeave = RecentLocalLeave{"c", 1},
                                .clearFailure = true,
                                .clearRecentLocalLeave = true});
  EXPECT_FALSE(s.lastFailure);
  EXPECT_FALSE(s.recentLocalLeave);
  const auto kept =
      idle.copyWith({.lastFailure = CallFailure("x", "y")}).copyWith({.lifecycle = CallLifecycleState::joined});
  ASSERT_TRUE(kept.lastFailure);
  EXPECT_STREQ(kept.lastFailure->what(), "CallFailure(code: x, message: y, cause: null)");
}

TEST(CallRecords, ParticipantKeepsTheAttendeeKind) {
  Attendee gateway({"7", "Ann", "x"}, "g1",
                   {.rotation = 90, .externals = {false, true, true}, .clientType = ParticipantClientType::mobile});
  const CallParticipant p = CallParticipant::fromAttendee(gateway);
  EXPECT_EQ(p.clientType, ParticipantClientType::mobile);
  EXPECT_EQ(p.media, (CallMediaState{false, true, true, false}));
  auto back = p.toAttendeeModel();
  // The cast shows whether the concrete type survived the trip. A gateway Attendee comes back as
  // one, while the plain AttendeeModel below stays plain even though a client type was passed
  // along with it.
  ASSERT_NE(dynamic_cast<Attendee*>(back.get()), nullptr);
  EXPECT_EQ(dynamic_cast<Attendee*>(back.get())->clientType, ParticipantClientType::mobile);
  AttendeeModel meeting("m1", {"8", "Bo", ""}, {.videoTile = chime::VideoTileModel{.tileId = 4}});
  const CallParticipant q = CallParticipant::fromAttendee(meeting, ParticipantClientType::pc);
  auto tile = q.toAttendeeModel();
  EXPECT_EQ(dynamic_cast<Attendee*>(tile.get()), nullptr);
  ASSERT_TRUE(tile->videoTile);
  EXPECT_EQ(tile->videoTile->tileId, 4);
  EXPECT_EQ(q.clientType, ParticipantClientType::pc);
}

TEST(CallEventLog, LineFormat) {
  const VideoRoomLogContext traced{.traceId = "t1"};
  EXPECT_EQ(formatVideoRoomLine("vr.engine.create", traced), "[VideoRoom][vr.engine.create] traceId=t1");
  EXPECT_EQ(formatVideoRoomLine("vr.engine.create", {}), "[VideoRoom][vr.engine.create]");
  // Spaces in a value become underscores, because a space separates the fields of a line.
  EXPECT_EQ(formatVideoRoomLine("e", {}, {}, "command service initialize started"),
            "[VideoRoom][e] message=command_service_initialize_started");
  // Null inside an array is written out, while a field that is null itself is left out.
  EXPECT_EQ(formatVideoRoomLine("e", {}, {{"ids", LogJson::array({"a", nullptr})}, {"gone", nullptr}}),
            "[VideoRoom][e] ids=[a,null]");
  EXPECT_EQ(formatVideoRoomLine("e", traced, {}, ""), "[VideoRoom][e] traceId=t1");
  // A traceId among the fields replaces the context's value but keeps its place at the front.
  // After the context come the other fields, then message, then error.
  EXPECT_EQ(formatVideoRoomLine("e", {.traceId = "t1", .participantCount = 2, .cameraOn = false},
                                {{"traceId", "t2"}, {"m", {{"k", 1}}}}, "hi", "boom now"),
            "[VideoRoom][e] traceId=t2 participantCount=2 cameraOn=false m={k:1} message=hi error=boom_now");
}

TEST(CallEventLog, MergePrefersTheOtherContext) {
  const VideoRoomLogContext a{.traceId = "t1", .roomId = "r1", .extra = {{"x", 1}, {"y", 1}}};
  const VideoRoomLogContext b{.roomId = "r2", .extra = {{"y", 2}, {"z", 3}}};
  // The argument wins where it has a value: roomId becomes r2 and y becomes 2. It has no traceId,
  // so t1 stays.
  EXPECT_EQ(a.merge(b).toFields().dump(), R"({"traceId":"t1","roomId":"r2","x":1,"y":2,"z":3})");
}

}  // namespace
}  // namespace korvella::video_room
