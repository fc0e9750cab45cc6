// The square icon button of the desktop call controls. Corners round 12 unless a side is asked square (a
// button with its menu arrow beside it). Its face (the rounded square, the hover tint easing in and out, the
// glyph) is one painted item. `isHolding` says a push-to-talk button is held: the bar that can hold one pulses it.
import QtQuick
import Korvella.VideoRoom

ControlIconFace {
    id: button
    property bool isHolding: false
    signal pressed()
    signal pointerDown()
    signal pointerUp()
    hovered: hover.hovered

    HoverHandler { id: hover; cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ForbiddenCursor }
    TapHandler {
        enabled: button.enabled
        onTapped: button.pressed()
        onPressedChanged: pressed ? button.pointerDown() : button.pointerUp()
        onCanceled: button.pointerUp()
    }
}
