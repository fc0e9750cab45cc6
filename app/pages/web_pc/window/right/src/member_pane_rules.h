// What the community member pane and the role menu decide: which roles a member can be given, the menu of a
// member row, the extra-roles chip and the mute countdown's text.
#pragma once

#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "business_layer/src/providers/community/roles.h"
#include "data_access_layer/src/models/community_user.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::app::web_pc {

// The list with `value` once when `present` (unchanged when already there), else without any copy of it.
template <class T>
std::vector<T> setPresence(std::vector<T> list, const T& value, bool present) {
  if (present) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
  } else {
    std::erase(list, value);
  }
  return list;
}

struct RoleMenuEntry {
  std::string roleId;
  QString name;
  uint32_t color = 0;  // ARGB as stored
  bool ticked = false;
  bool operator==(const RoleMenuEntry&) const = default;
};
// The community's roles a member can be given (neither everyone nor bot), highest position first, ticked where
// `held` lists them; none held when the membership is not loaded.
std::vector<RoleMenuEntry> roleMenuEntries(const bl::RolesMap& roles, const std::string& communityId,
                                           const std::optional<std::vector<std::string>>& held);
bool communityHasRoles(const bl::RolesMap& roles, const std::string& communityId);

enum class MemberAction { message, kick, ban, transferOwnership };
struct MemberChecks {
  bool isSelf = false;
  bool canKickOut = false;
  bool canBan = false;
  bool viewerIsOwner = false;
};
// The row menu's entries in their order; empty leaves the row's button disabled.
std::vector<MemberAction> memberMenuActions(const MemberChecks& checks);

struct AdderRole {
  std::string roleId;
  QString name;
  uint32_t color = 0;
  bool added = false;
  bool operator==(const AdderRole&) const = default;
};
// The roles the "Add" panel offers, highest first, everyone left out: all for a blank search, else those whose
// name holds the text as typed (blanks included), in any letter case. `added(id)` tells an existing overwrite.
std::vector<AdderRole> adderRoles(const bl::RolesMap& roles, const std::string& communityId, const QString& search,
                                  const std::function<bool(const std::string&)>& added);

// "+3" for a member holding three roles (the shown one counted too); nothing for one role or none.
QString extraRolesChip(size_t roleCount);
// A mute's remaining time: "HH:MM:SS", with "D:" before it from one day on; empty once it has run out.
QString muteRemaining(int64_t seconds);

// The membership a member's record starts from while the state has none: the service's user record of it.
models::CommunityUserStruct membershipOf(const models::UserStruct& u);

}  // namespace korvella::app::web_pc
