// What one call is about, built once from its request by the scene's rules: the conversation and its records,
// whether this user dials (creates the meeting), the engine's room type and the room size. Immutable; owned by
// whoever built it (a page, a start, a hang-up), never cached.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/routes/src/route_behaviours.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "video_room/src/application/video_room_command_service.h"
#include "video_room/src/logging/video_room_logger.h"

namespace korvella::call {

using routes::VideoRoomEntrySource;
using routes::VideoRoomSceneKind;
using routes::VideoRoomSceneRequest;

struct VideoRoomSceneContext {
  VideoRoomSceneKind kind = VideoRoomSceneKind::channel;
  std::string channelId;
  std::optional<std::string> traceId;
  models::ChannelPtr channel;                      // the community channel record, when the store has one
  std::optional<models::DmChannelStruct> dmChannel;  // group and direct-message scenes only
  bool isDialing = false;
  video_room::RoomType roomType = video_room::RoomType::channel;
  std::optional<std::string> communityId;
  int maxPublishers = 10;
  std::optional<VideoRoomEntrySource> source;
};

// The room size when the channel sets none.
inline constexpr int kDefaultMaxPublishers = 10;
int userLimitOf(const models::ChannelStruct* channel);

// The context of `kind` from what the stores hold now. `callMessageId` is the call's message ("" before anyone
// started it); a group call entered from an incoming call never dials.
VideoRoomSceneContext makeVideoRoomSceneContext(VideoRoomSceneKind kind, const VideoRoomSceneRequest& request,
                                                models::ChannelPtr channel,
                                                std::optional<models::DmChannelStruct> dmChannel,
                                                const std::string& callMessageId);

// "createMeeting" for the one who dials, else "createAttendees".
const char* joinStrategyName(bool isDialing);

const char* videoRoomEntrySourceName(VideoRoomEntrySource source);

// The identifying fields of every call-screen log line. Callers give at least a request or a scene context.
struct VideoRoomAppLogArgs {
  const VideoRoomSceneRequest* request = nullptr;
  const VideoRoomSceneContext* sceneContext = nullptr;
  std::optional<std::string> roomId;
  std::optional<std::string> localParticipantId;
  std::optional<std::int64_t> participantCount;
  std::optional<bool> pushToTalk;
  std::optional<LeavingReason> reason;
  video_room::LogJson extra = video_room::LogJson::object();
};
video_room::VideoRoomLogContext buildVideoRoomAppLogContext(const VideoRoomAppLogArgs& args);

}  // namespace korvella::call
