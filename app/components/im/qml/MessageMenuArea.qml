// The message menu over a row's body: right click on a sent message, and the hover toolbar. A list builds many rows
// at once and the user points at few: its rows hold the toolbar while the pointer rests on them and make the menu at
// the first right press.
import QtQuick
import Korvella.Im

MessageToolbarHolder {
    id: root
    // The row has a menu at all (a desktop row, not in multi-select).
    property bool shown: true
    property bool onDemand: false
    property bool wanted: !onDemand
    // While the host scrolls the pointer crosses a new row every frame: the toolbar waits until it rests.
    property bool hold: false
    property bool open: false
    // A list tells its rows where its one pointer handler sees the pointer: the row then tracks no hover itself.
    property bool fed: false
    property bool listPointed: false
    pointed: shown && (fed ? listPointed : hover.hovered) && !hold
    // A reused row starts as a new one: the menu made for the last message it showed goes, and the toolbar.
    function drop() {
        listPointed = false
        letGo()
        if (onDemand && !open) wanted = false
    }

    Loader {
        id: menuSlot
        objectName: "menuSlot"
        anchors.fill: parent
        active: root.shown && root.wanted
        // An idle loader stays out of the scene: every shown item is a node a scrolled list walks each frame.
        visible: active
        // From its file, so that a list whose rows are never right-clicked does not load the menu's types.
        Component.onCompleted: setSource(Qt.resolvedUrl("MessageRowMenu.qml"), { message: root.message })
        onLoaded: {
            item.message = Qt.binding(() => root.message)
            item.openChanged.connect((v) => root.open = v)
        }
    }
    // The row's one hover tracking, for the toolbar.
    HoverHandler {
        id: hover
        objectName: "menuAreaHover"
        enabled: root.shown && !root.fed
    }
    // Until the menu is made, a right press at a point of the area makes it open there. A fed row is told by its
    // list, whose one press handler calls this; other rows have their own.
    function openMenuAt(x, y) {
        if (!shown || wanted) return false
        wanted = true
        if (menuSlot.item) menuSlot.item.openAtPointerPosition(x, y)
        return true
    }
    MouseArea {
        anchors.fill: parent
        enabled: !root.wanted && root.shown && !root.fed
        // Out of the scene when idle: the pointer is delivered to every shown item under it.
        visible: enabled
        acceptedButtons: enabled ? Qt.RightButton : Qt.NoButton
        cursorShape: Qt.ArrowCursor
        onPressed: (mouse) => root.openMenuAt(mouse.x, mouse.y)
    }
}
