// The message menu over a row's body: right click on a sent message, and the hover toolbar. A list builds many rows
// at once and the user points at few: its rows make the toolbar's holder on the first hover and the menu at the
// first right press instead.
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
    property bool toolbarWanted: !onDemand
    // While the host scrolls the pointer crosses a new row every frame: a hover then makes nothing until it rests.
    property bool hold: false
    property bool open: false
    onHoldChanged: if (!hold && hover.hovered) toolbarWanted = true
    // A reused row starts as a new one: the menu and holder made for the last message it showed go.
    function drop() {
        if (!onDemand) return
        toolbarWanted = false
        if (!open) wanted = false
    }

    Loader {
        id: menuSlot
        objectName: "menuSlot"
        anchors.fill: parent
        active: root.shown && root.wanted
        // An idle loader stays out of the scene: every shown item is a node a scrolled list walks each frame.
        visible: active
        sourceComponent: MessageRowMenu {
            message: root.message
            onOpenChanged: (v) => root.open = v
        }
    }
    Loader {
        objectName: "toolbarHolder"
        anchors.fill: parent
        // Over the right-press area: the toolbar's buttons take the pointer.
        z: 1
        active: root.shown && root.toolbarWanted
        visible: active
        sourceComponent: MessageToolbarHolder {
            message: root.message
            bubbleItem: root.bubbleItem
            pointed: hover.hovered
        }
    }
    // The row's one hover tracking: it makes the toolbar's holder and tells it where the pointer is.
    HoverHandler {
        id: hover
        enabled: root.shown
        onHoveredChanged: if (hovered && !root.hold) root.toolbarWanted = true
    }
    // Until the menu is made, a right press makes it open at the pointer.
    MouseArea {
        anchors.fill: parent
        enabled: !root.wanted && root.shown
        acceptedButtons: enabled ? Qt.RightButton : Qt.NoButton
        cursorShape: Qt.ArrowCursor
        onPressed: (mouse) => {
            root.wanted = true
            if (menuSlot.item) menuSlot.item.openAtPointerPosition(mouse.x, mouse.y)
        }
    }
}
