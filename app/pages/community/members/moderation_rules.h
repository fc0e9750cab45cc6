// What a moderator may do to one member of a community, and the small list decisions of the member list, the
// banned list and the hand-over picker. Pure functions over values, so every case is a table row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/role.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::app::community_members {

struct MemberPageInput {
  bool self = false;          // the member is the signed-in user
  bool outranks = false;      // the signed-in user's highest role is above the member's (the owner: always)
  bool viewerOwns = false;    // the signed-in user owns the community
  bool memberIsBot = false;
  uint64_t permissions = 0;   // the signed-in user's community bits
};

struct MemberPageFlags {
  bool nickname = false;
  bool kick = false;
  bool ban = false;
  bool mute = false;
  bool editRoles = false;
  bool transfer = false;
  bool operator==(const MemberPageFlags&) const = default;
};

// Fixed once when the page opens. Role editing and every action need a member the user outranks, so that
// nobody hands out or takes away roles of an equal or a superior.
MemberPageFlags memberPageFlags(const MemberPageInput& in);

// The roles the user may hand out: the assignable ones (no everyone or bot role), for the owner all of them,
// otherwise those up to the user's own highest position.
std::vector<models::RolePtr> offerableRoles(const std::vector<models::RolePtr>& assignable, bool viewerOwns,
                                            int64_t viewerHighestPosition);

// The member's roles after the sheet: the chosen ones, plus those the sheet never offered (a bot's own role,
// roles above the user), which a plain replace would drop.
std::vector<std::string> rolesToSend(const std::vector<std::string>& chosen, const std::vector<std::string>& current,
                                     const std::vector<std::string>& offered);

// The member list's role filter after the sheet's "Save": none when the choice changes nothing; otherwise the
// new filter, where the everyone role (the community's id) and an empty id mean no filter.
std::optional<std::optional<std::string>> nextRoleFilter(const std::optional<std::string>& current,
                                                         const std::string& chosen, const std::string& communityId);

// The banned list pages by the last user loaded: none for the first page.
std::optional<std::string> bansAfter(const std::vector<models::UserStruct>& loaded);

// One page of hand-over candidates: the signed-in user left out; the list ends on a short page, counted
// before that, so a full page holding the user still lets the next one load.
struct CandidatePage {
  std::vector<models::UserStruct> rows;
  bool ended = false;
};
CandidatePage transferCandidates(std::vector<models::UserStruct> page, const std::string& selfId, size_t pageSize);

inline constexpr int kMemberPageSize = 50;

}  // namespace korvella::app::community_members
