/*
 * Turns role events into calls on the role store: a created role is built as a complete record and
 * handed over, a deleted one is named by its id alone.
 */
#include "business_layer/src/providers/online_handler/handle_role_deleted_or_created.h"

#include <memory>

#include "business_layer/proto_gen/role.pb.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"

namespace korvella::bl {

void handleRoleCreated(provider::Ref& ref, const role::UserRoleCreateMessage& payload) {
  auto role = std::make_shared<models::RoleStruct>();
  role->communityId = event_conv::idText(payload.community_id());
  role->roleId = event_conv::idText(payload.role_id());
  role->name = payload.name();
  role->color = event_conv::opaqueColor(payload.color());
  role->mentionable = payload.mentionable();
  role->visible = payload.visible();
  role->permissions = event_conv::bits(payload.permissions());
  role->position = 0;
  role->type = models::communityRoleTypeFromValue(payload.type());
  // The record is given up here, so each field has to be set before this line.
  ref.notifier(rolesProvider).addRole(std::move(role));
}

void handleRoleDeleted(provider::Ref& ref, const role::UserRoleDelMessage& payload) {
  // No community is passed, so the store has to find the role by its id.
  ref.notifier(rolesProvider).deleteRole(event_conv::idText(payload.role_id()));
}

}  // namespace korvella::bl
