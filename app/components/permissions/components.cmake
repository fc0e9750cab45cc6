# The permission gate: the signed-in user's bits in a community or channel, watched once per pair.
list(APPEND components_sources permissions/permission_watch.h permissions/permission_watch.cpp)
list(APPEND components_qml permissions/qml/PermissionBuilder.qml)
list(APPEND components_deps bl_permission bl_community)
# The role views: the tag, the role and member rows, the overwrite switch with its row, the role overview.
list(APPEND components_sources permissions/role_views_bridge.h permissions/role_views_bridge.cpp)
list(APPEND components_qml permissions/qml/RoleCardWidget.qml permissions/qml/PermissionSwitch.qml
  permissions/qml/PermissionSwitchRow.qml permissions/qml/RoleReorderItem.qml permissions/qml/RoleMemberItem.qml
  permissions/qml/RoleBase.qml)
list(APPEND components_deps app_permission_titles app_mixins)
