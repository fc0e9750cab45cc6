#include "app/pages/home/components/src/role_and_mute.h"

#include <algorithm>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"

namespace korvella::home {

std::vector<models::RolePtr> canEditRolesList(const std::vector<models::RolePtr>& roles,
                                              const models::RolePtr& highestRole, bool isOwner, bool isAdministrator) {
  std::vector<models::RolePtr> sorted;
  for (const auto& r : roles)
    if (r && r->type != models::CommunityRoleType::everyone) sorted.push_back(r);
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->position > b->position; });
  if (isOwner || isAdministrator) return sorted;
  if (!highestRole) return {};
  std::vector<models::RolePtr> out;
  for (const auto& r : sorted)
    if (r->position <= highestRole->position) out.push_back(r);
  return out;
}

bool canOpenMemberManagementViewFromValues(const std::string& ownerId, bool outranksMember,
                                           const std::string& userId, uint64_t bits) {
  if (ownerId.empty()) return false;
  if (ownerId == userId) return true;
  if (bits & bl::PermissionX::admin) return true;
  if (!outranksMember) return false;
  return (bits & (bl::PermissionX::kickMembers | bl::PermissionX::banMembers | bl::PermissionX::moderateMembers)) != 0;
}

bool isInfiniteMuteDuration(Duration d) { return d == kInfiniteMuteDuration; }

models::MutePrefs mutePrefsFromDuration(Duration d, const QDateTime& serverNow) {
  models::MutePrefs p;
  p.duration = d;
  if (!isInfiniteMuteDuration(d))
    p.endTime = serverNow.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  return p;
}

std::optional<QString> muteDurationText(const std::optional<Duration>& d) {
  using namespace std::chrono;
  if (!d || isInfiniteMuteDuration(*d)) return std::nullopt;
  const auto& t = l10n::tr();
  if (const auto h = duration_cast<hours>(*d).count(); h > 0) return t.durationHours(QString::number(h));
  if (const auto m = duration_cast<minutes>(*d).count(); m >= 1) return t.durationMinutes(QString::number(m));
  return std::nullopt;
}

int notificationIcon(const models::UserChannelPrefs& prefs, const QDateTime& serverNow) {
  const bool muted = prefs.mute && prefs.mute->isMuted(serverNow);
  return muted || prefs.notification == models::NotificationSettingType::nothing ? kMutedNotificationGlyph
                                                                                 : kNotificationGlyph;
}

}  // namespace korvella::home
