/*
 * Keeps the roles in an immutable-style map that starts from the preloaded records and is mirrored
 * in the database. Most changes copy the current map, alter the copy and set it as the new state;
 * a pushed role update alters the map in place and notifies by itself. Copies share the lazily
 * built community index, so a change may patch that index only when no other copy holds it. The
 * selectors are plain functions over such a map and keep no state.
 */
#include "business_layer/src/providers/community/roles.h"

#include <algorithm>
#include <unordered_map>

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/role_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/channels_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::NotifierProvider<Roles> rolesProvider{"rolesProvider"};

namespace {
// forCommunity returns a reference, so the empty result needs an object that outlives the call.
const std::vector<models::RolePtr> kNoRoles;

db::RolesDao& rolesDao() { return db::currentDatabase().rolesDao(); }
}  // namespace

// Patching keeps the index alive across an edit of a held role. A new role, or one that moved to
// another community, drops the index, and the next forCommunity rebuilds it.
void RolesMap::put(models::RolePtr role) {
  // A changed record of the same community takes its old place in the index,
  // unless another copy of the map shares the index.
  bool patched = false;
  const models::RolePtr* held = roles_.find(role->roleId);
  if (held && byCommunity_ && byCommunity_.use_count() == 1 && (*held)->communityId == role->communityId) {
    if (auto it = byCommunity_->find(role->communityId); it != byCommunity_->end()) {
      auto& roles = it->second;
      // The index holds the same pointers as the map, so the old record is found by pointer, not
      // by id.
      if (auto at = std::find(roles.begin(), roles.end(), *held); at != roles.end()) {
        *at = role;
        patched = true;
      }
    }
  }
  if (!patched) byCommunity_.reset();
  // Copied first, because the next call moves the role away and its id could not be read beside
  // that.
  const std::string id = role->roleId;
  roles_.put(id, std::move(role));
}

void RolesMap::erase(const std::string& roleId) {
  byCommunity_.reset();
  roles_.erase(roleId);
}

// Const for callers, yet it fills the mutable index on first use. The returned reference points
// into that index, so do not keep it across a put or erase.
const std::vector<models::RolePtr>& RolesMap::forCommunity(const std::string& communityId) const {
  if (!byCommunity_) {
    auto index = std::make_shared<Index>();
    for (const auto& [id, role] : roles_) (*index)[role->communityId].push_back(role);
    byCommunity_ = std::move(index);
  }
  auto it = byCommunity_->find(communityId);
  return it == byCommunity_->end() ? kNoRoles : it->second;
}

Roles::State Roles::build(provider::Ref&) {
  State map;
  for (const auto& role : db::Preloader::roles) map.put(role);
  return map;
}

QCoro::Task<> Roles::addRoles(std::vector<models::RolePtr> roles) {
  State next = state();
  for (const auto& role : roles) next.put(role);
  setState(std::move(next));
  co_await rolesDao().insertRoles(std::move(roles));
}

void Roles::addRole(models::RolePtr role) {
  rolesDao().insertRole(role);
  State next = state();
  next.put(std::move(role));
  setState(std::move(next));
}

void Roles::deleteRole(const std::string& roleId) {
  rolesDao().deleteRole(roleId);
  State next = state();
  next.erase(roleId);
  setState(std::move(next));
}

// For A, B, C the positions become 2, 1, 0. For A, B, A the later A wins: A gets 0 and B gets 1,
// leaving 2 unused.
void Roles::reorderRoles(const std::vector<models::RolePtr>& roles) {
  if (roles.empty()) return;
  const auto n = static_cast<int64_t>(roles.size());
  // A role listed twice takes the place of its last occurrence, in the map
  // and in its row alike.
  std::unordered_map<std::string, int64_t> finalPosition;
  for (int64_t i = 0; i < n; ++i) finalPosition[roles[static_cast<size_t>(i)]->roleId] = n - 1 - i;
  std::vector<models::RolePtr> placed;
  placed.reserve(finalPosition.size());
  for (const auto& role : roles) {
    const auto it = finalPosition.find(role->roleId);
    if (it == finalPosition.end()) continue;  // placed already
    const int64_t position = it->second;
    // Removing the entry marks the role as placed, so a second listing of it is skipped above.
    finalPosition.erase(it);
    if (role->position == position) {
      placed.push_back(role);
      continue;
    }
    auto moved = role->copyWith({.position = position});
    addRole(moved);
    placed.push_back(std::move(moved));
  }
  // Read again here, since each addRole above has already replaced the state. The roles that did
  // not move are put as well, so the map takes the caller's records for them.
  State next = state();
  for (auto& role : placed) next.put(std::move(role));
  setStateForced(std::move(next));
}

