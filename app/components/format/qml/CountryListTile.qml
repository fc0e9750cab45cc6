// One country row: the name for the language, the dial code and a chevron, over an inset divider.
import QtQuick
import Korvella.Design

Item {
    id: tile
    required property int index
    required property string name
    required property string dialCode
    signal tapped()
    objectName: "country_" + index
    implicitHeight: 52

    Rectangle {
        anchors.fill: parent
        color: Theme.tokens.colors.fill01
        opacity: area.pressed ? 1 : area.containsMouse ? 0.5 : 0
    }
    Row {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        Text {
            width: parent.width - code.width - chevron.width - 2 * parent.spacing
            text: tile.name
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 16
            color: Theme.tokens.colors.text01
        }
        Text { id: code; text: tile.dialCode; font.pixelSize: 16; color: Theme.tokens.colors.text01 }
        KvlIcon {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF1DC
            size: 16
            color: Theme.tokens.colors.icon03
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 32
        height: 1
        color: Theme.tokens.colors.line03
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.tapped()
    }
}
