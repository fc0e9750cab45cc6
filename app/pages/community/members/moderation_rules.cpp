/*
 * Turns ownership, rank and permission bits into action flags, and narrows lists of roles, role
 * ids and users. No function keeps state or calls another, and the lists that come back keep the
 * order of their input.
 */
#include "app/pages/community/members/moderation_rules.h"

#include <algorithm>

#include "business_layer/src/permission/permission.h"

namespace korvella::app::community_members {

MemberPageFlags memberPageFlags(const MemberPageInput& in) {
  MemberPageFlags f;
  const auto has = [&](uint64_t bit) { return in.viewerOwns || (in.permissions & bit) != 0; };
  if (in.self) {
    // One's own page stops here, before the rank check, so an owner gets no kick, ban or transfer
    // on themself.
    f.nickname = has(bl::PermissionX::changeNickname);
    return f;
  }
  // Ownership passes even with outranks false; has() then grants every bit, also with permissions
  // at 0.
  if (!in.outranks && !in.viewerOwns) return f;
  f.nickname = has(bl::PermissionX::manageNicknames);
  f.kick = has(bl::PermissionX::kickMembers);
  f.ban = has(bl::PermissionX::banMembers);
  f.mute = has(bl::PermissionX::moderateMembers);
  f.editRoles = has(bl::PermissionX::manageRoles);
  f.transfer = in.viewerOwns && !in.memberIsBot;
  return f;
}

std::vector<models::RolePtr> offerableRoles(const std::vector<models::RolePtr>& assignable, bool viewerOwns,
                                            int64_t viewerHighestPosition) {
  std::vector<models::RolePtr> out;
  // Null entries are dropped and an equal position stays: with 3 as the highest, 5 goes while 3
  // and 2 remain.
  for (const auto& r : assignable)
    if (r && (viewerOwns || r->position <= viewerHighestPosition)) out.push_back(r);
  return out;
}

std::vector<std::string> rolesToSend(const std::vector<std::string>& chosen, const std::vector<std::string>& current,
                                     const std::vector<std::string>& offered) {
  std::vector<std::string> out = chosen;
  for (const auto& id : current) {
    const bool wasOffered = std::find(offered.begin(), offered.end(), id) != offered.end();
    // The second search keeps an id that is already chosen from being listed twice.
    if (!wasOffered && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  }
  return out;
}

std::optional<std::optional<std::string>> nextRoleFilter(const std::optional<std::string>& current,
                                                         const std::string& chosen, const std::string& communityId) {
  const std::optional<std::string> wanted =
      chosen.empty() || chosen == communityId ? std::nullopt : std::optional<std::string>(chosen);
  // The outer empty value means no change; the return below wraps even an empty filter in a filled
  // outer one, meaning clear it.
  if (wanted == current) return std::nullopt;
  return wanted;
}

std::optional<std::string> bansAfter(const std::vector<models::UserStruct>& loaded) {
  if (loaded.empty()) return std::nullopt;
  return loaded.back().userId;
}

CandidatePage transferCandidates(std::vector<models::UserStruct> page, const std::string& selfId, size_t pageSize) {
  CandidatePage out;
  // Must come before the erase: 50 rows less one would read as 49 and end the list early.
  out.ended = page.size() < pageSize;
  std::erase_if(page, [&](const models::UserStruct& u) { return u.userId == selfId || u.bot; });
  out.rows = std::move(page);
  return out;
}

}  // namespace korvella::app::community_members
