// An operation's glyph; while the icon font lacks it, a small dot in its place instead of an empty box.
import QtQuick
import Korvella.Design
import Korvella.ManagementLog

Item {
    id: root
    property int codePoint: 0
    property real size: 16
    property color color: Theme.tokens.colors.text02
    implicitWidth: size
    implicitHeight: size
    readonly property bool drawn: ManagementLogIcons.drawn(codePoint)
    KvlIcon { visible: root.drawn; anchors.centerIn: parent; codePoint: root.codePoint; size: root.size; color: root.color }
    Rectangle {
        visible: !root.drawn
        anchors.centerIn: parent
        width: root.size / 2; height: width; radius: width / 2
        color: Theme.tokens.colors.schemesPrimary
    }
}
