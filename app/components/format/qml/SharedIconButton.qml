// A picture over a label; a tap anywhere in the column runs onTap.
import QtQuick
import Korvella.Design

Item {
    id: button
    property url picture: ""
    property string label: ""
    property var onTap: null
    implicitWidth: Math.max(48, text.implicitWidth)
    implicitHeight: 48 + 8 + text.implicitHeight
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 48
        height: 48
        sourceSize: Qt.size(48, 48)
        source: button.picture
    }
    Text {
        id: text
        y: 56
        anchors.horizontalCenter: parent.horizontalCenter
        text: button.label
        font.pixelSize: 12
        color: Theme.tokens.colors.text07
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (typeof button.onTap === "function") button.onTap()
    }
}
