// The composer's icon buttons: a glyph over one press area. The design's plain icon button also builds a press
// animation, a scale and a second glyph, none of which these use, and the composer shows several with every
// conversation; on the composer's own ground they draw no circle behind the glyph. The glyph is painted: a
// Text item per button cost more than the rest of the button.
import QtQuick
import Korvella.Design

MouseArea {
    id: root
    property real iconSize: 16
    property alias glyph: icon.codePoint
    property var tapHandler: null
    property alias iconColor: icon.color
    property real padding: 0

    width: iconSize + 2 * padding
    height: width
    cursorShape: Qt.PointingHandCursor
    // A long press is no tap.
    property bool held: false
    onPressed: held = false
    onPressAndHold: held = true
    onClicked: if (!held && typeof root.tapHandler === "function") root.tapHandler()

    KvlGlyph {
        id: icon
        objectName: "iconGlyph"
        anchors.centerIn: parent
        size: root.iconSize
        color: Theme.tokens.colors.icon03
    }
}
