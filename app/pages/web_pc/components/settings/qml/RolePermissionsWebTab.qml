// "Permission Settings": the switches of the selected entry over working bits; saving sends only "permissions".
// The owner entry shows every switch on and fixed; administrator moves only for the community's owner.
import QtQuick
import Korvella.Roles

RolePermissionsList {
    id: tab
    property QtObject editor: null
    property bool ownerUser: false
    property string working: editor ? editor.permissions : "0"
    readonly property bool dirty: editor !== null && working !== editor.permissions
    readonly property bool canSave: editor !== null && !editor.ownerEntry
    objectName: "rolePermissionsWebTab"
    showSearch: false
    communityId: editor ? editor.communityId : ""
    roleId: editor ? editor.selectedId : ""
    permissions: working
    readOnly: editor !== null && editor.ownerEntry
    onSwitched: (set) => working = set
    function discard() { working = editor.permissions }
    function save() { editor.savePermissions(working) }
}
