// The decisions of a community's role pages: which permissions the editor offers and which switches move,
// who may change which role, the reorder list, role colours, the wizard's bodies, the template text, the
// overwrite a picked role starts with and how a page of member search results is cut.
#pragma once

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/mixins/member_pages.h"
#include "business_layer/src/permission/permission.h"
#include "data_access_layer/src/api/role_api.h"
#include "data_access_layer/src/models/channel_overwrite.h"
#include "data_access_layer/src/models/community_template.h"
#include "data_access_layer/src/models/role.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::app::roles {

// The pseudo role id of the community owner on the permission page.
inline constexpr const char* kOwnerRoleId = "owner";

struct PermissionGroup {
  QString title;
  std::vector<bl::Permission> permissions;
};

// The eight groups in the active language; the 32 permissions a role can be given here.
std::vector<PermissionGroup> permissionGroups();
// Permissions whose title holds the filter (both lower-cased); empty groups dropped.
std::vector<PermissionGroup> filterPermissionGroups(const QString& filter);

// Who is editing: the owner, or a member with the given community bits.
struct PermissionEditor {
  bool isOwner = false;
  uint64_t bits = 0;
};
// Whether the switch of `p` moves. Never on the owner entry; administrator only for the owner; and a non-owner
// cannot hand out (or take) a bit they do not hold themselves, unless they are an administrator.
bool permissionSwitchEnabled(bl::Permission p, bool ownerEntry, const PermissionEditor& editor);
// Only the permission's own bit changes.
uint64_t switchPermission(uint64_t set, bl::Permission p, bool on);

// The calculator's rule: viewing is lost only when denied without being allowed too.
constexpr bool overwriteHasViewPermission(uint64_t allow, uint64_t deny) {
  return ((allow | ~deny) & bl::PermissionX::viewChannel) != 0;
}
// A picked role's first overwrite in the channel: view allowed in a private channel, empty in a public one.
models::ChannelOverwrite pickedRoleOverwrite(const models::ChannelOverwrites& channelOverwrites,
                                             const std::string& communityId, const std::string& channelId,
                                             const std::string& roleId);

// Whether the signed-in user may change `role` (save, delete, its permissions): the owner every role; anyone
// else the roles at or below their own highest role, as the reorder list has it. The service still decides.
bool roleEditable(const models::RoleStruct& role, bool userIsOwner, const models::RolePtr& userHighest);
// The reorder page's rows, from the community's roles highest first (everyone left out): all for the owner or
// a user without a role, else those at or below the user's highest role.
std::vector<models::RolePtr> canEditRolesList(const std::vector<models::RolePtr>& sortedOthers, bool userIsOwner,
                                              const models::RolePtr& userHighest);

// Colours: an absent value is white; the swatch and the label ignore the alpha byte.
constexpr uint32_t opaqueColor(std::optional<int64_t> argb) {
  return argb ? (uint32_t(*argb) | 0xFF000000u) : 0xFFFFFFFFu;
}
QString colorLabel(std::optional<int64_t> argb);
inline constexpr uint32_t kDefaultRoleColor = 0xFF95A5A6u;
const std::array<uint32_t, 19>& colorPresets();

// Step 1: the name trimmed ("New Role" when that leaves nothing), the colour's low 24 bits.
api::CreateRoleBody stepOneBody(const QString& name, std::optional<int64_t> color);
// Step 2 "Next": step 1's name and colour with the template's flags and permissions ("0" without one).
api::CreateRoleBody stepTwoBody(const api::CreateRoleBody& stepOne, const models::RoleTemplateStruct* chosen);
// A template's markdown description as rich text, each "- " drawn as a check glyph in `checkColor`.
QString templateDescriptionHtml(const QString& markdown, const QString& checkColor);

using members::cutMemberPage;
using members::matchingParties;
using members::MemberPage;

}  // namespace korvella::app::roles
