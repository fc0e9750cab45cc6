// A tooltip over its content, made at the first hover: a composer that is never hovered makes none. It
// lies over the content and takes no presses; from then on it opens and closes on hover as any tooltip.
import QtQuick
import Korvella.Design

Item {
    id: root
    property string message
    property int direction: KvlTooltip.Down
    property int delay: 0
    property real maxWidth: 256
    // The name of the tooltip once it is made.
    property string tooltipName: ""
    default property alias content: root.data
    readonly property Item tooltip: made
    property Item made: null

    // The content's own size: the tooltip, once made, only covers it.
    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height

    HoverHandler {
        enabled: root.made === null
        onHoveredChanged: if (hovered && root.made === null) root.made = tipForm.createObject(root)
    }
    Component {
        id: tipForm
        KvlTooltip {
            anchors.fill: parent
            objectName: root.tooltipName
            message: root.message
            direction: root.direction
            delay: root.delay
            maxWidth: root.maxWidth
        }
    }
}
