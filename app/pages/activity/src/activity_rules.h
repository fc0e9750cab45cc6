// What the activity screens say about an activity and what their controls do: the status line and its colour,
// the target's name and how a tap on it opens it, and the card's one action button. Plain functions over the
// activity record, "now" and the viewer, so the screens and their tests share one table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include "data_access_layer/src/models/content/activity.h"

namespace korvella::activity {

using models::ActivityModel;
using models::ActivityTabType;

struct ActivityStatusPresentation {
  QString text;
  QString color;  // a colour token of the theme
  bool operator==(const ActivityStatusPresentation&) const = default;
};

// "now" is the service-aligned clock. `showEndTime` false (the detail body) always says "Ended" for an ended one.
ActivityStatusPresentation buildActivityStatusPresentation(const ActivityModel& activity, const QDateTime& now,
                                                           bool showEndTime = true);

// The duration in words, the parts glued together ("1 day2 hours5 minutes"); at least "1 minute".
QString formatActivityDuration(int64_t milliseconds);

// The channel's name for a channel activity whose channel is known and named, else the stored target.
using ChannelNameLookup = std::function<std::optional<std::string>(const std::string& channelId)>;
QString activityTargetName(const ActivityModel& activity, const ChannelNameLookup& channelName);
// The lookup of the channels the client holds (none before a container is set up).
std::optional<std::string> knownChannelName(const std::string& channelId);

// What a tap on the target does.
struct TargetTap {
  enum Kind { none, openChannel, openLink, showAddress } kind = none;
  QString value;  // the channel id, the address to launch, or the offline address
  bool operator==(const TargetTap&) const = default;
};
TargetTap activityTargetTap(const ActivityModel& activity, const QString& targetName);

// "channel", "offline" or "link": how the screens name where an activity happens.
QString activityTypeName(models::ActivityType type);

// A link as the browser takes it: "https://" in front unless it starts with "http://" or "https://".
QString activityLinkAddress(const QString& link);

// The card's footer button.
enum class CardButton { none, view, join, subscribed, subscribe, setFeatured, unfeature };
struct CardViewer {
  std::string userId;
  bool canManage = false;  // holds manageEvents in the activity's channel
};
CardButton activityCardButton(const ActivityModel& activity, const CardViewer& viewer, ActivityTabType listType,
                              bool batchMode);
// The button's catalogue text; empty for none.
QString activityCardButtonText(CardButton button);

// History cards are not opened by a tap on the card.
inline bool activityCardOpens(ActivityTabType listType) { return listType != ActivityTabType::history; }
// The desktop card shows the status header on the recent list only; the others show an ended one's status under
// the target instead.
inline bool activityCardShowsHeader(bool desktop, ActivityTabType listType) {
  return !desktop || listType == ActivityTabType::recent;
}

// The detail's time line: "TBD" without either time, else both sides (ymdhm, or "TBD" for a missing one) joined
// by " - ".
QString activityTimeText(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end);

// The detail's bottom bar: none for an ended activity (a preview always has one).
enum class DetailBar { none, notStartedYet, join, subscribed, subscribe, closePreview };
DetailBar activityDetailBar(const ActivityModel& activity, const std::string& viewerId, bool isPreview);
QString activityDetailBarText(DetailBar bar);

// The detail's management menu, in its order: the pin entry for a manager ("Favorite", or "Unfavorite" when
// pinned), then for the owner or a manager "Edit again", "End Activity" (not once ended) and "Delete".
enum class MenuEntry { favorite, unfavorite, editAgain, end, remove };
std::vector<MenuEntry> activityMenuEntries(const ActivityModel& activity, const std::string& viewerId,
                                           bool canManage);
QString activityMenuEntryText(MenuEntry entry);
int activityMenuEntryGlyph(MenuEntry entry);
// The menu button shows the more glyph for the owner or a manager, else the share glyph.
inline bool activityMenuIsMore(const ActivityModel& activity, const std::string& viewerId, bool canManage) {
  return canManage || (!viewerId.empty() && activity.userId == viewerId);
}

// The list page's first tab: below 0 counts as 0, above 1 as 1.
inline int activityTabIndex(int initialIndex) { return initialIndex < 0 ? 0 : initialIndex > 1 ? 1 : initialIndex; }

}  // namespace korvella::activity
