// The already-bound dialog: the title in red, the words, the card of the user the account belongs to and
// "I Got It". The press runs the caller's action, which closes the dialog; without one it closes with true.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Rectangle {
    id: body
    objectName: "accountAlreadyBindDialog"
    property string title
    property string content
    // {userId, username, nickname, avatar}
    property var user: ({})
    property QtObject onConfirm: null
    // The window's, not the parent's: the card the body lies in takes its width from this implicit width.
    readonly property real screenWidth: Window.window ? Window.width : 420
    implicitWidth: Math.min(420, screenWidth - 40)
    implicitHeight: column.implicitHeight + 32 + 16
    radius: 16
    color: Theme.tokens.colors.background03

    Column {
        id: column
        x: 24
        y: 32
        width: body.width - 48
        Text {
            objectName: "boundTitle"
            width: parent.width
            text: body.title
            wrapMode: Text.Wrap
            font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
            color: Theme.tokens.colors.redPrimary
        }
        Item { width: 1; height: 4 }
        Text {
            objectName: "boundContent"
            width: parent.width
            text: body.content
            wrapMode: Text.Wrap
            font { family: Theme.controls.fontFamily; pixelSize: 16 }
            color: Theme.tokens.colors.text01
        }
        Item { width: 1; height: 12 }
        Rectangle {
            objectName: "boundUserCard"
            width: parent.width
            height: 72
            radius: 8
            color: "transparent"
            border.color: Theme.tokens.colors.border01
            border.width: 1
            Avatar {
                id: avatar
                objectName: "boundUserAvatar"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                size: 40
                url: body.user.avatar || ""
            }
            Column {
                anchors { left: avatar.right; leftMargin: 8; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                RealtimeNickname {
                    objectName: "boundUserName"
                    width: parent.width
                    userId: body.user.userId || ""
                    userName: body.user.nickname || body.user.username || ""
                    showUserInfoOnTap: false
                    font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 16, weight: Font.Medium })
                }
                RealtimeUsername {
                    objectName: "boundUserUsername"
                    width: parent.width
                    userId: body.user.userId || ""
                    username: body.user.username || ""
                    font.pixelSize: 12
                }
            }
        }
        Item { width: 1; height: 24 }
        AppFilledButton {
            objectName: "boundGotIt"
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: Tr.accountBoundGotIt
            pressHandler: function() {
                if (body.onConfirm) return body.onConfirm.run()
                DialogHost.popRoute(body, true)
            }
        }
    }
}
