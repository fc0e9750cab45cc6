// Shown when start-up could not finish: what went wrong, and a way to quit.
import QtQuick
import Korvella.Design
import Korvella.L10n

Rectangle {
    id: page
    objectName: "startupFailedPage"
    property string errorText
    color: Theme.tokens.colors.background02

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 16
        Text {
            width: parent.width
            text: Tr.startupFailedTitle
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "startupError"
            width: parent.width
            text: page.errorText
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
        }
        Rectangle {
            objectName: "quitButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(120, label.implicitWidth + 48)
            height: 40
            radius: 8
            color: quitArea.pressed ? Theme.tokens.colors.primary02 : Theme.tokens.colors.bluePrimary
            Text {
                id: label
                anchors.centerIn: parent
                text: Tr.quit
                color: "white"
                font.pixelSize: 15
            }
            MouseArea {
                id: quitArea
                anchors.fill: parent
                onClicked: Qt.quit()
            }
        }
    }
}
