// Where a row's hover toolbar goes while the row shows it. A list's rows share one toolbar, which moves to the row
// the pointer rests on; a row outside a list makes its own. The row's host says where the pointer is: the holder
// has no hover tracking of its own, and the row's menu is not made for a hover.
import QtQuick
import Korvella.Im

Item {
    id: root
    required property imMessage message
    // The pointer is on the row.
    property bool pointed: false
    // The message's bubble: the toolbar goes beside it when the list leaves room, else over its upper right corner.
    property Item bubbleItem: null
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
    onPointedChanged: if (pointed) takeToolbar()
    // The toolbar tells its row when it shows.
    function toolbarShown() { placeToolbar() }
    Item {
        id: toolbarSlot
        objectName: "toolbarSlot"
        // The toolbar while this row holds it.
        property Item item: null
        width: item ? item.width : 0
        height: item ? item.height : 0
        x: root.width - width - 16
        y: -16
        z: 2
        Component.onCompleted: if (root.pointed) root.takeToolbar()
    }
    function takeToolbar() {
        if (toolbarSlot.item) return
        const host = listOf(root) || root
        const bar = MessageMenuActions.sharedToolbar(host, root.message)
        if (!bar) return
        if (bar.holder && bar.holder !== root) {
            // Another row keeps it while the pointer is on it or one of its menus is open: it comes here after.
            if (bar.pointerOn || MessageMenuActions.menuLock) {
                bar.waiting = root
                return
            }
            bar.holder.releaseToolbar()
        }
        bar.holder = root
        bar.message = root.message
        bar.parent = toolbarSlot
        bar.hovered = Qt.binding(() => root.pointed)
        toolbarSlot.item = bar
        bar.follow()
        placeToolbar()
    }
    function releaseToolbar() { toolbarSlot.item = null }
    // A row going away, or reused for another message, leaves the shared toolbar hidden for the next row to take.
    function letGo() {
        const bar = toolbarSlot.item
        toolbarSlot.item = null
        if (!bar || bar.holder !== root) return
        bar.hovered = false
        bar.holder = null
        bar.parent = null
    }
    Component.onDestruction: letGo()
}
