# The permission gate: the signed-in user's bits in a community or channel, watched once per pair.
list(APPEND components_sources permissions/permission_watch.h permissions/permission_watch.cpp)
list(APPEND components_qml permissions/qml/PermissionBuilder.qml)
list(APPEND components_deps bl_permission bl_community)
