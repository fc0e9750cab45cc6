/*
 * Turns the plain values QML can pass into the types the call's frame and big-view rule functions
 * take, and hands the answers back. The methods keep no state: each converts its arguments where
 * needed, calls a free function of the components and returns. An empty id mostly stands for no
 * id, as QML strings have no optional. What a rule decides belongs in those free functions; here
 * only the conversion can go wrong.
 */
#include "app/pages/video_room/views/video_frame_rules_qml.h"

#include "app/pages/video_room/components/video_frame_rules.h"
#include "app/pages/video_room/components/video_room_grid_layout.h"

namespace korvella::call {
namespace {
VideoFrameMode modeOf(bool standard) { return standard ? VideoFrameMode::standard : VideoFrameMode::mini; }
// An empty id becomes nullopt and "a1" stays "a1", so a rule never compares a tile's id with an
// empty one.
std::optional<std::string> idOrNone(const QString& id) {
  return id.isEmpty() ? std::nullopt : std::optional(id.toStdString());
}
}  // namespace

bool VideoFrameRules::showsVideo(bool standard, bool isBig, bool hideVideo, bool renderingHidden,
                                 const QString& fullscreenId, const QString& id, bool isContentShare, bool paused,
                                 bool cameraOn) const {
  // Filled by position: the order must be that of the struct's fields, since two neighbouring
  // bools swapped here would still compile.
  return videoFrameShowsVideo({modeOf(standard), isBig, hideVideo, renderingHidden, idOrNone(fullscreenId),
                               id.toStdString(), isContentShare, paused, cameraOn});
}

bool VideoFrameRules::shownFullscreenElsewhere(bool standard, const QString& fullscreenId, const QString& id,
                                               bool isBig) const {
  // Only the fields named here are passed; the others keep the struct's defaults. If the rule
  // comes to read another one, this method has to take and pass it too.
  return videoFrameShownFullscreenElsewhere(
      {.mode = modeOf(standard), .isBig = isBig, .fullscreenId = idOrNone(fullscreenId), .id = id.toStdString()});
}

bool VideoFrameRules::showsPauseButton(bool standard, bool isBig, bool isContentShare, bool paused) const {
  return videoFrameShowsPauseButton(
      {.mode = modeOf(standard), .isBig = isBig, .isContentShare = isContentShare, .paused = paused});
}

int VideoFrameRules::elsewhereIcon(bool isContentShare, bool cameraOn) const {
  return videoFrameElsewhereIcon(isContentShare, cameraOn);
}

bool VideoFrameRules::showsRinging(bool hasAttendee, bool isSelf, bool everHadAttendee) const {
  return videoFrameShowsRinging(hasAttendee, isSelf, everHadAttendee);
}

bool VideoFrameRules::containsPicture(bool isContentShare, bool desktop) const {
  // Narrows the fit to a bool, so every fit other than contain reads as false.
  return videoFrameContentFit(isContentShare, desktop) == VideoTileFit::contain;
}

int VideoFrameRules::statusIcon(bool isContentShare, bool mute, bool microphoneOn) const {
  return videoFrameStatusIcon(isContentShare, mute, microphoneOn);
}

bool VideoFrameRules::showsDeviceIcon(bool hasClientType, bool isBig, bool isContentShare, bool isLocalUser) const {
  return videoFrameShowsDeviceIcon(hasClientType, isBig, isContentShare, isLocalUser);
}

bool VideoFrameRules::showsNickname(bool wideEnough, bool alwaysShowNickname, bool hudVisible) const {
  return desktopStatusShowsNickname(wideEnough, alwaysShowNickname, hudVisible);
}

bool SingleBigViewRules::stripShows(bool showMembers, bool windowFullScreen, const QVariant& halfScreen,
                                    bool channelScene) const {
  // QML's undefined arrives as an invalid variant and its null as a null one; both count as never
  // set. An explicit false stays a choice: it gives optional(false), not nullopt, and the scene's
  // default is not used for it.
  const std::optional<bool> set = halfScreen.isValid() && !halfScreen.isNull() ? std::optional(halfScreen.toBool())
                                                                               : std::nullopt;
  const auto kind = channelScene ? routes::VideoRoomSceneKind::channel : routes::VideoRoomSceneKind::group;
  return singleBigViewShowsStrip(showMembers, windowFullScreen, effectiveHalfScreen(set, kind));
}

bool SingleBigViewRules::pictureInPictureShows(bool stripShows, int count, bool myCameraOn, const QString& localId,
                                               const QString& bigId) const {
  return singleBigViewShowsPictureInPicture(stripShows, count, myCameraOn, idOrNone(localId), bigId.toStdString());
}

QSizeF SingleBigViewRules::pictureInPictureSize(double viewWidth) const {
  // The `call::` is needed: inside the class the bare name finds this method first, which would
  // then call itself without end.
  return call::pictureInPictureSize(viewWidth);
}

double SingleBigViewRules::scrollTarget(double offset, bool forward, double maxExtent) const {
  return stripScrollTarget(offset, forward, maxExtent);
}

bool SingleBigViewRules::fullscreenTagButtonShown(bool isContentShare, bool cameraOn, int videoSources,
                                                  bool ownShare) const {
  return call::fullscreenTagButtonShown(isContentShare, cameraOn, videoSources, ownShare);
}

QString SingleBigViewRules::fullscreenSecondaryId(const QString& fullscreenId, const QString& localId,
                                                  const QStringList& cardIds) const {
  std::vector<std::string> ids;
  for (const QString& id : cardIds) ids.push_back(id.toStdString());
  const auto local = localId.isEmpty() ? std::nullopt : std::optional(localId.toStdString());
  // No second card comes back as an empty string, which QML can test without a null check.
  return QString::fromStdString(call::fullscreenSecondaryId(fullscreenId.toStdString(), local, ids).value_or(""));
}

}  // namespace korvella::call
