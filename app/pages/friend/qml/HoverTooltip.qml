// The tooltip of the control it lies in, made while the pointer is over that control: the rows of a long list build
// none until one is pointed at.
import QtQuick
import Korvella.Design

Loader {
    id: tip
    property string message
    // Whether the pointer is over the control.
    property bool hovered: false
    anchors.fill: parent
    active: hovered || (item !== null && item.isOpen)
    sourceComponent: KvlTooltip { message: tip.message }
}
