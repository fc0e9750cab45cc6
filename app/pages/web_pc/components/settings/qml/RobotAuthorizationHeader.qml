// The authorisation dialogs' header: the app's picture, a dashed link and the user's own avatar, the name with
// its "APP" tag, and a line saying what is asked.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.Settings

Column {
    id: header
    property string name: ""
    property string icon: ""
    property string subtitle: ""
    spacing: 12

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        AppIconTile {
            width: 64
            height: 64
            radius: 12.8
            source: header.icon
            name: header.name
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                model: 8
                delegate: Rectangle { width: 4; height: 2; color: Theme.tokens.colors.line02 }
            }
        }
        RealtimeAvatar {
            userId: AppDialogs.signedInUserId()
            size: 64
            showUserInfoOnTap: false
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: header.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 20
            radius: 10
            color: Qt.alpha(Theme.tokens.colors.primary02, 0.12)
            Text {
                anchors.centerIn: parent
                text: Tr.wpiAppTag
                font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.Medium }
                color: Theme.tokens.colors.primary02
            }
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        height: 20
        text: header.subtitle
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
}
