// The theme's scrollbar: 6 thick, rounded thumb, darker while hovered, 4 from the edge, draggable. Built on the
// template itself, not on a style's scrollbar whose look it replaces whole: a view showing one then loads no style.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design

T.ScrollBar {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    visible: control.policy !== T.ScrollBar.AlwaysOff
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
        opacity: control.policy === T.ScrollBar.AlwaysOn || control.active || control.size < 1 ? 1 : 0
    }
    background: Item {}
}
