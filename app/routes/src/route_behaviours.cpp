/*
 * Turns the four call-room routes into one kind of VideoRoomSceneRequest and that request into a
 * page's screen arguments. Each sceneRequest() passes through requestOf to
 * createVideoRoomSceneRequest; three routes bring a fixed kind, while VideoRoomPageRoute brings
 * only an optional scene text. videoRoomPage starts from the type-erased route and has to find its
 * type again first. The friend-request route's platform choice stands apart from this.
 */
#include "app/routes/src/route_behaviours.h"

namespace korvella::routes {

namespace {

// Both arrays must have the same length N, or the call does not compile. The comparison is
// case-sensitive, so "Group" finds nothing.
template <class E, std::size_t N>
std::optional<E> byExactName(const QString& text, const E (&values)[N], const char* const (&names)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (text == QLatin1String(names[i])) return values[i];
  return std::nullopt;
}

// Entry i here belongs to entry i of kSceneNames. videoRoomSceneKindName also indexes the names by
// the enum's number, so both must keep the declaration order: directMessage 0, group 1, channel 2.
constexpr VideoRoomSceneKind kSceneKinds[] = {VideoRoomSceneKind::directMessage, VideoRoomSceneKind::group,
                                              VideoRoomSceneKind::channel};
constexpr const char* kSceneNames[] = {"directMessage", "group", "channel"};
constexpr VideoRoomEntryMode kEntryModes[] = {VideoRoomEntryMode::join, VideoRoomEntryMode::restore};
constexpr const char* kEntryModeNames[] = {"join", "restore"};

// Works for any route with these field names; scene is separate because only VideoRoomPageRoute
// passes one.
template <class R>
VideoRoomSceneRequest requestOf(const R& r, std::optional<VideoRoomSceneKind> ownKind,
                                const std::optional<QString>& scene = std::nullopt) {
  return createVideoRoomSceneRequest(r.cameraOn, r.channelId, r.entryMode, r.microphoneOn, ownKind, scene, r.source,
                                     r.traceId);
}

}  // namespace

QString videoRoomSceneKindName(VideoRoomSceneKind kind) {
  return QLatin1String(kSceneNames[static_cast<std::size_t>(kind)]);
}

VideoRoomSceneRequest createVideoRoomSceneRequest(bool cameraOn, const QString& channelId,
                                                  const std::optional<QString>& entryMode, bool microphoneOn,
                                                  std::optional<VideoRoomSceneKind> ownKind,
                                                  const std::optional<QString>& scene,
                                                  std::optional<VideoRoomEntrySource> source,
                                                  const std::optional<QString>& traceId) {
  VideoRoomSceneRequest r;
  r.channelId = channelId;
  r.traceId = traceId;
  r.microphoneOn = microphoneOn;
  r.cameraOn = cameraOn;
  r.source = source;
  // Set for every call route; pendingUserIds and beforePush keep their empty defaults.
  r.switchChannel = true;
  // A readable scene wins over the route's kind: "channel" with ownKind group gives channel,
  // "Channel" gives group. With neither, the scene stays none.
  const auto named = scene ? byExactName(*scene, kSceneKinds, kSceneNames) : std::nullopt;
  r.preferredScene = named ? named : ownKind;
  const auto mode = entryMode ? byExactName(*entryMode, kEntryModes, kEntryModeNames) : std::nullopt;
  r.entryMode = mode.value_or(VideoRoomEntryMode::join);
  return r;
}

VideoRoomSceneRequest DirectMessageVideoRoomRoute::sceneRequest() const {
  return requestOf(*this, VideoRoomSceneKind::directMessage);
}
VideoRoomSceneRequest GroupVideoRoomRoute::sceneRequest() const { return requestOf(*this, VideoRoomSceneKind::group); }
VideoRoomSceneRequest ChannelVideoRoomRoute::sceneRequest() const {
  return requestOf(*this, VideoRoomSceneKind::channel);
}
VideoRoomSceneRequest VideoRoomPageRoute::sceneRequest() const { return requestOf(*this, std::nullopt, scene); }

router::PageSpec videoRoomPage(const router::RouteState&, const std::any& route) {
  std::optional<VideoRoomSceneRequest> request;
  // The pointer form of any_cast gives null unless the stored type is exactly this one, so at most
  // one of the four lines fills the request. Any other route yields a page without arguments.
  if (const auto* r = std::any_cast<DirectMessageVideoRoomRoute>(&route)) request = r->sceneRequest();
  if (const auto* r = std::any_cast<GroupVideoRoomRoute>(&route)) request = r->sceneRequest();
  if (const auto* r = std::any_cast<ChannelVideoRoomRoute>(&route)) request = r->sceneRequest();
  if (const auto* r = std::any_cast<VideoRoomPageRoute>(&route)) request = r->sceneRequest();
  router::PageSpec page;
  if (request) {
    // The placeholder names the scene the dispatcher is asked for; none lets it read the channel.
    page.screenArguments = {
        {QStringLiteral("scene"),
         request->preferredScene ? videoRoomSceneKindName(*request->preferredScene) : QString()},
        {QStringLiteral("entry"),
         request->entryMode == VideoRoomEntryMode::restore ? QStringLiteral("restore") : QStringLiteral("join")}};
  }
  return page;
}

QCoro::Task<std::optional<QVariant>> FriendRequestProcessingRoute::open(router::Router& router) const {
  if (router::platform().isLandscape()) {
    FriendRoute friends;
    // The tab travels as the extra value, so the friend page opens on its requests instead of a
    // page of their own.
    friends.extra = FriendPageType::request;
    friends.go(router);
    co_return std::nullopt;
  }
  co_return co_await push(router);
}

}  // namespace korvella::routes
