// "Permissions" (or "Who can access it"): the private switch, the add rows, and the roles and members holding
// an overwrite in the channel, each opening its editor. Making the channel public asks first.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "channelPermissionPage"
    readonly property alias permissions: permissions
    implicitWidth: 520
    implicitHeight: 720
    color: Theme.tokens.colors.background01

    ChannelPermissionModel { id: permissions }
    Component.onCompleted: permissions.open()

    function switchTo(on) {
        if (on) { permissions.setPrivate(true); return }
        DialogHost.showConfirmationDialog({ title: Tr.cpScopeTitle, subtitle: Tr.cpScopeText, showCancel: true,
                                            dangerous: false, barrierDismissible: true,
                                            onOk: function() { permissions.setPrivate(false) } })
    }

    PageBar { id: bar; title: permissions.showEveryone ? Tr.cpPermissions : Tr.cpWhoCanAccess }
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 24
        clip: true
        visible: permissions.found
        Column {
            id: column
            x: 16
            width: parent.width - 32
            spacing: 12
            FormSection {
                width: parent.width
                visible: !permissions.isCircle && permissions.mayManage
                SwitchListItem {
                    objectName: "privateSwitch"
                    title: Tr.cpPrivateChannel
                    leadingIcon: 61789
                    value: permissions.isPrivate
                    disabled: permissions.busy
                    changeHandler: (on) => page.switchTo(on)
                }
            }
            Rectangle {
                objectName: "noRightNotice"
                visible: !permissions.isCircle && !permissions.mayManage
                width: parent.width
                height: notice.implicitHeight + 24
                radius: 10
                color: Theme.tokens.colors.fill01
                Row {
                    x: 12; y: 12
                    spacing: 8
                    KvlIcon { codePoint: 0xF224; size: 18; color: Theme.tokens.colors.icon02 }
                    Text {
                        id: notice
                        width: column.width - 62
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: Tr.cpNoRight
                        font { family: Theme.controls.fontFamily; pixelSize: 13 }
                        color: Theme.tokens.colors.text02
                    }
                }
            }
            FormSection {
                width: parent.width
                visible: permissions.mayManage
                ListItemWithChevron {
                    objectName: "addRoleRow"
                    title: Tr.cpAddRole
                    leadingIcon: 61944
                    tapHandler: () => permissions.openRow("addRole")
                }
                ListItemWithChevron {
                    objectName: "addMemberRow"
                    title: Tr.cpAddMember
                    leadingIcon: 61944
                    tapHandler: () => permissions.openRow("addMember")
                }
            }
            Item {
                width: parent.width
                height: 28
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.cpSelectedList
                    font { family: Theme.controls.fontFamily; pixelSize: 15; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                AppTextButton {
                    objectName: "editListButton"
                    visible: permissions.mayManage
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    label: Tr.cpEdit
                    pressHandler: () => permissions.openRow("editList")
                }
            }
            FormSection {
                width: parent.width
                title: Tr.cpSelectedRoles
                Repeater {
                    model: permissions.roles
                    ListItem {
                        required property var modelData
                        objectName: "roleRow_" + modelData.id
                        title: modelData.name
                        leading: Component { KvlIcon { codePoint: 61849; size: 24; color: modelData.color } }
                        trailing: permissions.mayManage ? chevron : null
                        tapHandler: () => permissions.openRow("role", modelData.id, modelData.name)
                    }
                }
                ListItemWithChevron {
                    objectName: "everyoneRow"
                    visible: permissions.showEveryone
                    title: Tr.cpEveryone
                    leading: Component { KvlIcon { codePoint: 61849; size: 24; color: Theme.tokens.colors.icon02 } }
                    tapHandler: () => permissions.openRow("everyone")
                }
            }
            FormSection {
                width: parent.width
                title: Tr.cpSelectedMembers
                visible: permissions.members.length > 0
                Repeater {
                    model: permissions.members
                    ListItem {
                        required property var modelData
                        objectName: "memberRow_" + modelData.id
                        title: modelData.name
                        trailing: permissions.mayManage ? chevron : null
                        tapHandler: () => permissions.openRow("role", modelData.id, modelData.name)
                    }
                }
            }
            Text {
                objectName: "noMembers"
                visible: permissions.members.length === 0
                width: parent.width
                topPadding: 24
                horizontalAlignment: Text.AlignHCenter
                text: Tr.rlNoSelection
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text03
            }
        }
    }
    Component {
        id: chevron
        KvlIcon { codePoint: 0xF1DC; size: 16; color: Theme.tokens.colors.icon03 }
    }
}
