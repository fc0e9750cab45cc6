// What a video frame draws, decided apart from the frame: whether the picture shows, the pause and ringing
// marks, the status icons and the nickname, and how the picture fits.
#pragma once

#include <optional>
#include <string>

namespace korvella::call {

enum class VideoFrameMode { standard, mini };
enum class VideoTileFit { cover, contain };

struct VideoFrameInputs {
  VideoFrameMode mode = VideoFrameMode::standard;
  bool isBig = false;
  bool hideVideo = false;            // the caller suppresses the picture
  bool renderingHidden = false;      // the call hides every picture
  std::optional<std::string> fullscreenId;
  std::string id;
  bool isContentShare = false;
  bool paused = false;
  bool cameraOn = false;
};
// The big copy of this card is on screen elsewhere: the grid's copy shows a scrim instead.
bool videoFrameShownFullscreenElsewhere(const VideoFrameInputs& in);
bool videoFrameShowsVideo(const VideoFrameInputs& in);
bool videoFrameShowsPauseButton(const VideoFrameInputs& in);
// The glyph of the scrim over a card shown big elsewhere.
int videoFrameElsewhereIcon(bool isContentShare, bool cameraOn);

// A callee who never joined rings; once joined and gone, not again.
bool videoFrameShowsRinging(bool hasAttendee, bool isSelf, bool everHadAttendee);
// Desktop content shares keep their whole picture; everything else fills the frame.
VideoTileFit videoFrameContentFit(bool isContentShare, bool desktop);

int videoFrameStatusIcon(bool isContentShare, bool mute, bool microphoneOn);
// A device is shown for others only, and not on the big frame of a shared screen.
bool videoFrameShowsDeviceIcon(bool hasClientType, bool isBig, bool isContentShare, bool isLocalUser);
// On the desktop the name needs a bar wider than 180 and the call's controls shown (or always-show).
bool desktopStatusShowsNickname(bool wideEnough, bool alwaysShowNickname, bool hudVisible);

}  // namespace korvella::call
