/*
 * Carries a role's changed fields to the role store as optionals, so a field the event leaves out
 * differs from one set to zero or to an empty text. Permissions present as 0 are passed as 0,
 * while absent ones are passed as no value.
 */
#include "business_layer/src/providers/online_handler/handle_role_permission_changed.h"

#include "business_layer/proto_gen/role.pb.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"

namespace korvella::bl {

void handleRolePermissionChange(provider::Ref& ref, const role::RoleChangeMessage& payload) {
  std::optional<uint64_t> permissions;
  if (payload.has_permissions()) permissions = event_conv::bits(payload.permissions());
  std::optional<Color> color;
  if (payload.has_color()) color = event_conv::opaqueColor(payload.color());
  std::optional<std::string> name;
  if (payload.has_name()) name = payload.name();
  ref.notifier(rolesProvider)
      .updateRole(event_conv::idText(payload.role_id()), color, payload.mentionable(), std::move(name), permissions);
}

}  // namespace korvella::bl
