/*
 * Computes card rectangles for the desktop and mobile call grids, and the rules for the big view
 * around them. partitionVideoCards puts content shares first and counts the big cards; the mobile
 * cardLayouts relies on that order, because it makes the first bigCount cards full width and the
 * rest squares. centerCardLayout then shifts the finished layout down when it is shorter than the
 * area. Nothing is stored between calls, so the same inputs give the same rectangles.
 */
#include "app/pages/video_room/components/video_room_grid_layout.h"

#include <algorithm>
#include <cmath>

#include "video_room/src/domain/call_session.h"

namespace korvella::call {
namespace {

constexpr double kDesktopGap = 12;
constexpr double kWide = 16.0 / 9.0;
constexpr double kMobileRowGap = 16;
constexpr double kMobileColumnGap = 13;

struct MobileMetrics {
  double width;
  double square;  // side of a square card, two to a row
  double wide;    // height of a full-width 4:3 card
};
MobileMetrics mobileMetrics(QSizeF area) {
  const double w = area.width();
  // A width of 373 gives squares of (373 - 13) / 2 = 180 and wide cards 279.75 high.
  return {w, (w - kMobileColumnGap) / 2, w / (4.0 / 3.0)};
}

// Square j of `squares` below the wide cards, whose bottom is at `top`; a last square alone in its row is centred.
QRectF mobileSquare(const MobileMetrics& m, double top, int j, int squares) {
  double left = j % 2 == 0 ? 0 : m.square + kMobileColumnGap;
  // An even j in last place has no neighbour. With three squares at width 373, j = 2 sits at (373
  // - 180) / 2 = 96.5.
  if (j == squares - 1 && j % 2 == 0) left = (m.width - m.square) / 2;
  const double y = top + (j / 2) * (m.square + kMobileRowGap);
  return QRectF(left, y, m.square, m.square);
}

bool hasContentShare(const std::vector<bl::SortableVideoCard>& cards) {
  return std::any_of(cards.begin(), cards.end(),
                     [](const bl::SortableVideoCard& c) { return video_room::isContentAttendeeId(c.id); });
}

}  // namespace

DesktopRatioType desktopRatioTypeOf(QSizeF area) {
  // Guards the division below against an area that has no height yet.
  if (area.height() <= 0) return DesktopRatioType::horizontal;
  const double ratio = area.width() / area.height();
  if (ratio <= 1.0 / 3.0) return DesktopRatioType::verticalMore;
  if (ratio <= 2.0 / 3.0) return DesktopRatioType::vertical;
  if (ratio < 2.0) return DesktopRatioType::normal;
  return DesktopRatioType::horizontal;
}

// The result is the number of cards side by side, which cardLayout uses as its column count. Five
// cards in a normal area give 3, so they fill a row of three and a row of two; up to four cards in
// a horizontal area share one row.
int DesktopVideoRoomGridLayout::getRowCount(DesktopRatioType type, int count) {
  if (count <= 1) return 1;
  switch (type) {
    case DesktopRatioType::verticalMore: return 1;
    case DesktopRatioType::vertical: return 2;
    case DesktopRatioType::horizontal:
      if (count <= 4) return count;
      if (count <= 8) return 4;
      return 5;
    case DesktopRatioType::normal:
      break;
  }
  if (count <= 4) return 2;
  if (count <= 9) return 3;
  if (count <= 16) return 4;
  return 5;
}

QRectF DesktopVideoRoomGridLayout::cardLayout(QSizeF area, int count, int index) {
  if (count <= 0) return {};
  const double width = area.width();
  const double height = area.height();
  const int k = getRowCount(desktopRatioTypeOf(area), count);
  // Five cards in 1280 x 800 (ratio 1.6, so k = 3) are (1280 - 24) / 3 = 418.67 wide and 235.5
  // high.
  double w = (width - (k - 1) * kDesktopGap) / k;
  double c = w / kWide;
  // A card taller than the area is shrunk to fit and keeps 16:9: one card in 1280 x 300 would be
  // 720 high, so it becomes 533.33 x 300. The test is per card, not for the rows together.
  if (c >= height) {
    c = height;
    w = height * kWide;
  }
  if (count == 1) return QRectF((width - w) / 2, 0, w, c);

  const int rows = (count + k - 1) / k;
  const int row = index / k;
  const int column = index % k;
  double offset = 0;
  // Only the last row is centred. In the five-card example it holds two cards, 849.33 wide with
  // their gap, so it starts at 215.33.
  if (row == rows - 1) {
    if (rows == 1) {
      const double total = count * w + (count - 1) * kDesktopGap;
      if (total < width) offset = (width - total) / 2;
    } else if (const int rest = count % k; k >= 2 && rest >= 1) {
      offset = (width - (rest * w + (rest - 1) * kDesktopGap)) / 2;
    }
  }
  return QRectF(column * (w + kDesktopGap) + offset, row * (c + kDesktopGap), w, c);
}

QRectF MobileVideoRoomGridLayout::cardLayout(QSizeF area, int count, int index) {
  const MobileMetrics m = mobileMetrics(area);
  // One or two cards are stacked at full width, three are a wide card over two squares, and from
  // four on they are all squares.
  if (count <= 2) return QRectF(0, index * (m.wide + kMobileRowGap), m.width, m.wide);
  if (count == 3) {
    if (index == 0) return QRectF(0, 0, m.width, m.wide);
    return mobileSquare(m, m.wide + kMobileRowGap, index - 1, 2);
  }
  return mobileSquare(m, 0, index, count);
}

std::vector<QRectF> MobileVideoRoomGridLayout::cardLayouts(QSizeF area, const std::vector<bl::SortableVideoCard>& cards,
                                                           int bigCount) {
  const MobileMetrics m = mobileMetrics(area);
  const int count = static_cast<int>(cards.size());
  std::vector<QRectF> out;
  out.reserve(cards.size());
  double y = 0;
  for (int i = 0; i < count; ++i) {
    if (i < bigCount) {
      out.emplace_back(0, y, m.width, m.wide);
      y += m.wide + kMobileRowGap;
    } else {
      // Squares are numbered from zero after the big cards, and y already includes the gap below
      // the last of them.
      out.push_back(mobileSquare(m, y, i - bigCount, count - bigCount));
    }
  }
  return out;
}

QRectF MobileVideoRoomGridLayout::centerCardLayout(QSizeF area, const std::vector<bl::SortableVideoCard>& cards,
                                                   int index, int bigCount) {
  if (cards.empty()) return {};
  std::vector<QRectF> all;
  // Only a grid with a content share uses bigCount; otherwise the card count alone decides the
  // shapes.
  if (hasContentShare(cards)) {
    all = cardLayouts(area, cards, bigCount);
  } else {
    const int count = static_cast<int>(cards.size());
    for (int i = 0; i < count; ++i) all.push_back(cardLayout(area, count, i));
  }
  // at() throws for an index outside the cards.
  QRectF rect = all.at(static_cast<std::size_t>(index));
  // Cards run from top to bottom, so the last one marks the layout's end. A layout taller than the
  // area is not moved.
  const double bottom = all.back().bottom();
  if (bottom < area.height()) rect.translate(0, (area.height() - bottom) / 2);
  return rect;
}

int videoCardBigCount(int contentCount, int activeContentCount, int count) {
  int big = 2;
  if (contentCount == 1) big = count <= 2 ? 2 : 1;
  else if (contentCount >= 2) big = activeContentCount <= 1 ? 2 : activeContentCount;
  // Never more big cards than cards: a lone participant gives 1, not 2. Three shares, all
  // unpaused, among five cards give 3.
  return std::clamp(big, 0, std::max(count, 0));
}

PartitionedVideoCards partitionVideoCards(const std::vector<bl::SortableVideoCard>& cards) {
  PartitionedVideoCards out;
  out.cards.reserve(cards.size());
  for (const auto& card : cards) {
    if (!video_room::isContentAttendeeId(card.id)) continue;
    out.cards.push_back(card);
    ++out.contentCount;
    if (!card.paused) ++out.activeContentCount;
  }
  // The second pass appends the participants, so both groups keep their incoming order.
  for (const auto& card : cards)
    if (!video_room::isContentAttendeeId(card.id)) out.cards.push_back(card);
  out.bigCount = videoCardBigCount(out.contentCount, out.activeContentCount, static_cast<int>(out.cards.size()));
  return out;
}

bool isBigVideoCard(const PartitionedVideoCards& grid, int index) {
  const int count = static_cast<int>(grid.cards.size());
  if (index < 0 || index >= count) return false;
  if (video_room::isContentAttendeeId(grid.cards[static_cast<std::size_t>(index)].id)) return true;
  // With one share and one participant bigCount is 2, so the participant beside the share is big
  // too.
  if (grid.contentCount > 0 && grid.activeContentCount <= 1 && index < grid.bigCount) return true;
  // With no unpaused share this matches the full-width cards of the mobile cardLayout: up to two
  // cards, or the first of three.
  return grid.activeContentCount == 0 && (count < 3 || (count == 3 && index == 0));
}

bool desktopGridShowsInviteBar(bool hasInvite, int count) { return hasInvite && count <= 2; }

QMarginsF desktopGridPadding(bool hasInvite, int count) {
  // The margins run left, top, right, bottom, so the invite bar cuts the bottom one from 88 to 24.
  return desktopGridShowsInviteBar(hasInvite, count) ? QMarginsF(24, 88, 24, 24) : QMarginsF(24, 88, 24, 88);
}

bool desktopCardOpensBigView(int count) { return count > 1; }

bool effectiveHalfScreen(std::optional<bool> halfScreen, routes::VideoRoomSceneKind kind) {
  // An explicit choice wins; until there is one, every scene kind but a channel counts as half
  // screen.
  return halfScreen.value_or(kind != routes::VideoRoomSceneKind::channel);
}

bool singleBigViewShowsStrip(bool showMembers, bool windowFullScreen, bool halfScreen) {
  return showMembers && (windowFullScreen || !halfScreen);
}

bool singleBigViewShowsPictureInPicture(bool stripShows, int count, bool myCameraOn,
                                        const std::optional<std::string>& localId, const std::string& bigId) {
  return !stripShows && count > 1 && myCameraOn && localId && *localId != bigId;
}

QSizeF pictureInPictureSize(double viewWidth) {
  // A fifth of the view up to 320: a view 1280 wide gives 256 x 144, and from 1600 on it stays 320
  // x 180.
  const double w = std::min(viewWidth * 0.2, 320.0);
  return {w, w / kWide};
}

double stripScrollTarget(double offset, bool forward, double maxExtent) {
  // A negative extent is raised to 0, because std::clamp needs its upper bound no lower than its
  // lower one.
  return std::clamp(offset + (forward ? 200.0 : -200.0), 0.0, std::max(maxExtent, 0.0));
}

BigViewTap bigViewTapAction(const std::string& tileId, const std::string& fullscreenId) {
  return tileId == fullscreenId ? BigViewTap::exitFullscreen : BigViewTap::switchFullscreen;
}

// Clears the lowest bit and keeps the others, so 15 becomes 14. Unset flags count as 14, where
// that bit is already clear.
std::int64_t mediaFlagsShowingAllAttendees(std::optional<std::int64_t> flags) { return flags.value_or(14) & ~std::int64_t{1}; }

bool showMemberButtonVisible(bool hasFullscreen, bool windowFullScreen, std::optional<bool> halfScreen,
                             routes::VideoRoomSceneKind kind) {
  if (!hasFullscreen) return false;
  return windowFullScreen || !effectiveHalfScreen(halfScreen, kind);
}

bool fullscreenTagButtonShown(bool isContentShare, bool cameraOn, int videoSources, bool ownShare) {
  // A camera needs a second video source to be worth enlarging, a content share does not; one's
  // own share never gets the button.
  return (isContentShare || (cameraOn && videoSources > 1)) && !ownShare;
}

std::optional<std::string> fullscreenSecondaryId(const std::string& fullscreenId,
                                                 const std::optional<std::string>& localId,
                                                 const std::vector<std::string>& cardIds) {
  // The local participant comes first, without a check that cardIds holds it; next is the first
  // card that is not the fullscreen one.
  if (localId && *localId != fullscreenId) return localId;
  for (const std::string& id : cardIds)
    if (id != fullscreenId) return id;
  return std::nullopt;
}

}  // namespace korvella::call
