/*
 * Turns role snapshots, user records and plain flags into what the member pane and the role panels
 * show. The functions keep no state and work from their arguments alone, so a caller runs them
 * again whenever roles, memberships or overwrites change. Both role lists start from the same
 * sorted selection for one community and keep its order; they differ in which roles they let
 * through.
 */
#include "app/pages/web_pc/window/right/src/member_pane_rules.h"

namespace korvella::app::web_pc {

std::vector<RoleMenuEntry> roleMenuEntries(const bl::RolesMap& roles, const std::string& communityId,
                                           const std::optional<std::vector<std::string>>& held) {
  std::vector<RoleMenuEntry> out;
  const auto sorted = bl::RolesSelector::forCommunitySorted(roles, communityId);
  for (const models::RolePtr& r : bl::RolesSelector::assignableRoles(sorted.others)) {
    // An absent `held` short-circuits to false, so an unloaded membership looks the same here as
    // one without roles.
    const bool ticked = held && std::find(held->begin(), held->end(), r->roleId) != held->end();
    out.push_back({r->roleId, QString::fromStdString(r->name), r->color.argb, ticked});
  }
  return out;
}

bool communityHasRoles(const bl::RolesMap& roles, const std::string& communityId) {
  return bl::RolesSelector::hasAssignableRole(bl::RolesSelector::forCommunitySorted(roles, communityId).others);
}

std::vector<MemberAction> memberMenuActions(const MemberChecks& checks) {
  std::vector<MemberAction> out;
  if (!checks.isSelf) out.push_back(MemberAction::message);
  if (checks.canKickOut) out.push_back(MemberAction::kick);
  if (checks.canBan) out.push_back(MemberAction::ban);
  if (checks.viewerIsOwner && !checks.isSelf) out.push_back(MemberAction::transferOwnership);
  return out;
}

std::vector<AdderRole> adderRoles(const bl::RolesMap& roles, const std::string& communityId, const QString& search,
                                  const std::function<bool(const std::string&)>& added) {
  std::vector<AdderRole> out;
  const bool all = search.trimmed().isEmpty();
  // No assignableRoles filter here, unlike roleMenuEntries: a bot role cannot be given to a member
  // but can still get an overwrite.
  for (const models::RolePtr& r : bl::RolesSelector::forCommunitySorted(roles, communityId).others) {
    const QString name = QString::fromStdString(r->name);
    if (!all && !name.contains(search, Qt::CaseInsensitive)) continue;
    out.push_back({r->roleId, name, r->color.argb, added && added(r->roleId)});
  }
  return out;
}

QString extraRolesChip(size_t roleCount) { return roleCount > 1 ? QStringLiteral("+%1").arg(roleCount) : QString(); }

QString muteRemaining(int64_t seconds) {
  if (seconds <= 0) return {};
  const int64_t days = seconds / 86400;
  // 90061 seconds give 1 day and a rest of 3661, hence "1:01:01:01". The rest stays below 86400,
  // so the hour field never passes 23.
  const int64_t rest = seconds % 86400;
  const QString hms = QStringLiteral("%1:%2:%3")
                          .arg(rest / 3600, 2, 10, QLatin1Char('0'))
                          .arg(rest % 3600 / 60, 2, 10, QLatin1Char('0'))
                          .arg(rest % 60, 2, 10, QLatin1Char('0'));
  return days > 0 ? QStringLiteral("%1:").arg(days) + hms : hms;
}

models::CommunityUserStruct membershipOf(const models::UserStruct& u) {
  models::CommunityUserStruct m = u.communityMember.value_or(models::CommunityUserStruct{});
  // Fills gaps only: a role list that is present but empty stays empty. On return `roles` is
  // always set, while `nickname` may still be missing.
  if (!m.roles) m.roles = u.roleIds.value_or(std::vector<std::string>{});
  if (!m.nickname) m.nickname = u.communityNickname;
  return m;
}

}  // namespace korvella::app::web_pc
