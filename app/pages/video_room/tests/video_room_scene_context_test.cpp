// The scene context and the log context, from plain records.
#include <gtest/gtest.h>

#include "app/pages/video_room/scenes/shared/video_room_scene_context.h"

namespace korvella::call {
namespace {

// Passing nullopt leaves mediaProperties unset instead of storing a limit of zero, which lets the
// rows tell a record without a limit from one with a limit.
models::ChannelPtr channelWith(std::optional<int64_t> userLimit) {
  auto c = std::make_shared<models::ChannelStruct>();
  c->channelId = "v";
  c->communityId = "com";
  if (userLimit) c->mediaProperties = models::MediaProperties{64, *userLimit};
  return c;
}

TEST(VideoRoomSceneContext, DialingRoomTypeAndSizeFollowTheKindAndTheRecords) {
  using K = VideoRoomSceneKind;
  using R = video_room::RoomType;
  struct Row {
    const char* name;
    K kind;
    models::ChannelPtr channel;
    std::optional<VideoRoomEntrySource> source;
    std::string messageId;
    bool dialing;
    R room;
    int maxPublishers;
  };
  // The limit of 3 comes from the channel record; a record without media properties, or no record,
  // gives 10. An incoming-call source ends dialing for a group, but a direct message with the same
  // source still dials while its message id is empty. A message id such as "m" ends dialing for
  // the direct message and for the channel that has no record.
  const std::vector<Row> rows{
      {"channel with a limit, nobody in", K::channel, channelWith(3), {}, "", true, R::channel, 3},
      {"channel without media properties", K::channel, channelWith(std::nullopt), {}, "", true, R::channel, 10},
      {"a channel the store lacks", K::channel, nullptr, {}, "m", false, R::channel, 10},
      {"group from an incoming call", K::group, nullptr, VideoRoomEntrySource::incomingCall, "", false, R::group, 10},
      {"group, nobody in", K::group, nullptr, {}, "", true, R::group, 10},
      {"direct message answered", K::directMessage, nullptr, VideoRoomEntrySource::incomingCall, "", true,
       R::directMessage, 10},
      {"direct message with its call message", K::directMessage, nullptr, {}, "m", false, R::directMessage, 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    VideoRoomSceneRequest request;
    request.channelId = "v";
    request.traceId = QStringLiteral("t1");
    request.source = r.source;
    const VideoRoomSceneContext c = makeVideoRoomSceneContext(r.kind, request, r.channel, std::nullopt, r.messageId);
    EXPECT_EQ(c.isDialing, r.dialing);
    EXPECT_EQ(c.roomType, r.room);
    EXPECT_EQ(c.maxPublishers, r.maxPublishers);
    // The community id is taken from the channel record, so the rows with a null channel must
    // leave it unset rather than empty.
    EXPECT_EQ(c.communityId, r.channel ? std::optional<std::string>("com") : std::nullopt);
    EXPECT_EQ(c.traceId, "t1");
  }
}

// The log context is built twice from one request, first alone and then with a scene context, to
// show which fields need the context and which value wins when both supply one.
TEST(BuildVideoRoomAppLogContext, ARequestAloneHasNoRoomTypeEngineOrAwsFlag) {
  VideoRoomSceneRequest request;
  request.channelId = "v";
  request.cameraOn = false;
  request.preferredScene = VideoRoomSceneKind::group;
  // Without an explicit room id the channel id "v" stands in for it. The exact dump also proves
  // that absent values are left out of the output rather than written as null.
  const auto alone = buildVideoRoomAppLogContext({.request = &request, .reason = LeavingReason::hangUp});
  EXPECT_EQ(alone.toFields().dump(),
            R"({"channelId":"v","scene":"group","roomId":"v","reason":"hangUp","cameraOn":false,"microphoneOn":true})");

  // The kind differs on purpose from the request's preferred group scene; with equal kinds the
  // precedence check below would prove nothing.
  const VideoRoomSceneContext scene =
      makeVideoRoomSceneContext(VideoRoomSceneKind::directMessage, request, nullptr, std::nullopt, "");
  const auto full = buildVideoRoomAppLogContext(
      {.request = &request, .sceneContext = &scene, .roomId = "r9", .participantCount = 2, .extra = {{"k", 1}}});
  EXPECT_EQ(full.scene, "directMessage") << "the context's kind wins over the request's";
  EXPECT_EQ(full.roomType, "dm");
  EXPECT_EQ(full.engineKind, "chime");
  EXPECT_EQ(full.roomId, "r9");
  // The flag derived from the scene context and the caller's own extra entry must end up side by
  // side in one object.
  EXPECT_EQ(full.extra.dump(), R"({"isAws":true,"k":1})");
}

}  // namespace
}  // namespace korvella::call
