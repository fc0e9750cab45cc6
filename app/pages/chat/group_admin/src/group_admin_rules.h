// What the group-chat info and settings pages decide: which members a page adds, what the count line and the
// badge read, which rows each role sees, whether a name may be saved and what a save sends.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::chat {

inline constexpr int kGroupMemberPageSize = 50;
inline constexpr int kGroupNameMaxLength = 1024;

enum class MemberPageResult { success, noMore, failed };

// Appends the page's usable members (not a group header, with user id, user name and avatar, not yet listed) as
// partial users; on the first page the list starts empty and the count is the page's (or its item count).
// The result follows the number of items the service sent, usable or not.
MemberPageResult mergeMemberPage(std::vector<models::UserStruct>& members, int64_t& memberCount,
                                 const api::MemberListDataStruct& page, bool isInit,
                                 int pageSize = kGroupMemberPageSize);

// The page's request range: start and end for page number `page` (from 1).
std::pair<int64_t, int64_t> memberPageRange(int page, int pageSize = kGroupMemberPageSize);

// The desktop count line, "Member-" and the count less the signed-in user; empty below 1.
QString memberCountLine(int64_t memberCount);

// The pending-application badge: empty at 0, digits below 100, "..." from there.
QString applyBadgeText(int64_t applyCount);

// What the info page's portrait header offers.
struct GroupInfoRows {
  bool inviteFriends = false;
  bool applyEntry = false;
  bool operator==(const GroupInfoRows&) const = default;
};
GroupInfoRows groupInfoRows(bool ownerOrAdmin, models::InviteMode mode);

// What the settings page shows for one role.
struct GroupSettingsRows {
  bool editable = false;  // picture and name editable, "Save" present
  bool manage = false;    // invitation, administrator and application rows, and the invite mode
  bool disband = false;   // "Disband group chat"; otherwise "Report Group Chat"
  bool exit = false;      // "Exit group chat"
  bool exitTip = false;   // the owner's note under it
  bool operator==(const GroupSettingsRows&) const = default;
};
// `avatarMembers` absent counts as one member.
GroupSettingsRows groupSettingsRows(bool isOwner, bool isOwnerOrAdmin,
                                    const std::optional<std::vector<std::string>>& avatarMembers);

// The message under the name field, or empty when the name may be saved.
QString groupNameError(const QString& name);

// How the settings page names an invite mode.
QString inviteModeLabel(models::InviteMode mode);

// The save's body: the channel id, then only the fields that changed.
nlohmann::json groupSettingsPatch(const std::string& channelId, const std::optional<std::string>& name,
                                  const std::optional<std::string>& icon);

// What an invitation row shows: when the code ends ("never" without an end) and how many uses are left.
struct InviteCodeTexts {
  QString expiry;
  QString usesLeft;
  bool operator==(const InviteCodeTexts&) const = default;
};
// `expiredAt` in seconds since the epoch, 0 for none; `maxCount` 0 for unlimited.
InviteCodeTexts inviteCodeTexts(int64_t expiredAt, int64_t maxAge, int64_t maxCount, int64_t remainingCount);

inline constexpr int kGroupAdminLimit = 3;

// What a tap on a member of the admin picker does.
enum class AdminPick { remove, refuse, add };
AdminPick adminPick(bool selected, std::size_t selectedCount, std::size_t existingAdmins);

// "Administrator n/3".
QString adminCountLine(int count);

}  // namespace korvella::chat
