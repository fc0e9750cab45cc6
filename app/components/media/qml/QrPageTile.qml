// One white tile under the QR card: a glyph over its label.
import QtQuick
import Korvella.Design

Rectangle {
    id: tile
    property int glyph: 0
    property string label: ""
    signal tapped()
    height: column.implicitHeight + 24
    radius: 16
    color: "white"
    Column {
        id: column
        y: 12
        width: parent.width
        spacing: 4
        KvlIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: tile.glyph
            size: 32
            color: Theme.tokens.colors.icon02
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.label
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.tokens.colors.text02
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.tapped()
    }
}
