// The theme's scrollbar: 6 thick, rounded thumb, darker while hovered, 4 from the edge, draggable.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design

Basic.ScrollBar {
    id: control
    padding: Theme.controls.scrollbarMargin
    interactive: true
    hoverEnabled: true
    minimumSize: 0.05

    contentItem: Rectangle {
        implicitWidth: control.Theme.controls.scrollbarThickness
        implicitHeight: control.Theme.controls.scrollbarThickness
        radius: control.Theme.controls.scrollbarRadius
        color: control.hovered || control.pressed ? control.Theme.controls.scrollbarThumbHovered
                                                  : control.Theme.controls.scrollbarThumb
        opacity: control.policy === Basic.ScrollBar.AlwaysOn || control.active || control.size < 1 ? 1 : 0
    }
    background: Item {}
}
