// Extents of the channel list pane's rows and gaps, and the unread edge indicators ("@NEW", "NEW") that point
// at rows with unread mentions outside the visible part of a list. The targets come from adding extents, so
// no off-screen row is ever laid out to find them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/channel.h"

namespace korvella::home {

struct ChannelUnreadLayout {
  double headerExtent = 0;
  double expandedEventHeaderExtent = 0;
  double favoritesHeaderExtent = 0;
  double favoriteGap = 0;
  double favoritesBottomExtent = 0;
  double channelGap = 0;
  double trailingExtent = 0;
  double extraLeadingExtent = 0;
  double leadingPadding = 0;

  // Half the width is the expanded banner's height.
  double calculateLeadingExtent(double measuredExtent, double maxWidth) const {
    return maxWidth / 2 + leadingPadding + measuredExtent;
  }
};

inline constexpr ChannelUnreadLayout kDesktopChannelUnreadLayout{40, 56, 36, 4, 9, 4, 8, 9, 8};
inline constexpr ChannelUnreadLayout kMobileChannelUnreadLayout{44, 68, 40, 4, 8, 2, 8, 0, 0};

template <typename T>
struct UnreadListEntry {
  std::optional<T> id;  // none for a gap
  double extent = 0;
  bool operator==(const UnreadListEntry&) const = default;
};
using ChannelUnreadEntry = UnreadListEntry<std::string>;

template <typename T>
struct UnreadEdgeTargets {
  std::optional<T> above;
  std::optional<T> below;
  bool operator==(const UnreadEdgeTargets&) const = default;
};

enum class UnreadEdgeDirection { up, down };
enum class UnreadEdgeDisplayPolicy { both, preferAbove };

// What the height of a row depends on.
struct ChannelExtentFacts {
  models::ChannelType type = models::ChannelType::text;
  bool inCall = false;
  int attendees = 0;
  bool desktop = true;
};
double channelItemExtent(const ChannelExtentFacts& facts);

std::vector<ChannelUnreadEntry> buildChannelUnreadEntries(
    const std::vector<models::ChannelPtr>& rows, const models::ChannelPtr& circle, const models::ChannelPtr& event,
    bool hasExposedEvents, const std::vector<models::ChannelPtr>& favorites,
    const std::function<double(const models::ChannelStruct&)>& extentOf, const ChannelUnreadLayout& layout);

// The stored entries with one leading gap in front when it is above 0.
std::vector<ChannelUnreadEntry> withLeadingExtent(std::vector<ChannelUnreadEntry> entries, double leadingExtent);

// A row counts as visible only when more than 8 of it show.
UnreadEdgeTargets<std::string> calculatedUnreadEdgeTargets(const std::vector<ChannelUnreadEntry>& entries,
                                                           const std::vector<std::string>& ids, double scrollOffset,
                                                           double viewportExtent, double topInset, double bottomInset);
// The rows of `ids` among the entries with their extents added up, built when the list or its leading gap
// changes, so that a scroll step looks at those rows alone.
class UnreadEdgeIndex {
 public:
  UnreadEdgeIndex() = default;
  // `leadingExtent` as withLeadingExtent puts it in front.
  UnreadEdgeIndex(const std::vector<ChannelUnreadEntry>& entries, const std::vector<std::string>& ids,
                  double leadingExtent = 0);
  // The same as calculatedUnreadEdgeTargets over the entries with the leading gap in front.
  UnreadEdgeTargets<std::string> targets(double scrollOffset, double viewportExtent, double topInset,
                                         double bottomInset) const;

 private:
  struct Row {
    double start = 0;
    double end = 0;
    std::string id;
  };
  std::vector<Row> rows_;
};

std::optional<double> calculatedUnreadItemOffset(const std::vector<ChannelUnreadEntry>& entries, const std::string& id,
                                                 UnreadEdgeDirection direction, double viewportExtent, double topInset,
                                                 double bottomInset);

UnreadEdgeTargets<int> fixedExtentUnreadEdgeTargets(const std::vector<int>& indexes, double itemExtent,
                                                    double scrollOffset, double leadingExtent, double viewportExtent);
double fixedExtentUnreadItemOffset(int index, UnreadEdgeDirection direction, double itemExtent, double leadingExtent,
                                   double viewportExtent);

template <typename T>
UnreadEdgeTargets<T> applyUnreadEdgeDisplayPolicy(UnreadEdgeTargets<T> targets, UnreadEdgeDisplayPolicy policy) {
  if (policy == UnreadEdgeDisplayPolicy::preferAbove && targets.above) targets.below.reset();
  return targets;
}

}  // namespace korvella::home
