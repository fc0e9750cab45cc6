// A row's message menu once made: right click on a sent message, and the hover toolbar, built on the first hover
// only (most rows are never pointed at).
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

MessageMenu {
    id: root
    // The pointer is on the row as its host saw it before this menu was made: the toolbar follows that until the
    // menu's own handler sees the pointer.
    property bool pointed: false
    // The message's bubble: the toolbar goes beside it when the list leaves room, else over its upper right corner.
    property Item bubbleItem: null
    triggerMode: AppContextMenu.RightClick
    HoverHandler { id: rowHover }
    function listOf(item) {
        let p = item
        while (p && !(p instanceof ListView)) p = p.parent
        return p
    }
    function placeToolbar() {
        const bar = toolbarSlot.item
        const list = listOf(root)
        if (!bar || !bubbleItem || !list) {
            toolbarSlot.x = root.width - toolbarSlot.width - 16
            toolbarSlot.y = -16
            return
        }
        const b = bubbleItem.mapToItem(list, 0, 0, bubbleItem.width, bubbleItem.height)
        const at = bar.steps.position(b, Qt.rect(0, 0, list.width, list.height))
        const local = list.mapToItem(root, at.x, at.y)
        toolbarSlot.x = local.x
        toolbarSlot.y = local.y
    }
    Loader {
        id: toolbarSlot
        objectName: "toolbarSlot"
        property bool wanted: false
        active: wanted
        x: root.width - width - 16
        y: -16
        z: 2
        onLoaded: root.placeToolbar()
        Connections {
            target: toolbarSlot.item
            function onVisibleChanged() { if (toolbarSlot.item.visible) root.placeToolbar() }
        }
        Connections { target: rowHover; function onHoveredChanged() { if (rowHover.hovered) toolbarSlot.wanted = true } }
        Component.onCompleted: if (root.pointed) wanted = true
        sourceComponent: MessageHoverToolbar {
            message: root.message
            hovered: rowHover.hovered || root.pointed
            Component.onCompleted: follow()
        }
    }
}
