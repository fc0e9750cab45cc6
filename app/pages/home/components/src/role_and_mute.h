// Small decisions the role, member and notification screens share: which roles a user may edit, whether the
// member management view may open, mute choices and the notification glyph of a channel.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/json_converter/converters.h"
#include "data_access_layer/src/models/preference_records.h"
#include "data_access_layer/src/models/role.h"

namespace korvella::home {

// `roles`: the community's roles in any order. The result leaves out @everyone and is highest first. The owner
// and an administrator may edit every role; a member without a role none; anyone else the roles ranked at or
// below their highest role.
std::vector<models::RolePtr> canEditRolesList(const std::vector<models::RolePtr>& roles,
                                              const models::RolePtr& highestRole, bool isOwner, bool isAdministrator);

bool canOpenMemberManagementViewFromValues(const std::string& ownerId, bool outranksMember,
                                           const std::string& userId, uint64_t userBits);

inline constexpr Duration kInfiniteMuteDuration = std::chrono::seconds(-1);
bool isInfiniteMuteDuration(Duration d);
// `serverNow`: the server-aligned clock.
models::MutePrefs mutePrefsFromDuration(Duration d, const QDateTime& serverNow);
// Whole hours, else whole minutes; none below a minute and for a mute without end.
std::optional<QString> muteDurationText(const std::optional<Duration>& d);

struct MuteOption {
  QString label;
  Duration duration;
};
// The six choices of a mute, shortest first, ending with the mute without end.
std::vector<MuteOption> muteDurationOptions();
// Month and day, then hours and minutes on the 24-hour clock, in `locale`'s order ("12/14 22:45").
std::optional<QString> muteEndTimeText(const std::optional<QDateTime>& endTime, const QLocale& locale);
// The label of a notification level; the override level has none.
QString localizedName(models::NotificationSettingType level);

inline constexpr int kNotificationGlyph = 61726;
inline constexpr int kMutedNotificationGlyph = 61793;
int notificationIcon(const models::UserChannelPrefs& prefs, const QDateTime& serverNow);

}  // namespace korvella::home
