// The square icon button of the desktop call controls. Corners round 12 unless a side is asked square (a
// button with its menu arrow beside it); a held push-to-talk button pulses behind itself.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: button
    property int icon: 0
    property real iconSize: 32
    property real buttonSize: 42
    property color iconColor: Theme.tokens.colors.icon02
    property color buttonColor: Theme.tokens.colors.fill04
    property real radius: 12
    property bool squareLeft: false
    property bool squareRight: false
    property bool isHolding: false
    signal pressed()
    signal pointerDown()
    signal pointerUp()
    implicitWidth: buttonSize
    implicitHeight: buttonSize

    // Made only while held: six buttons of the call's first frame should not each build a pulse.
    Loader {
        anchors.fill: parent
        active: button.isHolding
        sourceComponent: PulseCustomer {
            run: true
            repeat: true
            Rectangle { width: button.width; height: button.height; radius: button.radius; color: button.buttonColor }
        }
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: button.radius
        color: hover.hovered && button.enabled ? Qt.tint(button.buttonColor, Qt.rgba(0.62, 0.62, 0.62, 50 / 255))
                                               : button.buttonColor
        Behavior on color { ColorAnimation { duration: 200 } }
        // Square corners on a side: the same colour over that half (both halves when both are square).
        Rectangle {
            visible: button.squareLeft || button.squareRight
            x: button.squareLeft ? 0 : parent.width / 2
            width: button.squareLeft && button.squareRight ? parent.width : parent.width / 2
            height: parent.height
            color: parent.color
        }
        KvlGlyph {
            anchors.centerIn: parent
            codePoint: button.icon
            size: button.iconSize
            color: button.enabled ? button.iconColor : Theme.tokens.colors.icon04
        }
    }
    HoverHandler { id: hover; cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ForbiddenCursor }
    TapHandler {
        enabled: button.enabled
        onTapped: button.pressed()
        onPressedChanged: pressed ? button.pointerDown() : button.pointerUp()
        onCanceled: button.pointerUp()
    }
}
