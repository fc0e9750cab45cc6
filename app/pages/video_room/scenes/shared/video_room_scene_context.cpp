/*
 * Turns a scene kind, a request and the stored records into one context value, and turns that
 * context or a bare request into the fields of a log line. The log builder prefers the context and
 * falls back to the request field by field, so a line can be written before a context exists. Its
 * inputs are only read, and a field that has no source keeps its default.
 */
#include "app/pages/video_room/scenes/shared/video_room_scene_context.h"

namespace korvella::call {

// A missing channel and a channel without media properties both give the default of 10; a stored
// limit is passed on as it is, including 0.
int userLimitOf(const models::ChannelStruct* channel) {
  if (!channel || !channel->mediaProperties) return kDefaultMaxPublishers;
  return static_cast<int>(channel->mediaProperties->userLimit);
}

namespace {

video_room::RoomType roomTypeOfKind(VideoRoomSceneKind kind) {
  switch (kind) {
    case VideoRoomSceneKind::channel: return video_room::RoomType::channel;
    case VideoRoomSceneKind::group: return video_room::RoomType::group;
    // Direct message leaves the switch and shares the return below, which also covers a value
    // outside the enum.
    case VideoRoomSceneKind::directMessage: break;
  }
  return video_room::RoomType::directMessage;
}

// The names the log lines carry for the engine's room types.
const char* roomTypeLogName(video_room::RoomType type) {
  switch (type) {
    case video_room::RoomType::channel: return "channel";
    case video_room::RoomType::group: return "group";
    case video_room::RoomType::directMessage: break;
  }
  return "dm";
}

}  // namespace

VideoRoomSceneContext makeVideoRoomSceneContext(VideoRoomSceneKind kind, const VideoRoomSceneRequest& request,
                                                models::ChannelPtr channel,
                                                std::optional<models::DmChannelStruct> dmChannel,
                                                const std::string& callMessageId) {
  VideoRoomSceneContext c;
  c.kind = kind;
  c.channelId = request.channelId.toStdString();
  if (request.traceId) c.traceId = request.traceId->toStdString();
  // An empty message id means dialing, except for a group entered from an incoming call; with a
  // message id such as "m1" nobody dials, whatever the kind.
  c.isDialing = callMessageId.empty() &&
                !(kind == VideoRoomSceneKind::group && request.source == VideoRoomEntrySource::incomingCall);
  c.roomType = roomTypeOfKind(kind);
  if (channel && !channel->communityId.empty()) c.communityId = channel->communityId;
  // The community id and the limit must be read before the next line moves the channel away.
  c.maxPublishers = userLimitOf(channel.get());
  c.channel = std::move(channel);
  // A record passed for a channel scene is dropped, so dmChannel is set only for the other two
  // kinds.
  if (kind != VideoRoomSceneKind::channel) c.dmChannel = std::move(dmChannel);
  c.source = request.source;
  return c;
}

const char* joinStrategyName(bool isDialing) { return isDialing ? "createMeeting" : "createAttendees"; }

const char* videoRoomEntrySourceName(VideoRoomEntrySource source) {
  switch (source) {
    case VideoRoomEntrySource::incomingCall: return "incomingCall";
    case VideoRoomEntrySource::appResumed: return "appResumed";
    case VideoRoomEntrySource::reconnection: break;
  }
  return "reconnection";
}

video_room::VideoRoomLogContext buildVideoRoomAppLogContext(const VideoRoomAppLogArgs& a) {
  video_room::VideoRoomLogContext l;
  const VideoRoomSceneContext* s = a.sceneContext;
  const VideoRoomSceneRequest* r = a.request;
  // A context without a trace id still lets the request's own id through; the same holds for the
  // source further down.
  if (s && s->traceId)
    l.traceId = s->traceId;
  else if (r && r->traceId)
    l.traceId = r->traceId->toStdString();
  if (s)
    l.channelId = s->channelId;
  else if (r)
    l.channelId = r->channelId.toStdString();
  if (s)
    l.scene = routes::videoRoomSceneKindName(s->kind).toStdString();
  else if (r && r->preferredScene)
    l.scene = routes::videoRoomSceneKindName(*r->preferredScene).toStdString();
  if (s) {
    l.roomType = roomTypeLogName(s->roomType);
    l.engineKind = "chime";
  }
  // The channel id stands in for a missing room id, so this has to follow the block that sets
  // l.channelId.
  l.roomId = a.roomId ? a.roomId : l.channelId;
  l.localParticipantId = a.localParticipantId;
  l.participantCount = a.participantCount;
  l.pushToTalk = a.pushToTalk;
  if (a.reason) l.reason = video_room::name(*a.reason);
  // Camera and microphone come from the request alone; a context does not carry them.
  if (r) {
    l.cameraOn = r->cameraOn;
    l.microphoneOn = r->microphoneOn;
  }
  if (s && s->source)
    l.source = videoRoomEntrySourceName(*s->source);
  else if (r && r->source)
    l.source = videoRoomEntrySourceName(*r->source);
  if (s) l.extra["isAws"] = true;
  // Copied last, so a caller's entry replaces one of the same key set above.
  for (const auto& [k, v] : a.extra.items()) l.extra[k] = v;
  return l;
}

}  // namespace korvella::call
