/*
 * Models a channel list as a run of extents and finds by addition which unread rows lie above or
 * below the visible part, and where to scroll to reach them. buildChannelUnreadEntries lists rows
 * and gaps in display order; UnreadEdgeIndex turns that list into start and end positions for the
 * unread ids, and targets() compares these with the scroll window. calculatedUnreadItemOffset
 * walks the same list to get a scroll offset. The fixedExtent functions do both jobs by division
 * for lists whose items share one height. Entries must match what is really shown, since an error
 * in one extent shifts each later row.
 */
#include "app/pages/home/components/src/channel_unread_layout.h"

#include <algorithm>
#include <cmath>

namespace korvella::home {

using models::ChannelType;

// A voice row is taller only while in a call that has attendees, to 56 on desktop and 64
// elsewhere; an in-call row with 0 attendees stays at 40.
double channelItemExtent(const ChannelExtentFacts& f) {
  if (f.type == ChannelType::category) return f.desktop ? 32 : 36;
  if (f.type != ChannelType::voice) return 40;
  if (f.inCall && f.attendees > 0) return f.desktop ? 56 : 64;
  return 40;
}

std::vector<ChannelUnreadEntry> buildChannelUnreadEntries(
    const std::vector<models::ChannelPtr>& rows, const models::ChannelPtr& circle, const models::ChannelPtr& event,
    bool hasExposedEvents, const std::vector<models::ChannelPtr>& favorites,
    const std::function<double(const models::ChannelStruct&)>& extentOf, const ChannelUnreadLayout& l) {
  std::vector<ChannelUnreadEntry> out;
  // Upper bound: each row or favourite brings at most one gap, and the 6 covers two headers, the
  // leading gap, the favourites' title and bottom gaps, and the trailing gap.
  out.reserve(rows.size() * 2 + favorites.size() * 2 + 6);
  const auto gap = [&](double extent) { out.push_back({std::nullopt, extent}); };
  if (circle) out.push_back({circle->channelId, l.headerExtent});
  if (event) out.push_back({event->channelId, hasExposedEvents ? l.expandedEventHeaderExtent : l.headerExtent});
  if (l.extraLeadingExtent > 0) gap(l.extraLeadingExtent);
  if (!favorites.empty()) {
    gap(l.favoritesHeaderExtent);
    for (std::size_t i = 0; i < favorites.size(); ++i) {
      if (i > 0) gap(l.favoriteGap);
      out.push_back({favorites[i]->channelId, extentOf(*favorites[i])});
    }
    // The gap under the favourites separates them from the rows, so it is left out when no rows
    // follow.
    if (!rows.empty()) gap(l.favoritesBottomExtent);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Gaps go between rows, not before the first. With the desktop layout, a circle header and two
    // 40 high channels give 40, 9, 40, 4, 40, 8, so the second channel spans 93 to 133.
    if (i > 0) gap(l.channelGap);
    out.push_back({rows[i]->channelId, extentOf(*rows[i])});
  }
  gap(l.trailingExtent);
  return out;
}

std::vector<ChannelUnreadEntry> withLeadingExtent(std::vector<ChannelUnreadEntry> entries, double leadingExtent) {
  if (leadingExtent > 0) entries.insert(entries.begin(), {std::nullopt, leadingExtent});
  return entries;
}

namespace {

constexpr double kVisibleSlack = 8;

}  // namespace

UnreadEdgeIndex::UnreadEdgeIndex(const std::vector<ChannelUnreadEntry>& entries, const std::vector<std::string>& ids,
                                 double leadingExtent) {
  if (ids.empty()) return;
  // Added up in the order withLeadingExtent's list would be, so that the targets match to the last bit.
  double total = leadingExtent > 0 ? leadingExtent : 0;
  for (const auto& e : entries) {
    const double start = total;
    total += e.extent;
    // Every entry adds to the total, but only rows whose id is wanted are kept. They stay in list
    // order whatever the order of ids, and targets() relies on that.
    if (e.id && std::find(ids.begin(), ids.end(), *e.id) != ids.end()) rows_.push_back({start, total, *e.id});
  }
}

// Starts and ends only grow, so the rows before the first shown one form a prefix (their end is at most 8 below
// the visible top) and the rows after the last shown one a suffix (their start at most 8 above the visible
// bottom).
UnreadEdgeTargets<std::string> UnreadEdgeIndex::targets(double scrollOffset, double viewportExtent, double topInset,
                                                        double bottomInset) const {
  if (viewportExtent <= 0 || rows_.empty()) return {};
  const double top = scrollOffset + topInset;
  const double bottom = scrollOffset + viewportExtent - bottomInset;
  // Insets that use up the whole viewport leave no visible band, so there is nothing to point
  // from.
  if (!(top < bottom)) return {};
  const std::string* above = nullptr;
  const std::string* below = nullptr;
  // above is overwritten until the last row before the band, while below stops at the first row
  // after it, so both are the nearest ones. With a band from 100 to 500, a row ending at 108 is
  // above and one ending at 109 is visible; a row starting at 492 is below and one starting at 491
  // is visible.
  for (const auto& r : rows_) {
    const bool beforeShown = r.end <= top + kVisibleSlack;
    const bool afterShown = r.start >= bottom - kVisibleSlack;
    if (beforeShown) above = &r.id;
    if (afterShown) {
      below = &r.id;
      break;
    }
  }
  UnreadEdgeTargets<std::string> t;
  if (above) t.above = *above;
  if (below) t.below = *below;
  return t;
}

UnreadEdgeTargets<std::string> calculatedUnreadEdgeTargets(const std::vector<ChannelUnreadEntry>& entries,
                                                           const std::vector<std::string>& ids, double scrollOffset,
                                                           double viewportExtent, double topInset, double bottomInset) {
  if (viewportExtent <= 0 || entries.empty() || ids.empty()) return {};
  return UnreadEdgeIndex(entries, ids).targets(scrollOffset, viewportExtent, topInset, bottomInset);
}

// Going up puts the row's start just under the top inset, going down puts its end just above the
// bottom inset. For a row from 93 to 133, a viewport of 100 and a bottom inset of 10, down gives
// 133 - 100 + 10 = 43. The result is not clamped to the scroll range, and an id listed twice
// resolves to its first entry.
std::optional<double> calculatedUnreadItemOffset(const std::vector<ChannelUnreadEntry>& entries, const std::string& id,
                                                 UnreadEdgeDirection direction, double viewportExtent, double topInset,
                                                 double bottomInset) {
  double total = 0;
  for (const auto& e : entries) {
    const double start = total;
    total += e.extent;
    if (e.id && *e.id == id)
      return direction == UnreadEdgeDirection::up ? start - topInset : total - viewportExtent + bottomInset;
  }
  return std::nullopt;
}

UnreadEdgeTargets<int> fixedExtentUnreadEdgeTargets(const std::vector<int>& indexes, double itemExtent,
                                                    double scrollOffset, double leadingExtent, double viewportExtent) {
  if (viewportExtent <= 0 || itemExtent <= 0) return {};
  // Here a partly shown item counts as visible, without the slack of 8 used above. With items of
  // 50, a leading extent of 20, offset 130 and viewport 200, the range is floor(2.2) = 2 up to,
  // not including, ceil(6.2) = 7.
  const double firstVisible = std::floor((scrollOffset - leadingExtent) / itemExtent);
  const double endVisible = std::ceil((scrollOffset + viewportExtent - leadingExtent) / itemExtent);
  UnreadEdgeTargets<int> t;
  for (int i : indexes) {
    // The indexes may come in any order: the largest one before the range and the smallest one
    // after it win.
    if (i < firstVisible && (!t.above || i > *t.above)) t.above = i;
    if (i >= endVisible && (!t.below || i < *t.below)) t.below = i;
  }
  return t;
}

double fixedExtentUnreadItemOffset(int index, UnreadEdgeDirection direction, double itemExtent, double leadingExtent,
                                   double viewportExtent) {
  const double start = index * itemExtent + leadingExtent;
  // Up leaves the leading extent free above the item. Index 7 with items of 50, a leading extent
  // of 20 and a viewport of 200 starts at 370, so up gives 350 and down gives 220.
  return direction == UnreadEdgeDirection::up ? start - leadingExtent : start + itemExtent - viewportExtent;
}

}  // namespace korvella::home
