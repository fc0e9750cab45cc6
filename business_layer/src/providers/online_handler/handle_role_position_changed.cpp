/*
 * Translates an ordered list of role ids into the records held in the role map and hands those to
 * the role store to reorder. For the ids 7, 9, 4 with 9 not held, the store receives 7 and 4.
 */
#include "business_layer/src/providers/online_handler/handle_role_position_changed.h"

#include <vector>

#include "business_layer/proto_gen/role.pb.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"

namespace korvella::bl {

void handleRolePositionChanged(provider::Ref& ref, const role::RolePositionChangeMessage& payload) {
  const RolesMap& roles = ref.read(rolesProvider);
  std::vector<models::RolePtr> listed;
  listed.reserve(size_t(payload.positions_size()));
  for (const auto& item : payload.positions())
    if (const auto* held = roles.find(event_conv::idText(item.role_id()))) listed.push_back(*held);
  ref.notifier(rolesProvider).reorderRoles(listed);
}

}  // namespace korvella::bl
