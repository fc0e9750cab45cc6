// The desktop toolbar over a hovered message: the reaction picker, "Reply" and "More" (the message menu
// without "Add Reactions"). While any message menu is open (menuLock) it neither shows nor hides.
// It rests as its face: the real buttons are made, and kept, once the pointer reaches the toolbar, it takes the
// keyboard focus or someone asks for one of them (`button`). A list's pointer crosses many rows and reaches few
// toolbars.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    objectName: "hoverToolbar"
    required property imMessage message
    // Whether the pointer is over the message.
    property bool hovered: false
    property bool canReact: MessageMenuActions.toolbarReacts(message)
    readonly property alias steps: toolbarSteps
    readonly property bool shown: toolbarSteps.visible
    // The pointer is on the toolbar itself; the row that shows it (a list's rows share one toolbar).
    readonly property bool pointerOn: own.hovered
    property Item holder: null
    // A row that asked for the toolbar while another kept it.
    property Item waiting: null
    // The real buttons are made.
    property bool made: false
    implicitWidth: face.implicitWidth
    implicitHeight: 32
    visible: shown
    // Its buttons lie within it and their panels open on the window's layers: clipping lets a pointer move that is
    // not over the toolbar skip its items.
    clip: true
    onPointerOnChanged: { if (pointerOn) made = true; handOn() }
    onActiveFocusChanged: if (activeFocus) made = true
    // One of the real buttons or their holders by its object name, made first if need be.
    function button(name) {
        made = true
        return real.item ? real.item.parts[name] ?? null : null
    }
    Connections { target: MessageMenuActions; function onMenuLockChanged() { root.handOn() } }
    function handOn() {
        const next = waiting
        if (!next || pointerOn || MessageMenuActions.menuLock) return
        waiting = null
        if (next.pointed) MessageMenuActions.takeToolbar(next)
    }

    // Hides a moment after the pointer leaves, so crossing from the bubble onto the toolbar keeps it up.
    HoverToolbarState {
        id: toolbarSteps
        sent: root.message.sendStatus === "sent"
        locked: MessageMenuActions.menuLock
    }
    onHoveredChanged: if (hovered) toolbarSteps.rowEntered(); else toolbarSteps.rowLeft()
    // The toolbar rises above its row: the pointer on it is no longer over the row, and keeps it up itself.
    HoverHandler {
        id: own
        onHoveredChanged: if (hovered) toolbarSteps.toolbarEntered(); else toolbarSteps.toolbarLeft()
    }
    // The wheel over the toolbar scrolls the list under it, as over the messages.
    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: (event) => {
            let list = root.parent
            while (list && !(list instanceof Flickable)) list = list.parent
            if (!list) return
            const dy = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 8 * 2
            // A list laid out bottom to top scrolls the other way round.
            const up = list.verticalLayoutDirection === ListView.BottomToTop
            const top = list.originY, bottom = list.originY + Math.max(0, list.contentHeight - list.height)
            list.contentY = Math.max(top, Math.min(bottom, list.contentY - (up ? -dy : dy)))
        }
    }

    HoverToolbarFace {
        id: face
        visible: !real.item
        width: implicitWidth
        height: implicitHeight
        reacts: root.canReact
        colors: Theme.tokens.colors
    }
    // From its file, so that a toolbar resting as its face loads neither the menu's nor the panel's types.
    Loader {
        id: real
        active: root.made
        Component.onCompleted: setSource(Qt.resolvedUrl("MessageHoverToolbarBar.qml"), { toolbar: root })
    }
}
