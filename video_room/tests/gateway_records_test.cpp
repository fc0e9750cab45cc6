/*
 * Builds gateway JSON frames by hand, reads them into typed records and compares values, text
 * forms and hashes, then checks the JSON written for connection configurations and capture
 * constraints. For plugin events, eventFrame wraps a data object in the full envelope,
 * JanusSignalingResponse::fromJson reads it and eventOf unwraps the result. The union tests skip
 * the envelope and call videoRoomPluginDataFromJson directly. One test touches the process-wide
 * config, and it clears that before and after use so that test order does not matter.
 */
#include <gtest/gtest.h>

#include "video_room/src/gateway/media_track_constraints.h"
#include "video_room/src/gateway/peer_connection_configuration.h"
#include "video_room/src/gateway/signaling_messages.h"

namespace vr = korvella::video_room;
using vr::Json;

namespace {

// The display goes in as JSON text, not as a nested object, because of dump(); the reader has to
// parse it a second time. For example ("p2", "Ann") gives id p2 and a display string holding
// user_id up2, name Ann and an empty avatar.
Json attendeeJson(const std::string& id, const std::string& name) {
  return Json{{"id", id}, {"display", Json{{"user_id", "u" + id}, {"name", name}, {"avatar", ""}}.dump()}};
}

// Takes the data by value, so stamping the kind changes a copy and leaves the caller's case table
// as it was.
Json eventFrame(Json data) {
  // This kind selects VideoRoomPluginEvent in the union, which eventOf relies on.
  data["videoroom"] = "event";
  return Json{{"janus", "event"},
              {"session_id", 7},
              {"transaction", "abcdefghijkl"},
              {"plugindata", {{"plugin", "janus.plugin.videoroom"}, {"data", std::move(data)}}}};
}

// The reference points into r, so it must not outlive the response. Missing plugin data or another
// union kind throws here, which fails the test instead of reading a wrong record.
const vr::VideoRoomPluginEvent& eventOf(const vr::JanusSignalingResponse& r) {
  return std::get<vr::VideoRoomPluginEvent>(r.pluginData.value().data);
}

}  // namespace

TEST(GatewayRecords, AnAckWithItsTransactionReadsAndAKeepaliveDoesNot) {
  const auto ack = vr::JanusSignalingResponse::fromJson(Json{{"janus", "ack"}, {"transaction", "T"}});
  // Only two fields are set on a default record, so the comparison also proves that reading an ack
  // leaves the others unset.
  vr::JanusSignalingResponse expected;
  expected.janus = vr::SignalingAction::ack;
  expected.transaction = "T";
  EXPECT_EQ(ack, expected);
  EXPECT_EQ(
      ack.toString(),
      "JanusSignalingResponse(pluginData: null, data: null, transaction: T, jsep: null, janus: SignalingAction.ack, "
      "sessionId: null, sender: null, error: null)");
  // The lack of a transaction does not explain this refusal: the next test reads an error frame
  // that has none.
  EXPECT_THROW(vr::JanusSignalingResponse::fromJson(Json{{"janus", "keepalive"}}), vr::SignalingFormatError);
  EXPECT_THROW(vr::JanusSignalingResponse::fromJson(Json{{"transaction", "T"}}), vr::SignalingFormatError);
}

TEST(GatewayRecords, EnvelopeReadsEveryPartAndNumbersKeepTheirIntegerPart) {
  const auto r = vr::JanusSignalingResponse::fromJson(Json::parse(R"({
    "janus": "success", "session_id": 4.0, "sender": 9, "transaction": "x",
    "data": {"id": 123456789012}, "jsep": {"type": "answer", "sdp": "v=0"}, "plugindata": null})"));
  // Sent as 4.0, a floating-point JSON number, and stored as the integer 4.
  EXPECT_EQ(r.sessionId, 4);
  EXPECT_EQ(r.sender, 9);
  // 123456789012 is larger than 4294967295, so an id held in 32 bits would fail here.
  EXPECT_EQ(vr::CreateSessionResult::fromJson(*r.data).id, 123456789012);
  EXPECT_EQ(r.jsep->intoSdp(), (vr::RtcSessionDescription{"v=0", "answer"}));
  // An explicit null counts as absent, while a value of the wrong shape, as at the end of this
  // test, throws.
  EXPECT_FALSE(r.pluginData);

  const auto error = vr::JanusSignalingResponse::fromJson(
      Json{{"janus", "error"}, {"error", {{"code", 458}, {"reason", "No such session"}}}});
  // The reason text is not kept: the record equals one built from the code alone, and toJson
  // writes only the code.
  EXPECT_EQ(error.error, vr::JanusError(458));
  EXPECT_EQ(error.error->toJson(), (Json{{"code", 458}}));
  // A map key that holds something else fails the whole frame.
  EXPECT_THROW(vr::JanusSignalingResponse::fromJson(Json{{"janus", "event"}, {"plugindata", "x"}}),
               vr::SignalingFormatError);
}

