// The composer's round icon buttons: a circle and a glyph over one press area, as the design's plain icon
// button draws them. That one's pressable base also builds a press animation, a scale and a second glyph,
// none of which these buttons use, and the composer shows several with every conversation.
import QtQuick
import Korvella.Design

Item {
    id: root
    property real iconSize: 16
    property int glyph: 0
    property var tapHandler: null
    property var backgroundColor: undefined
    property var iconColor: undefined
    property real padding: 0

    width: iconSize + 2 * padding
    height: width

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        // A long press is no tap.
        property bool held: false
        onPressed: held = false
        onPressAndHold: held = true
        onClicked: if (!held && typeof root.tapHandler === "function") root.tapHandler()
    }
    Rectangle {
        objectName: "circle"
        width: root.width
        height: root.height
        radius: width / 2
        color: root.backgroundColor !== undefined ? root.backgroundColor : Theme.tokens.colors.fill01
        KvlIcon {
            objectName: "iconGlyph"
            anchors.centerIn: parent
            codePoint: root.glyph
            size: root.iconSize
            color: root.iconColor !== undefined ? root.iconColor : Theme.tokens.colors.icon03
        }
    }
}
