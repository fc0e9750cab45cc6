// A 38-high bar with rounded top corners behind the given row.
import QtQuick
import Korvella.Design

Item {
    id: bar
    property color color: Theme.tokens.colors.fill01
    default property alias content: holder.data
    implicitHeight: 38
    height: 38
    clip: true
    // Rounded on all four sides, with the bottom corners pushed out of the clip.
    Rectangle { width: parent.width; height: parent.height + 8; radius: 8; color: bar.color }
    Item { id: holder; anchors.fill: parent }
}