// Each case pairs the data of one event with a check on the record read from it. An absent key, an
// empty list and an empty string have different results, and the cases pin them down.
TEST(GatewayRecords, PluginEventFieldsFollowTheirPresenceRules) {
  struct Case {
    const char* what;
    Json data;
    std::function<void(const vr::VideoRoomPluginEvent&)> check;
  };
  const std::vector<Case> cases{
      {"no publishers", Json::object(), [](const auto& e) { EXPECT_FALSE(e.publishers.has_value()); }},
      {"empty publishers",
       {{"publishers", Json::array()}},
       [](const auto& e) {
         // A failed assertion returns from this lambda only, so the next line never dereferences
         // an empty optional and the loop goes on with the next case.
         ASSERT_TRUE(e.publishers.has_value());
         EXPECT_TRUE(e.publishers->empty());
       }},
      {"empty reason",
       {{"leaving", "p1"}, {"reason", ""}},
       [](const auto& e) {
         EXPECT_EQ(e.leaving, "p1");
         // An empty reason reads as no reason, whereas unknown text such as "timeout" makes the
         // whole frame fail in the next test.
         EXPECT_FALSE(e.leavingReason.has_value());
       }},
      {"kicked reason",
       {{"leaving", "p1"}, {"reason", "kicked"}},
       [](const auto& e) { EXPECT_EQ(e.leavingReason, korvella::LeavingReason::kicked); }},
      {"displaced",
       {{"reason", "displaced"}, {"device_id", "d"}},
       [](const auto& e) {
         // The wire says "displaced" and the enumerator is displace, so the two spellings must be
         // mapped explicitly. The reason is read here without a leaving key.
         EXPECT_EQ(e.leavingReason, korvella::LeavingReason::displace);
         EXPECT_EQ(e.deviceId, "d");
       }},
      {"mute description",
       {{"mute", true}, {"desc", "single"}},
       [](const auto& e) { EXPECT_EQ(e.muteDescription, vr::MuteDescription::single); }},
      {"joining attendee",
       {{"joining", attendeeJson("p2", "Ann")}},
       [](const auto& e) {
         ASSERT_TRUE(e.joining.has_value());
         EXPECT_EQ(e.joining->id, "p2");
         EXPECT_EQ(e.joining->display.name, "Ann");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The response is a temporary that lives until this full expression ends, so the reference
    // from eventOf stays valid during the check. Splitting the line without storing the response
    // would leave it dangling.
    c.check(eventOf(vr::JanusSignalingResponse::fromJson(eventFrame(c.data))));
  }
}

TEST(GatewayRecords, UnreadableValuesFailTheWholeFrame) {
  const std::vector<std::pair<const char*, Json>> cases{
      {"unknown reason", {{"leaving", "p1"}, {"reason", "timeout"}}},
      {"unknown description", {{"desc", "everyone"}}},
      {"publisher without display", {{"publishers", Json::array({Json{{"id", "p"}}})}}},
      {"text where a bool belongs", {{"mute", "yes"}}},
  };
  for (const auto& [what, data] : cases) {
    SCOPED_TRACE(what);
    // Accepts an exception of any type, so this fixes that the frame is refused but not which
    // error reports it.
    EXPECT_ANY_THROW(vr::JanusSignalingResponse::fromJson(eventFrame(data)));
  }
}

TEST(GatewayRecords, UnionKindsAndTheirReaders) {
  try {
    vr::videoRoomPluginDataFromJson(Json{{"videoroom", "joining"}});
    // Reached only if nothing was thrown; it records the failure and returns.
    FAIL() << "read an unknown kind";
  } catch (const vr::SignalingFormatError& e) {
    EXPECT_STREQ(e.what(), "Invalid union type \"joining\"!");
    // The error names the key and the union type besides its message, so a caller can tell where
    // reading stopped.
    EXPECT_EQ(e.key, "videoroom");
    EXPECT_EQ(e.type, "VideoRoomPluginData");
  }
  EXPECT_THROW(vr::videoRoomPluginDataFromJson(Json::object()), vr::SignalingFormatError);

  const auto joined = std::get<vr::VideoRoomJoined>(
      vr::videoRoomPluginDataFromJson(Json{{"videoroom", "joined"},
                                           {"room", "r"},
                                           {"description", "d"},
                                           {"id", "me"},
                                           {"private_id", 5},
                                           {"attendees", Json::array({attendeeJson("a", "A"), attendeeJson("b", "B")})},
                                           {"publishers", Json::array()},
                                           {"joined", 12.9}}));
  // The fraction is cut off, not rounded: 12.9 gives 12.
  EXPECT_EQ(joined.joined, 12);
  EXPECT_EQ(joined.attendees.size(), 2u);
  auto swapped = joined;
  std::swap(swapped.attendees[0], swapped.attendees[1]);
  // Attendee order is part of equality, so [a, b] and [b, a] are different records.
  EXPECT_NE(swapped, joined);
  EXPECT_EQ(vr::VideoRoomJoined(joined), joined);

  // A missing bitrate and a null one both read as 0.
  for (bool withNull : {false, true}) {
    Json data{{"videoroom", "slow_link"}};
    if (withNull) data["current-bitrate"] = nullptr;
    EXPECT_EQ(std::get<vr::VideoRoomSlowLink>(vr::videoRoomPluginDataFromJson(data)).currentBitrate, 0);
  }
  const vr::VideoRoomPluginData slow = vr::VideoRoomSlowLink{0};
  EXPECT_EQ(vr::toString(slow), "VideoRoomPluginData.slowLink(currentBitrate: 0)");

  const auto configured = std::get<vr::VideoRoomPluginConfigured>(vr::videoRoomPluginDataFromJson(Json{
      {"videoroom", "configured"}, {"room", "r"}, {"id", "p"}, {"fm", "NULL"}, {"externals", {{"camera", true}}}}));
  // The text "NULL" is a real value that maps to FacingMode::none; it is not a JSON null.
  EXPECT_EQ(configured.facingMode, vr::FacingMode::none);
  // Only the camera was given, yet the other two keys are written as null instead of being left
  // out.
  EXPECT_EQ(configured.externals->toJson(),
            (Json{{"microphone", nullptr}, {"camera", true}, {"push_to_talk", nullptr}}));

  const auto attached = std::get<vr::VideoRoomPluginAttached>(
      vr::videoRoomPluginDataFromJson(Json{{"videoroom", "attached"},
                                           {"room", "r"},
                                           {"id", "p"},
                                           {"video", true},
                                           {"deafen", false},
                                           {"mute", false},
                                           {"display", attendeeJson("p", "Bo")["display"]}}));
  EXPECT_EQ(attached.display.name, "Bo");
  EXPECT_THROW(vr::videoRoomPluginDataFromJson(Json{{"videoroom", "attached"}, {"room", "r"}, {"id", "p"}}),
               vr::SignalingFormatError);

  const auto talking = std::get<vr::VideoRoomTalking>(vr::videoRoomPluginDataFromJson(
      Json{{"videoroom", "talking"}, {"room", "r"}, {"id", "p"}, {"audio-level-dBov-avg", 37}}));
  // The level arrives as the integer 37 and is still accepted into a floating-point field.
  EXPECT_DOUBLE_EQ(talking.audioLevelDBovAvg, 37.0);
  const auto destroyed = std::get<vr::VideoRoomDestroyed>(
      vr::videoRoomPluginDataFromJson(Json{{"videoroom", "destroyed"}, {"room", "r"}}));
  EXPECT_EQ(destroyed.videoroom, "destroyed");
}

TEST(GatewayRecords, EqualRecordsHashAlike) {
  const auto a =
      vr::JanusSignalingResponse::fromJson(eventFrame({{"publishers", Json::array({attendeeJson("p", "P")})}}));
  const auto b =
      vr::JanusSignalingResponse::fromJson(eventFrame({{"publishers", Json::array({attendeeJson("p", "P")})}}));
  // Differs from the other two only in the attendee id, deep inside the publishers list, so
  // equality and hash must reach down to it.
  const auto c =
      vr::JanusSignalingResponse::fromJson(eventFrame({{"publishers", Json::array({attendeeJson("q", "P")})}}));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  EXPECT_NE(a, c);
  // Unequal records may share a hash in general; this holds for these two values, and a new hash
  // formula has to keep them apart.
  EXPECT_NE(a.hash(), c.hash());
}

TEST(PeerConnectionConfiguration, JsonFormsOfThePublishingAndSubscribingCopies) {
  const vr::IceServer turn{"turn:gw.example:8059", "user", "secret-pass"};
  const vr::PeerConnectionConfiguration publishing({turn});
  EXPECT_EQ(
      publishing.toJson(),
      Json::parse(R"({"ice_servers":[{"urls":"turn:gw.example:8059","username":"user","credential":"secret-pass"}]})"));
  // Compares the dumped text, so key order counts: sorted keys would put
  // continual_gathering_policy first. The publishing form above has no policy keys at all.
  EXPECT_EQ(vr::subscriberConfiguration(publishing).toJson().dump(),
            R"({"ice_servers":[{"urls":"turn:gw.example:8059","username":"user","credential":"secret-pass"}],)"
            R"("ice_transport_policy":"nohost","tcp_candidate_policy":"disabled",)"
            R"("continual_gathering_policy":"gather_continually"})");
  EXPECT_EQ(publishing.copyWith(), publishing);
  EXPECT_EQ(publishing.copyWith().hash(), publishing.hash());
  // Empty credentials are written as empty strings, not dropped.
  EXPECT_EQ(vr::IceServer({"turn:x", "", ""}).toJson(),
            (Json{{"urls", "turn:x"}, {"username", ""}, {"credential", ""}}));

  const vr::IceServer other{"turn:other", "u2", "c2"};
  // Server order counts in equality, as attendee order does.
  EXPECT_NE(vr::PeerConnectionConfiguration({turn, other}), vr::PeerConnectionConfiguration({other, turn}));

  // The text forms never show the credential.
  const std::string text = vr::subscriberConfiguration(publishing).toString();
  EXPECT_EQ(text.find("secret-pass"), std::string::npos);
  EXPECT_NE(text.find("turn:gw.example:8059"), std::string::npos);
  EXPECT_NE(text.find("tcpCandidatePolicy: TcpCandidatePolicy.disabled"), std::string::npos);
}

TEST(PeerConnectionConfiguration, TheProcessWideConfigIsAnErrorBeforeStartUpSetsIt) {
  // Another test in the same process may have set the config, so the unset state has to be made
  // here.
  vr::clearConfigForTesting();
  EXPECT_THROW(vr::config(), vr::ConfigNotSetError);
  vr::setConfig({vr::PeerConnectionConfiguration({{"turn:h", "u", "c"}}), "wss://h:8063"});
  EXPECT_EQ(vr::config().signalingUrl, "wss://h:8063");
  vr::clearConfigForTesting();
}

TEST(MediaTrackConstraints, TheTwoInstancesAndTheFacingModeText) {
  // Unset members are left out at the top level, but inside width and height an unset exact is
  // written as null.
  EXPECT_EQ(
      vr::gatewayVideoConstraints().toJson().dump(),
      R"({"facingMode":"user","width":{"ideal":1280,"exact":null},"height":{"ideal":720,"exact":null},"frameRate":24})");
  EXPECT_EQ(vr::gatewayAudioConstraints().toJson(), Json::object());
  vr::MediaTrackConstraints none;
  none.facingMode = vr::FacingMode::none;
  // Choosing none differs from leaving facingMode unset: it writes "NULL", while an unset one
  // writes no key.
  EXPECT_EQ(none.toJson().dump(), R"({"facingMode":"NULL"})");
  EXPECT_EQ((vr::ConstrainInt{720, std::nullopt}), (vr::ConstrainInt{720, std::nullopt}));
  EXPECT_EQ((vr::ConstrainInt{720, std::nullopt}).hash(), (vr::ConstrainInt{720, std::nullopt}).hash());
  EXPECT_EQ(
      vr::gatewayVideoConstraints().toString(),
      "MediaTrackConstraints(echoCancellation: null, noiseSuppression: null, autoGainControl: null, sampleRate: "
      "null, sampleSize: null, channelCount: null, deviceId: null, groupId: null, facingMode: FacingMode.user, "
      "width: ConstrainInt(ideal: 1280, exact: null), height: ConstrainInt(ideal: 720, exact: null), frameRate: 24)");
}
