/*
 * Supplies rules and display text for two member-facing areas: which roles a person may edit, and
 * how mutes are built, labelled and shown. A chosen duration becomes prefs through
 * mutePrefsFromDuration, and the end time can then be formatted by muteEndTimeText. The infinite
 * duration is a sentinel that both the prefs and the label code test for before doing arithmetic
 * on it. Current time is passed in by the caller, so the functions hold no state.
 */
#include "app/pages/home/components/src/role_and_mute.h"

#include <algorithm>

#include "business_layer/src/l10n/app_localizations.h"
#include "app/mixins/community_mixins.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::home {

std::vector<models::RolePtr> canEditRolesList(const std::vector<models::RolePtr>& roles,
                                              const models::RolePtr& highestRole, bool isOwner, bool isAdministrator) {
  std::vector<models::RolePtr> sorted;
  // Null roles must go before the sort, since its comparator dereferences both sides.
  for (const auto& r : roles)
    if (r && r->type != models::CommunityRoleType::everyone) sorted.push_back(r);
  // Highest position first; roles with equal positions keep their incoming order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->position > b->position; });
  if (isOwner || isAdministrator) return sorted;
  if (!highestRole) return {};
  std::vector<models::RolePtr> out;
  // The person's own level is included: with a highest position of 3, roles at 5, 3 and 1 give 3
  // and 1.
  for (const auto& r : sorted)
    if (r->position <= highestRole->position) out.push_back(r);
  return out;
}

bool canOpenMemberManagementViewFromValues(const std::string& ownerId, bool outranksMember,
                                           const std::string& userId, uint64_t bits) {
  return mixins::MemberPermissionUtils::canOpenMemberManagementViewFromValues(ownerId, outranksMember, userId, bits);
}

bool isInfiniteMuteDuration(Duration d) { return d == kInfiniteMuteDuration; }

models::MutePrefs mutePrefsFromDuration(Duration d, const QDateTime& serverNow) {
  models::MutePrefs p;
  p.duration = d;
  // An infinite mute leaves endTime as the type's default, so only duration marks it.
  if (!isInfiniteMuteDuration(d))
    p.endTime = serverNow.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  return p;
}

std::optional<QString> muteDurationText(const std::optional<Duration>& d) {
  using namespace std::chrono;
  if (!d || isInfiniteMuteDuration(*d)) return std::nullopt;
  const auto& t = l10n::tr();
  // Whole hours win and the remainder is dropped: 90 minutes reads as 1 hour, while 45 seconds
  // passes both tests and gives no text.
  if (const auto h = duration_cast<hours>(*d).count(); h > 0) return t.durationHours(QString::number(h));
  if (const auto m = duration_cast<minutes>(*d).count(); m >= 1) return t.durationMinutes(QString::number(m));
  return std::nullopt;
}

std::vector<MuteOption> muteDurationOptions() {
  using namespace std::chrono;
  std::vector<MuteOption> out;
  for (const Duration d : {Duration(minutes(15)), Duration(hours(1)), Duration(hours(3)), Duration(hours(8)),
                           Duration(hours(24))})
    out.push_back({muteDurationText(d).value_or(QString()), d});
  // Added apart from the loop because muteDurationText gives no text for the infinite duration.
  out.push_back({l10n::tr().muteUntilTurnedOn(), kInfiniteMuteDuration});
  return out;
}

std::optional<QString> muteEndTimeText(const std::optional<QDateTime>& endTime, const QLocale& locale) {
  if (!endTime || !endTime->isValid()) return std::nullopt;
  // The locale's short date without its year gives the order of month and day.
  const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
  // "dd/MM/yyyy" has d at 0 and M at 3, so day first; "M/d/yy" or "yyyy-MM-dd" gives month first.
  const bool dayFirst = shortDate.indexOf(QLatin1Char('d')) >= 0 && shortDate.indexOf(QLatin1Char('d')) < shortDate.indexOf(QLatin1Char('M'));
  const QDateTime local = endTime->toLocalTime();
  return locale.toString(local, dayFirst ? QStringLiteral("d/M HH:mm") : QStringLiteral("M/d HH:mm"));
}

QString localizedName(models::NotificationSettingType level) {
  const auto& t = l10n::tr();
  switch (level) {
    case models::NotificationSettingType::allMessage: return t.notifyLevelAllMessage();
    case models::NotificationSettingType::onlyAtMentions: return t.notifyLevelOnlyMentions();
    case models::NotificationSettingType::nothing: return t.notifyLevelNothing();
    case models::NotificationSettingType::overwrite: return {};
  }
  // Reached only by a value outside the cases above.
  return {};
}

int notificationIcon(const models::UserChannelPrefs& prefs, const QDateTime& serverNow) {
  // A mute counts only if it is still in force at serverNow.
  const bool muted = prefs.mute && prefs.mute->isMuted(serverNow);
  return muted || prefs.notification == models::NotificationSettingType::nothing ? kMutedNotificationGlyph
                                                                                 : kNotificationGlyph;
}

}  // namespace korvella::home
