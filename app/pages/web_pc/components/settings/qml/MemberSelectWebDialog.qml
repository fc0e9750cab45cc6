// "Add member": the community's members without the role, ticked into a selection that "Add" gives the role.
// "Cancel" or a click outside adds nobody.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

Rectangle {
    id: dialog
    objectName: "memberSelectWebDialog"
    property QtObject members: null
    readonly property alias selector: selector
    implicitWidth: 480
    implicitHeight: 700
    radius: 16
    color: Theme.tokens.colors.background01

    Connections {
        target: dialog.members
        function onAdded() { DialogHost.popRoute(dialog, "added") }
    }
    Column {
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 8
        Text {
            text: Tr.rmAddMember
            font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Text {
            text: dialog.members ? dialog.members.roleName : ""
            font { family: Theme.controls.fontFamily; pixelSize: 13 }
            color: Theme.tokens.colors.text03
        }
        RoleMemberSelector {
            id: selector
            objectName: "memberSelectWebSelector"
            width: parent.width
            topPadding: 8
            listHeight: 440
            listLabel: Tr.rmSelectMembers
            rowColor: Theme.tokens.colors.background02
            communityId: dialog.members ? dialog.members.communityId : ""
            roleId: dialog.members ? dialog.members.roleId : ""
        }
    }
    Row {
        anchors { right: parent.right; bottom: parent.bottom; margins: 24 }
        spacing: 12
        AppOutlinedButton {
            objectName: "memberSelectWebCancel"
            label: Tr.rmCancel
            pressHandler: () => DialogHost.popRoute(dialog)
        }
        AppFilledButton {
            objectName: "memberSelectWebAdd"
            label: Tr.rmAdd
            enabled: selector.list.selectedCount > 0
            loading: dialog.members !== null && dialog.members.busy
            pressHandler: selector.list.selectedCount > 0 ? (() => dialog.members.add(selector.list)) : null
        }
    }
}
