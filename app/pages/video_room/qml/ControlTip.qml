// The tooltip of a call control, made on the first hover: at rest a bar of tipped buttons holds, for each tip,
// this item alone; the control inside tells it of the hover. The tooltip made then takes the control in and
// follows the pointer over it from then on.
import QtQuick
import Korvella.Design
import Korvella.VideoRoom

ControlTipHost {
    id: root
    // The control's edge.
    implicitWidth: 42
    implicitHeight: 42
    readonly property Item tooltip: made
    property Item made: null

    onControlHovered: if (!made) makeTip()
    // The control moves into the tooltip, which then sees the pointer over it as its ancestor.
    function makeTip() {
        const controls = Array.from(children)
        const tip = tipMaker.createObject(root)
        for (const control of controls)
            tip.content.push(control)
        made = tip
    }
    Component {
        id: tipMaker
        KvlTooltip {
            anchors.fill: parent
            direction: KvlTooltip.Up
            message: root.message
        }
    }
}
