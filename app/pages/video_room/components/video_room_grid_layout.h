// Where the cards of a call sit: the desktop rule (16:9 cards, 12 apart, cards per row by the shape of the
// area, a short last row centred), the phone rule (4:3 wide cards and square pairs, the group centred
// vertically), which cards are big, and the small geometry of the single big view. Pure functions, so the
// grids and the preview card lay out alike and the rules are tested apart from any screen.
// Rectangles are relative to the padded area.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QMarginsF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include "app/routes/src/route_behaviours.h"
#include "business_layer/src/providers/call/video_cards.h"

namespace korvella::call {

enum class DesktopRatioType { verticalMore, vertical, normal, horizontal };
DesktopRatioType desktopRatioTypeOf(QSizeF area);

struct DesktopVideoRoomGridLayout {
  static int getRowCount(DesktopRatioType type, int count);
  static QRectF cardLayout(QSizeF area, int count, int index);
};

struct MobileVideoRoomGridLayout {
  // Without shared screens.
  static QRectF cardLayout(QSizeF area, int count, int index);
  // With at least one shared screen: the first `bigCount` cards wide, the rest squares in pairs.
  static std::vector<QRectF> cardLayouts(QSizeF area, const std::vector<bl::SortableVideoCard>& cards, int bigCount);
  // The grid's layout function: the group shifted down to sit in the middle when shorter than the area.
  static QRectF centerCardLayout(QSizeF area, const std::vector<bl::SortableVideoCard>& cards, int index,
                                 int bigCount);
};

// The card list as the grids show it: shared screens first, each group in its own order.
struct PartitionedVideoCards {
  std::vector<bl::SortableVideoCard> cards;
  int contentCount = 0;
  int activeContentCount = 0;  // shared screens the user has not paused
  int bigCount = 0;
};
PartitionedVideoCards partitionVideoCards(const std::vector<bl::SortableVideoCard>& cards);
int videoCardBigCount(int contentCount, int activeContentCount, int count);
bool isBigVideoCard(const PartitionedVideoCards& grid, int index);

// 24 at the sides; 88 above and below, or 24 below when the invite bar sits under one or two cards.
QMarginsF desktopGridPadding(bool hasInvite, int count);
bool desktopGridShowsInviteBar(bool hasInvite, int count);
// A click on a desktop card opens it big only when there is another card to go back to.
bool desktopCardOpensBigView(int count);

// Half-screen never set: on for group and direct-message calls, off for channel calls.
bool effectiveHalfScreen(std::optional<bool> halfScreen, routes::VideoRoomSceneKind kind);
bool singleBigViewShowsStrip(bool showMembers, bool windowFullScreen, bool halfScreen);
// The small camera of oneself floats only while the strip is hidden, someone else is big and the camera is on.
bool singleBigViewShowsPictureInPicture(bool stripShows, int count, bool myCameraOn,
                                        const std::optional<std::string>& localId, const std::string& bigId);
// A fifth of the view's width, at most 320, 16:9.
QSizeF pictureInPictureSize(double viewWidth);
// One arrow press moves the strip 200, never past its ends.
double stripScrollTarget(double offset, bool forward, double maxExtent);
// Tapping the big card (or its copy in the strip) leaves the big view; any other card becomes big.
enum class BigViewTap { exitFullscreen, switchFullscreen };
BigViewTap bigViewTapAction(const std::string& tileId, const std::string& fullscreenId);

// "Show all attendees": the media flags with the bit that hides participants without video cleared (14 when the
// preferences are not loaded).
std::int64_t mediaFlagsShowingAllAttendees(std::optional<std::int64_t> flags);

// The desktop big view's member button: shown with a card big, and not in half-screen unless the window is
// full screen (half-screen never set: off for channel calls, on for others).
bool showMemberButtonVisible(bool hasFullscreen, bool windowFullScreen, std::optional<bool> halfScreen,
                             routes::VideoRoomSceneKind kind);

// The phone's invite strip shows while the caller is alone; its text by the kind of conversation.
inline bool mobileInviteBarShown(int participantCount) { return participantCount < 2; }

// A phone tile's full-screen button: a shared screen, or a camera while more than one picture is in the call;
// never one's own share. `videoSources` counts the shares and cameras on.
bool fullscreenTagButtonShown(bool isContentShare, bool cameraOn, int videoSources, bool ownShare);
// The phone's full-screen card shows a small second card: oneself while someone else is big, else the first
// other card; none with nobody else.
std::optional<std::string> fullscreenSecondaryId(const std::string& fullscreenId,
                                                 const std::optional<std::string>& localId,
                                                 const std::vector<std::string>& cardIds);

}  // namespace korvella::call
