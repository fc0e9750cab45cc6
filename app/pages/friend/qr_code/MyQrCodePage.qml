// The signed-in user's own QR code: the invitation link on a light card, with the waiting friend requests below it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

QrCodePageScaffold {
    id: page
    objectName: "myQrCodePage"
    readonly property alias model: me
    title: Tr.myQrCodeTitle
    codeData: me.link.length > 0 ? me.link : null

    MyQrCodeState { id: me }

    // The scaffold's bar has no way back of its own.
    MouseArea {
        objectName: "myQrCodeClose"
        z: 2
        width: 32
        height: 32
        anchors { top: parent.top; right: parent.right; topMargin: 8; rightMargin: 12 }
        cursorShape: Qt.PointingHandCursor
        onClicked: DialogHost.popRoute(page)
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1A6; size: 20; color: Theme.tokens.colors.text01 }
    }

    topView: Rectangle {
        objectName: "myQrAvatar"
        width: 84
        height: 84
        radius: 42
        color: "white"
        RealtimeAvatar {
            anchors.centerIn: parent
            userId: me.userId
            size: 72
            showUserInfoOnTap: false
        }
    }
    header: Column {
        width: parent ? parent.width : 280
        spacing: 4
        Item { width: 1; height: 12 }
        RealtimeNickname {
            objectName: "myQrName"
            anchors.horizontalCenter: parent.horizontalCenter
            userId: me.userId
            showUserInfoOnTap: false
            colorByRole: false
            font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 24, weight: Font.DemiBold })
        }
        RealtimeUsername {
            objectName: "myQrUsername"
            anchors.horizontalCenter: parent.horizontalCenter
            userId: me.userId
        }
    }
    footer: Item {
        width: parent ? parent.width : 280
        height: me.waitingRequests > 0 ? pill.height : 0
        Rectangle {
            id: pill
            objectName: "myQrRequests"
            visible: me.waitingRequests > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: pillRow.implicitWidth + 32
            height: 36
            radius: 40
            color: "white"
            border.width: 1
            border.color: Theme.tokens.colors.border05
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 6
                Text {
                    objectName: "myQrRequestsText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.myQrFriendRequests(String(me.waitingRequests))
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text01
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8; height: 8; radius: 4
                    color: Theme.tokens.colors.redPrimary
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: me.openRequests()
            }
        }
    }
}
