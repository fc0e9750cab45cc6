/*
 * Pure rules that turn a frame's inputs into what it draws. videoFrameShowsVideo builds on
 * videoFrameShownFullscreenElsewhere, so a grid card gives up its picture while its big copy is
 * showing; the other rules stand alone.
 */
#include "app/pages/video_room/components/video_frame_rules.h"

namespace korvella::call {

bool videoFrameShownFullscreenElsewhere(const VideoFrameInputs& in) {
  // An unset fullscreenId equals no id, not even an empty one. Mini frames and the big copy itself
  // never count as shown elsewhere.
  return in.mode == VideoFrameMode::standard && in.fullscreenId == in.id && !in.isBig;
}

bool videoFrameShowsVideo(const VideoFrameInputs& in) {
  return !in.hideVideo && !in.renderingHidden && !videoFrameShownFullscreenElsewhere(in) && !in.paused &&
         (in.cameraOn || in.isContentShare);
}

bool videoFrameShowsPauseButton(const VideoFrameInputs& in) {
  return in.mode == VideoFrameMode::standard && !in.isBig && in.isContentShare && !in.paused;
}

int videoFrameElsewhereIcon(bool isContentShare, bool cameraOn) {
  if (isContentShare) return 0xF2B7;
  return cameraOn ? 0xF151 : 0xF27F;
}

bool videoFrameShowsRinging(bool hasAttendee, bool isSelf, bool everHadAttendee) {
  return !hasAttendee && !isSelf && !everHadAttendee;
}

VideoTileFit videoFrameContentFit(bool isContentShare, bool desktop) {
  return isContentShare && desktop ? VideoTileFit::contain : VideoTileFit::cover;
}

int videoFrameStatusIcon(bool isContentShare, bool mute, bool microphoneOn) {
  if (isContentShare) return 0xF2B7;
  // Mute wins over the microphone state, and a content share over both.
  if (mute) return 0xF28A;
  return microphoneOn ? 0xF27F : 0xF2A3;
}

bool videoFrameShowsDeviceIcon(bool hasClientType, bool isBig, bool isContentShare, bool isLocalUser) {
  return hasClientType && !(isBig && isContentShare) && !isLocalUser;
}

bool desktopStatusShowsNickname(bool wideEnough, bool alwaysShowNickname, bool hudVisible) {
  return wideEnough && (alwaysShowNickname || hudVisible);
}

}  // namespace korvella::call