void Roles::updateRole(const std::string& roleId, std::optional<Color> color, bool mentionable,
                       std::optional<std::string> name, std::optional<uint64_t> permissions) {
  // Points into the current map, so it must not be used once the put below has replaced the
  // record.
  const models::RolePtr* held = state().find(roleId);
  if (!held) return;
  models::RoleStruct::Changes changes;
  changes.color = color;
  changes.name = std::move(name);
  changes.permissions = permissions;
  // Unlike the three optional values, this one is a plain bool and is set on each update.
  changes.mentionable = mentionable;
  auto next = (*held)->copyWith(changes);
  rolesDao().insertRole(next);
  // Changed in place: a live role event must not copy every role held.
  mutableState().put(std::move(next));
  // The in-place change bypasses setState, so listeners have to be told explicitly.
  notifyListeners();
}

QCoro::Task<> Roles::modifyPermissions(models::RolePtr role, uint64_t permissions) {
  const api::RoleApi api(dal::dio());
  api::Json body;
  // Decimal text keeps all 64 bits, which a JSON number read as a double would not.
  body["permissions"] = std::to_string(permissions);
  co_await toastError(api.modifyRole(role->communityId, role->roleId, body));
  models::RoleStruct::Changes changes;
  changes.permissions = permissions;
  addRole(role->copyWith(changes));
}

models::RolePtr getRole(const std::string& roleId) {
  if (roleId == kOldGroupEveryOneId) return getOldGroupEveryOne();
  if (auto* root = provider::Container::root()) {
    if (const auto* held = root->read(rolesProvider).find(roleId)) return *held;
  }
  // Last resort: the id is tried as that of a direct-message channel, and null is returned when
  // this yields no role.
  return readDmChannel(roleId, [](const models::DmChannelStruct& dm) { return dm_ext::groupEveryOne(dm); })
      .value_or(nullptr);
}

models::RolePtr RolesSelector::role(const RolesMap& roles, const std::string& roleId) {
  const auto* held = roles.find(roleId);
  return held ? *held : nullptr;
}

// Follows the order of the ids, repeats a repeated id and skips ids not held; no list gives an
// empty result.
std::vector<models::RolePtr> RolesSelector::roles(const RolesMap& roles,
                                                  const std::optional<std::vector<std::string>>& ids) {
  std::vector<models::RolePtr> out;
  if (!ids) return out;
  for (const auto& id : *ids)
    if (const auto* held = roles.find(id)) out.push_back(*held);
  return out;
}

std::vector<models::RolePtr> RolesSelector::forCommunity(const RolesMap& roles,
                                                         const std::optional<std::string>& communityId) {
  if (!communityId) return {};
  return roles.forCommunity(*communityId);
}

CommunityRolesSorted RolesSelector::forCommunitySorted(const RolesMap& roles, const std::string& communityId) {
  CommunityRolesSorted out;
  for (const auto& role : roles.forCommunity(communityId)) {
    // The first everyone role found takes the single slot; a further one would be sorted among the
    // others.
    if (!out.everyone && role->type == models::CommunityRoleType::everyone)
      out.everyone = role;
    else if (role != out.everyone)
      out.others.push_back(role);
  }
  // A stable sort is needed for ties: newly created roles all start at position 0 and would
  // otherwise have no fixed order.
  std::stable_sort(out.others.begin(), out.others.end(),
                   [](const models::RolePtr& a, const models::RolePtr& b) { return a->position > b->position; });
  return out;
}

std::vector<models::RolePtr> RolesSelector::assignableRoles(const std::vector<models::RolePtr>& roles) {
  std::vector<models::RolePtr> out;
  for (const auto& role : roles)
    if (role->type != models::CommunityRoleType::everyone && role->type != models::CommunityRoleType::bot)
      out.push_back(role);
  return out;
}

bool RolesSelector::hasAssignableRole(const std::vector<models::RolePtr>& roles) {
  return !assignableRoles(roles).empty();
}

}  // namespace korvella::bl
