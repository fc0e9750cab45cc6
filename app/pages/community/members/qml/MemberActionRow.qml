// One moderation action on the member page: the icon and label in the danger red, faded and inert when the
// user may not do it.
import QtQuick
import Korvella.Design

Rectangle {
    id: row
    property int glyph: 0
    property string label: ""
    property bool allowed: false
    signal triggered()
    height: 56
    radius: 8
    color: Theme.tokens.colors.background01
    readonly property color tint: Theme.tokens.colors.redPrimary

    Row {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        opacity: row.allowed ? 1 : 0.5
        KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: row.glyph; size: 32; color: row.tint }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            font { family: Theme.controls.fontFamily; pixelSize: 16 }
            color: row.tint
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: row.allowed
        cursorShape: row.allowed ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: row.triggered()
    }
}
