// Who can see a private channel: the selected roles and members, with the owner and administrator roles
// locked in, each removable through the page's confirmation; and the button opening the picker.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: section
    objectName: "channelAccessSection"
    required property QtObject access
    property bool mayManage: false
    property string communityId: ""
    // (id, isUser, title) of an entry whose overwrite should go.
    property var removeHandler: null
    property var addHandler: null
    implicitHeight: body.implicitHeight + 16
    color: Theme.tokens.colors.background03

    component Part: Column {
        id: part
        property string title: ""
        property var items: []
        property bool members: false
        width: body.width
        spacing: 8
        topPadding: 12
        Text {
            text: part.title
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
        Item {
            visible: part.items.length === 0
            width: parent.width
            height: 96
            Column {
                anchors.centerIn: parent
                spacing: 6
                KvlIcon { anchors.horizontalCenter: parent.horizontalCenter; codePoint: 0xF1FD; size: 32; color: Theme.tokens.colors.icon04 }
                Text {
                    text: Tr.wcsNoSelection
                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                    color: Theme.tokens.colors.text03
                }
            }
        }
        FormSection {
            visible: part.items.length > 0
            width: parent.width
            Repeater {
                model: part.items
                ChannelPermissionItem {
                    required property var modelData
                    objectName: (part.members ? "accessMember_" : "accessRole_") + modelData.id
                    width: parent ? parent.width : 0
                    communityId: section.communityId
                    userId: part.members ? modelData.id : ""
                    roleColor: part.members ? "" : modelData.color
                    name: part.members ? nick.shownName : modelData.name
                    tag: modelData.tag
                    locked: modelData.locked || !section.mayManage
                    tooltip: modelData.tooltip
                    removeAction: () => { if (section.removeHandler) section.removeHandler(modelData.id, part.members, name) }
                    RealtimeNickname {
                        id: nick
                        visible: false
                        userId: part.members ? modelData.id : ""
                        communityId: section.communityId
                        showUserInfoOnTap: false
                    }
                }
            }
        }
    }

    Column {
        id: body
        x: 16
        width: parent.width - 32
        Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line06 }
        Item {
            width: parent.width
            height: 52
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.wcsWhoCanAccess
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            AppFilledButton {
                objectName: "addMembersOrRoles"
                visible: section.mayManage
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                size: ButtonStyle.ButtonSize.Small
                label: Tr.wcsAddMembersOrRoles
                pressHandler: () => { if (section.addHandler) section.addHandler() }
            }
        }
        Part { objectName: "selectedRoles"; title: Tr.cpSelectedRoles; items: section.access.roles }
        Part { objectName: "selectedMembers"; title: Tr.cpSelectedMembers; items: section.access.members; members: true }
    }
}
