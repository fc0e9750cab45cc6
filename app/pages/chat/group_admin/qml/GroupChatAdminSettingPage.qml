// A group chat's administrators: the count out of three, and for the owner "Add" (the member picker) and a
// "Remove" on each row.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupAdmin

Rectangle {
    id: page
    objectName: "groupChatAdminSettingPage"
    property string channelId
    property bool inDialog: false
    readonly property alias admins: admins
    readonly property var colors: Theme.tokens.colors
    implicitWidth: 480
    implicitHeight: 560
    color: colors.background01

    GroupAdminList {
        id: admins
        channelId: page.channelId
    }

    Column {
        id: head
        visible: admins.present
        x: 16
        width: parent.width - 32
        spacing: 8
        Item { width: 1; height: 8 }
        Text {
            text: Tr.groupAdminTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 18
            font.weight: 600
            color: page.colors.text01
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.groupAdminExplain
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: page.colors.text04
        }
        Item {
            width: parent.width
            height: 32
            Text {
                objectName: "groupAdminCount"
                anchors.verticalCenter: parent.verticalCenter
                text: admins.countLine
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: 600
                color: page.colors.text02
            }
            AppTextButton {
                objectName: "groupAdminAdd"
                visible: admins.isOwner
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                size: ButtonStyle.ButtonSize.Small
                label: Tr.groupAdminAdd
                pressHandler: () => admins.add()
            }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: parent.bottom }
        visible: admins.present && admins.count === 0
        LoadingIndicator {
            objectName: "groupAdminLoading"
            visible: admins.loading
            anchors.centerIn: parent
            size: 32
        }
        EmptyView {
            objectName: "groupAdminEmpty"
            visible: !admins.loading
            anchors.centerIn: parent
            width: parent.width - 60
            size: "large"
            illustration: "EmptyGray"
            text: Tr.groupAdminEmpty
        }
    }

    ListView {
        id: list
        objectName: "groupAdminRows"
        visible: admins.present && admins.count > 0
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: parent.bottom
                  leftMargin: 16; rightMargin: 16; topMargin: 8 }
        clip: true
        model: admins
        delegate: Rectangle {
            id: row
            required property string userId
            required property string username
            required property int index
            objectName: "groupAdmin_" + userId
            width: list.width
            height: 60
            radius: 12
            color: page.colors.fill02
            // Only the outer corners are round.
            Rectangle {
                visible: list.count > 1
                width: parent.width
                height: 12
                y: row.index === 0 ? parent.height - 12 : 0
                color: parent.color
            }
            Rectangle {
                visible: list.count > 2 && row.index > 0 && row.index < list.count - 1
                width: parent.width
                height: 12
                y: parent.height - 12
                color: parent.color
            }
            Rectangle {
                visible: row.index > 0
                x: 60
                width: parent.width - 60
                height: 0.5
                color: page.colors.line03
            }
            RealtimeAvatar {
                id: avatar
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                userId: row.userId
                size: 32
                showUserInfoOnTap: false
            }
            Column {
                anchors { left: avatar.right; leftMargin: 12; right: remove.left; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                RealtimeNickname {
                    userId: row.userId
                    showUserInfoOnTap: false
                    font.pixelSize: 14
                    font.weight: 600
                    color: page.colors.text01
                }
                Text {
                    text: row.username
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: page.colors.text04
                }
            }
            AppFilledButton {
                id: remove
                objectName: "groupAdminRemove_" + row.userId
                visible: admins.isOwner
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                size: ButtonStyle.ButtonSize.Small
                label: Tr.groupAdminRemove
                pressHandler: () => admins.remove(row.userId)
            }
        }
    }
}
