// The message menu over a row's body: right click on a sent message, and the hover toolbar. A list builds many rows
// at once and the user points at few: its rows make the menu on the first hover or right press instead.
import QtQuick
import Korvella.Im

Item {
    id: root
    required property imMessage message
    // The row has a menu at all (a desktop row, not in multi-select).
    property bool shown: true
    // The message's bubble, which the hover toolbar is placed against.
    property Item bubbleItem: null
    property bool onDemand: false
    property bool wanted: !onDemand
    // While the host scrolls the pointer crosses a new row every frame: a hover then makes no menu until it rests.
    property bool hold: false
    property bool open: false
    onHoldChanged: if (!hold && firstHover.enabled && firstHover.hovered) wanted = true
    // A reused row starts as a new one: the menu made for the last message it showed goes.
    function drop() { if (onDemand && !open) wanted = false }

    Loader {
        id: menuSlot
        objectName: "menuSlot"
        anchors.fill: parent
        active: root.shown && root.wanted
        // An idle loader stays out of the scene: every shown item is a node a scrolled list walks each frame.
        visible: active
        sourceComponent: MessageRowMenu {
            message: root.message
            bubbleItem: root.bubbleItem
            pointed: firstHover.hovered
            onOpenChanged: (v) => root.open = v
        }
    }
    // Until the menu is made: the first hover makes it, and a right press makes it open at the pointer.
    HoverHandler {
        id: firstHover
        enabled: root.onDemand && root.shown
        onHoveredChanged: if (hovered && !root.hold) root.wanted = true
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.onDemand && !root.wanted && root.shown
        acceptedButtons: enabled ? Qt.RightButton : Qt.NoButton
        cursorShape: Qt.ArrowCursor
        onPressed: (mouse) => {
            root.wanted = true
            if (menuSlot.item) menuSlot.item.openAtPointerPosition(mouse.x, mouse.y)
        }
    }
}
