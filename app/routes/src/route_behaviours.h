// What the conversation, call, friend and content routes do beyond their
// location: the call rooms' scene request and the bound navigations.
#pragma once

#include <functional>
#include <optional>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "app/routes/generated/app_routes.h"

namespace korvella::routes {

enum class VideoRoomSceneKind { directMessage, group, channel };
enum class VideoRoomEntryMode { join, restore };
QString videoRoomSceneKindName(VideoRoomSceneKind kind);

// What the call-room dispatcher opens.
struct VideoRoomSceneRequest {
  QString channelId;
  std::optional<QString> traceId;
  bool microphoneOn = true;
  bool cameraOn = true;
  std::optional<VideoRoomEntrySource> source;
  QStringList pendingUserIds;  // users to ring reach the call service from the opener, never through the route
  bool switchChannel = true;
  std::function<void()> beforePush;
  // None: the dispatcher works the scene out from the channel.
  std::optional<VideoRoomSceneKind> preferredScene;
  VideoRoomEntryMode entryMode = VideoRoomEntryMode::join;
};

// A scene name or an entry mode counts only when it is exactly a value's name
// ("group", "restore"); otherwise the route's own kind and a plain join.
VideoRoomSceneRequest createVideoRoomSceneRequest(bool cameraOn, const QString& channelId,
                                                  const std::optional<QString>& entryMode, bool microphoneOn,
                                                  std::optional<VideoRoomSceneKind> ownKind,
                                                  const std::optional<QString>& scene,
                                                  std::optional<VideoRoomEntrySource> source,
                                                  const std::optional<QString>& traceId);

// A navigation bound to one route value, so a caller picks push or replace by
// its own flag at run time.
using BoundNavigation = std::function<void(router::Router&)>;
template <class R>
BoundNavigation pushCallback(R route) {
  return [route = std::move(route)](router::Router& r) { r.pushLocation(route.location(), route.extraValue()); };
}
template <class R>
BoundNavigation replaceCallback(R route) {
  return [route = std::move(route)](router::Router& r) { r.replace(route.location(), route.extraValue()); };
}
template <class R>
BoundNavigation openCallback(R route, bool replacePage) {
  return replacePage ? replaceCallback(std::move(route)) : pushCallback(std::move(route));
}

}  // namespace korvella::routes
