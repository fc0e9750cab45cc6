#include "app/pages/home/components/src/channel_unread_layout.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace korvella::home {

using models::ChannelType;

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
    if (!rows.empty()) gap(l.favoritesBottomExtent);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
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

struct Positioned {
  double start;
  double end;
  const std::string* id;
};

std::vector<Positioned> positionedUnreadItems(const std::vector<ChannelUnreadEntry>& entries) {
  std::vector<Positioned> out;
  double total = 0;
  for (const auto& e : entries) {
    if (e.id) out.push_back({total, total + e.extent, &*e.id});
    total += e.extent;
  }
  return out;
}

constexpr double kVisibleSlack = 8;

}  // namespace

UnreadEdgeTargets<std::string> calculatedUnreadEdgeTargets(const std::vector<ChannelUnreadEntry>& entries,
                                                           const std::vector<std::string>& ids, double scrollOffset,
                                                           double viewportExtent, double topInset,
                                                           double bottomInset) {
  if (viewportExtent <= 0 || entries.empty() || ids.empty()) return {};
  const double top = scrollOffset + topInset;
  const double bottom = scrollOffset + viewportExtent - bottomInset;
  if (!(top < bottom)) return {};
  const std::unordered_set<std::string> wanted(ids.begin(), ids.end());
  const auto items = positionedUnreadItems(entries);
  const int n = int(items.size());
  int firstShown = n;
  for (int i = 0; i < n; ++i) {
    if (items[std::size_t(i)].end > top + kVisibleSlack) {
      firstShown = i;
      break;
    }
  }
  int lastShown = -1;
  for (int i = n - 1; i >= 0; --i) {
    if (items[std::size_t(i)].start < bottom - kVisibleSlack) {
      lastShown = i;
      break;
    }
  }
  UnreadEdgeTargets<std::string> t;
  for (int i = firstShown - 1; i >= 0; --i) {
    if (wanted.count(*items[std::size_t(i)].id)) {
      t.above = *items[std::size_t(i)].id;
      break;
    }
  }
  for (int i = lastShown + 1; i < n; ++i) {
    if (wanted.count(*items[std::size_t(i)].id)) {
      t.below = *items[std::size_t(i)].id;
      break;
    }
  }
  return t;
}

std::optional<double> calculatedUnreadItemOffset(const std::vector<ChannelUnreadEntry>& entries,
                                                 const std::string& id, UnreadEdgeDirection direction,
                                                 double viewportExtent, double topInset, double bottomInset) {
  for (const auto& item : positionedUnreadItems(entries)) {
    if (*item.id != id) continue;
    return direction == UnreadEdgeDirection::up ? item.start - topInset : item.end - viewportExtent + bottomInset;
  }
  return std::nullopt;
}

UnreadEdgeTargets<int> fixedExtentUnreadEdgeTargets(const std::vector<int>& indexes, double itemExtent,
                                                    double scrollOffset, double leadingExtent, double viewportExtent) {
  if (viewportExtent <= 0 || itemExtent <= 0) return {};
  const double firstVisible = std::floor((scrollOffset - leadingExtent) / itemExtent);
  const double endVisible = std::ceil((scrollOffset + viewportExtent - leadingExtent) / itemExtent);
  UnreadEdgeTargets<int> t;
  for (int i : indexes) {
    if (i < firstVisible && (!t.above || i > *t.above)) t.above = i;
    if (i >= endVisible && (!t.below || i < *t.below)) t.below = i;
  }
  return t;
}

double fixedExtentUnreadItemOffset(int index, UnreadEdgeDirection direction, double itemExtent, double leadingExtent,
                                   double viewportExtent) {
  const double start = index * itemExtent + leadingExtent;
  return direction == UnreadEdgeDirection::up ? start - leadingExtent : start + itemExtent - viewportExtent;
}

}  // namespace korvella::home
