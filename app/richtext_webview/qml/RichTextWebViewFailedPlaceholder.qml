// What a failed editor load shows: an error icon, the failure's text and, where a retry can help, "Retry".
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    property color backgroundColor: Theme.tokens.colors.background01
    property string text: ""
    property bool retryOffered: true
    signal retry()

    objectName: "richtext-failed-placeholder"
    color: backgroundColor

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        KvlIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 0xF135
            size: 40
            color: Theme.tokens.colors.redPrimary
        }
        Text {
            objectName: "richtext-failed-text"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.text
            color: Theme.tokens.colors.text02
            font.pixelSize: 14
        }
        AppOutlinedButton {
            objectName: "richtext-retry"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.retryOffered
            label: "Retry"
            onClicked: root.retry()
        }
    }
}
