/*
 * Turns an activity record, the current time and the viewer into what the screens show. Most of it
 * works in two steps: one function picks a kind of button, bar, menu entry or tap, and another
 * turns that kind into catalogue text or a glyph. The status stored in the record picks the
 * branch; the clock only fills in the countdown. Where several conditions are tested in a row the
 * first match wins, so their order is part of the rule. Only `knownChannelName` reads the provider
 * container.
 */
#include "app/pages/activity/src/activity_rules.h"

#include "app/utils/format/date_time_formatter.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/channels.h"
#include "provider/src/provider.h"

namespace korvella::activity {

using models::ActivityStatus;
using models::ActivitySubscribeState;
using models::ActivityType;

namespace {
constexpr int64_t kMinuteMs = 60 * 1000;
constexpr int64_t kDayMs = 24 * 60 * kMinuteMs;
const QString kMiddleDot = QStringLiteral("\u00B7");
}  // namespace

QString formatActivityDuration(int64_t milliseconds) {
  // Part minutes are cut off, then raised to at least 1: 59,999 ms gives 0 and so 1, and a
  // negative duration gives 1 as well.
  const int64_t minutes = std::max<int64_t>(milliseconds / kMinuteMs, 1);
  const int days = int(minutes / 1440);
  const int hours = int(minutes % 1440 / 60);
  // A day is a whole number of hours, so the days need not be taken off first. 93,900,000 ms is
  // 1565 minutes: 1 day, 125 / 60 = 2 hours, and 1565 % 60 = 5 minutes.
  const int rest = int(minutes % 60);
  const auto& t = l10n::tr();
  // Plain digits: a long wait reads "1145 days", never with a grouping mark.
  const auto dayText = [&t](int n) {
    return n == 1 ? t.activityDurationDay() : t.activityDurationDays(QString::number(n));
  };
  const auto hourText = [&t](int n) {
    return n == 1 ? t.activityDurationHour() : t.activityDurationHours(QString::number(n));
  };
  const auto minuteText = [&t](int n) {
    return n == 1 ? t.activityDurationMinute() : t.activityDurationMinutes(QString::number(n));
  };
  // From a day up, parts that are zero are left out: 1445 minutes gives one day and 5 minutes,
  // with no hours between.
  if (days > 0) {
    QString out = dayText(days);
    if (hours > 0) out += hourText(hours);
    if (rest > 0) out += minuteText(rest);
    return out;
  }
  if (hours == 0) return minuteText(rest);
  // Below a day the minutes follow the hours even when they are 0.
  return hourText(hours) + minuteText(rest);
}

ActivityStatusPresentation buildActivityStatusPresentation(const ActivityModel& activity, const QDateTime& now,
                                                           bool showEndTime) {
  const auto& t = l10n::tr();
  switch (activity.status) {
    case ActivityStatus::ended:
      // The range needs both times; with either one missing the line falls back to the plain ended
      // text.
      if (showEndTime && activity.startTime && activity.endTime)
        return {utils::DateTimeFormatter::ymdhm(*activity.startTime) + "-" +
                    utils::DateTimeFormatter::ymdhm(*activity.endTime),
                "text03"};
      return {t.activityEnded(), "text03"};
    case ActivityStatus::ongoing: {
      // A missing end time counts as 0 left, which gives the same plain line without a countdown
      // as an end time that has passed while the record still says ongoing.
      const int64_t left = activity.endTime ? now.msecsTo(*activity.endTime) : 0;
      if (left <= 0) return {t.activityOngoing(), "primary02"};
      // Under 24 hours the rest is spelled out in hours and minutes; from 24 hours on only whole
      // days are told, rounded down, so 47 hours left reads as 1 day.
      if (left < kDayMs)
        return {t.activityOngoing() + kMiddleDot + t.activityEndsIn(formatActivityDuration(left)), "primary02"};
      return {t.activityOngoing() + kMiddleDot + t.activityDaysLeft(QString::number(left / kDayMs)), "primary02"};
    }
    case ActivityStatus::notStarted: {
      const int64_t ahead = activity.startTime ? now.msecsTo(*activity.startTime) : 0;
      // With no start time, or one already past, the line says only that the activity is waiting.
      // The status stays as stored, even when the clock has reached the start.
      if (ahead <= 0) return {t.activityWaiting(), "orangeSecondary"};
      return {t.activityWaiting() + kMiddleDot + t.activityStartsIn(formatActivityDuration(ahead)), "orangeSecondary"};
    }
  }
  return {};
}

QString activityTargetName(const ActivityModel& activity, const ChannelNameLookup& channelName) {
  // The lookup is tested as well because calling an empty `std::function` throws. An unknown
  // channel or an empty name falls through to the stored target.
  if (activity.type == ActivityType::channel && !activity.target.empty() && channelName) {
    const auto name = channelName(activity.target);
    if (name && !name->empty()) return QString::fromStdString(*name);
  }
  return QString::fromStdString(activity.target);
}

QString activityTypeName(models::ActivityType type) {
  switch (type) {
    case models::ActivityType::offline:
      return QStringLiteral("offline");
    case models::ActivityType::link:
      return QStringLiteral("link");
    case models::ActivityType::channel:
      break;
  }
  return QStringLiteral("channel");
}

QString activityLinkAddress(const QString& link) {
  if (link.startsWith(QLatin1String("http://")) || link.startsWith(QLatin1String("https://"))) return link;
  return QStringLiteral("https://") + link;
}

TargetTap activityTargetTap(const ActivityModel& activity, const QString& targetName) {
  switch (activity.type) {
    case ActivityType::channel:
      // A channel opens by the stored id, since `targetName` may hold its display name here. Links
      // and offline addresses use `targetName`. An empty one leaves the default kind, none.
      if (!activity.target.empty()) return {TargetTap::openChannel, QString::fromStdString(activity.target)};
      break;
    case ActivityType::link:
      if (!targetName.isEmpty()) return {TargetTap::openLink, activityLinkAddress(targetName)};
      break;
    case ActivityType::offline:
      if (!targetName.isEmpty()) return {TargetTap::showAddress, targetName};
      break;
  }
  return {};
}

CardButton activityCardButton(const ActivityModel& activity, const CardViewer& viewer, ActivityTabType listType,
                              bool batchMode) {
  // Batch mode comes first and hides the button for everyone, managers too.
  if (batchMode) return CardButton::none;
  const bool ongoing = activity.status == ActivityStatus::ongoing;
  const bool ended = activity.status == ActivityStatus::ended;
  // This stands before the ended check, so that managers can feature or unfeature ended activities
  // on the lists other than the recent one.
  if (listType != ActivityTabType::recent && viewer.canManage)
    return activity.isRecommend ? CardButton::unfeature : CardButton::setFeatured;
  if (ended) return CardButton::none;
  // The test for an empty id keeps a viewer without one from matching an activity that has no
  // owner id. An owner sees "view" only before the start; once it is ongoing, the owner gets
  // "join" like others.
  if (!viewer.userId.empty() && activity.userId == viewer.userId && !ongoing) return CardButton::view;
  if (ongoing) return CardButton::join;
  const auto s = activity.subscribeState;
  if (s == ActivitySubscribeState::subscribed || s == ActivitySubscribeState::subscribedAndParticipated)
    return CardButton::subscribed;
  return CardButton::subscribe;
}

QString activityCardButtonText(CardButton button) {
  const auto& t = l10n::tr();
  switch (button) {
    case CardButton::none:
      return {};
    case CardButton::view:
      return t.activityViewActivity();
    case CardButton::join:
      return t.activityJoinActivity();
    case CardButton::subscribed:
      return t.activitySubscribed();
    case CardButton::subscribe:
      return t.activitySubscribeActivity();
    case CardButton::setFeatured:
      return t.activitySetAsFeatured();
    case CardButton::unfeature:
      return t.activityUnfeature();
  }
  return {};
}

QString activityTimeText(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end) {
  const QString tbd = l10n::tr().activityTimeTbd();
  if (!start && !end) return tbd;
  const auto side = [&](const std::optional<QDateTime>& t) { return t ? utils::DateTimeFormatter::ymdhm(*t) : tbd; };
  return side(start) + QStringLiteral(" - ") + side(end);
}

DetailBar activityDetailBar(const ActivityModel& activity, const std::string& viewerId, bool isPreview) {
  // The preview is tested before the ended status, or an ended activity would lose its closing
  // bar. The rest follows the order of `activityCardButton`, without its list and manager cases,
  // and must be kept in step with it.
  if (isPreview) return DetailBar::closePreview;
  const bool ongoing = activity.status == ActivityStatus::ongoing;
  if (activity.status == ActivityStatus::ended) return DetailBar::none;
  if (!viewerId.empty() && activity.userId == viewerId && !ongoing) return DetailBar::notStartedYet;
  if (ongoing) return DetailBar::join;
  const auto s = activity.subscribeState;
  if (s == ActivitySubscribeState::subscribed || s == ActivitySubscribeState::subscribedAndParticipated)
    return DetailBar::subscribed;
  return DetailBar::subscribe;
}

QString activityDetailBarText(DetailBar bar) {
  const auto& t = l10n::tr();
  switch (bar) {
    case DetailBar::none:
      return {};
    case DetailBar::notStartedYet:
      return t.activityNotStartedYet();
    case DetailBar::join:
      return t.activityJoinActivity();
    case DetailBar::subscribed:
      return t.activitySubscribed();
    case DetailBar::subscribe:
      return t.activitySubscribeActivity();
    case DetailBar::closePreview:
      return t.activityClosePreview();
  }
  return {};
}

std::vector<MenuEntry> activityMenuEntries(const ActivityModel& activity, const std::string& viewerId,
                                           bool canManage) {
  std::vector<MenuEntry> out;
  if (canManage) out.push_back(activity.isPinned ? MenuEntry::unfavorite : MenuEntry::favorite);
  // A manager always passes this test, so the pin entry stands alone in no menu. A manager on a
  // pinned, ended activity gets unfavorite, edit again and delete; a viewer who is neither owner
  // nor manager gets an empty list.
  if (!activityMenuIsMore(activity, viewerId, canManage)) return out;
  out.push_back(MenuEntry::editAgain);
  if (activity.status != ActivityStatus::ended) out.push_back(MenuEntry::end);
  out.push_back(MenuEntry::remove);
  return out;
}

QString activityMenuEntryText(MenuEntry entry) {
  const auto& t = l10n::tr();
  switch (entry) {
    case MenuEntry::favorite:
      return t.activityFavorite();
    case MenuEntry::unfavorite:
      return t.activityUnfavorite();
    case MenuEntry::editAgain:
      return t.activityEditAgain();
    case MenuEntry::end:
      return t.activityEndActivity();
    case MenuEntry::remove:
      return t.activityDelete();
  }
  return {};
}

int activityMenuEntryGlyph(MenuEntry entry) {
  switch (entry) {
    case MenuEntry::favorite:
      return 0xF116;
    case MenuEntry::unfavorite:
      return 0xF1C1;
    case MenuEntry::editAgain:
      return 0xF126;
    case MenuEntry::end:
      return 0xF171;
    case MenuEntry::remove:
      return 0xF194;
  }
  return 0;
}

std::optional<std::string> knownChannelName(const std::string& channelId) {
  auto* root = provider::Container::root();
  if (!root) return std::nullopt;
  // A single read, not a subscription: a later rename reaches the caller only when it asks again.
  // Both a channel that is not found and an entry that holds nothing give no name.
  const auto* found = root->read(bl::channelsProvider).find(channelId);
  if (!found || !*found) return std::nullopt;
  return (*found)->name;
}

}  // namespace korvella::activity
