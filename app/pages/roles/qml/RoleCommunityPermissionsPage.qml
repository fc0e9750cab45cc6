// A role's community permissions ("Roles" over the role's name, with "Save"), or the owner's, all on and fixed.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

Rectangle {
    id: page
    objectName: "roleCommunityPermissionsPage"
    readonly property alias model: perms
    color: Theme.tokens.colors.background02
    RoleCommunityPermissionsPage { id: perms }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: perms.title
        subtitle: perms.subtitle
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: !perms.edited } }
        actions: perms.ownerEntry || perms.readOnly || !perms.found ? []
                 : [saveAction]
        AppBarAction { id: saveAction; text: Tr.rlSave; tapHandler: function() { perms.save() } }
    }
    Text {
        objectName: "roleMissing"
        visible: !perms.found
        anchors.centerIn: parent
        text: Tr.rlRoleNotFound
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
    Flickable {
        visible: perms.found
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: list.implicitHeight + 24
        clip: true
        Column {
            width: parent.width
            Text {
                objectName: "readOnlyNotice"
                visible: perms.readOnly && !perms.ownerEntry
                x: 16
                width: parent.width - 32
                wrapMode: Text.Wrap
                bottomPadding: 8
                text: Tr.rlReadOnly
                font { family: Theme.controls.fontFamily; pixelSize: 13 }
                color: Theme.tokens.colors.text03
            }
            RolePermissionsList {
                id: list
                x: 16
                width: parent.width - 32
                communityId: perms.communityId
                roleId: perms.roleId
                permissions: perms.permissions
                readOnly: perms.readOnly
                onSwitched: (set) => perms.permissions = set
            }
        }
    }
}
