// "Edit Selected List": the roles (never everyone) and members holding an overwrite in the channel, each with
// a remove button that asks first.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "overwriteItemsEditPage"
    readonly property alias permissions: permissions
    implicitWidth: 520
    implicitHeight: 640
    color: Theme.tokens.colors.background01

    ChannelPermissionModel { id: permissions }
    Component.onCompleted: permissions.open()

    function askRemove(id, isUser) {
        return DialogHost.showConfirmationDialog({ title: isUser ? Tr.cpRemoveMember : Tr.cpRemoveRole,
                                                   subtitle: Tr.cpRemoveText, okText: Tr.cpRemove,
                                                   dangerous: true, showCancel: true, barrierDismissible: true,
                                                   onOk: function() { permissions.remove(id, isUser) } })
    }

    PageBar { id: bar; title: Tr.cpEditList }
    NoSelection {
        objectName: "noSelection"
        visible: permissions.roles.length === 0 && permissions.members.length === 0
        anchors.centerIn: parent
    }
    Flickable {
        visible: permissions.roles.length > 0 || permissions.members.length > 0
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 24
        clip: true
        Column {
            id: column
            x: 16
            width: parent.width - 32
            spacing: 12
            FormSection {
                width: parent.width
                title: Tr.cpSelectedRoles
                Repeater {
                    model: permissions.roles
                    ListItem {
                        required property var modelData
                        objectName: "listedRole_" + modelData.id
                        title: modelData.name
                        leading: Component { KvlIcon { codePoint: 61849; size: 24; color: modelData.color } }
                        trailing: Component {
                            AppIconButton {
                                objectName: "removeListed"
                                glyph: 61938
                                iconSize: 18
                                tapHandler: () => page.askRemove(modelData.id, false)
                            }
                        }
                    }
                }
            }
            NoSelection { visible: permissions.roles.length === 0; width: parent.width }
            FormSection {
                width: parent.width
                title: Tr.cpSelectedMembers
                Repeater {
                    // A member whose record has not arrived is not offered.
                    model: permissions.members.filter(m => m.name.length > 0)
                    ListItem {
                        required property var modelData
                        objectName: "listedMember_" + modelData.id
                        title: modelData.name
                        trailing: Component {
                            AppIconButton {
                                objectName: "removeListed"
                                glyph: 61938
                                iconSize: 18
                                tapHandler: () => page.askRemove(modelData.id, true)
                            }
                        }
                    }
                }
            }
            NoSelection { visible: permissions.members.length === 0; width: parent.width }
        }
    }

    component NoSelection: Text {
        horizontalAlignment: Text.AlignHCenter
        text: Tr.rlNoSelection
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
}
