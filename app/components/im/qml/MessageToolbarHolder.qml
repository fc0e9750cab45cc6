// Where a row's hover toolbar goes while the row shows it. A list's rows share one toolbar, which lies on the list's
// content and moves over the row the pointer rests on (re-parenting it into each row costs more than the crossing);
// a row outside a list makes its own, inside the row. The row's host says where the pointer is: the holder has no
// hover tracking of its own, and the row's menu is not made for a hover.
import QtQuick
import Korvella.Im

Item {
    id: root
    required property imMessage message
    // The pointer is on the row.
    property bool pointed: false
    // The message's bubble: the toolbar goes beside it when the list leaves room, else over its upper right corner.
    property Item bubbleItem: null
    // The toolbar while this row holds it.
    property Item toolbar: null
    // Where it goes, in this holder's coordinates.
    property point toolbarAt: Qt.point(width - (toolbar ? toolbar.width : 0) - 16, -16)
    function listOf(item) {
        let p = item
        while (p && !(p instanceof ListView)) p = p.parent
        return p
    }
    // The list's delegate this holder lies in: its place on the list's content moves with the rows above it.
    function rowOf(list) {
        let p = root
        while (p && p.parent !== list.contentItem) p = p.parent
        return p
    }
    function placeToolbar() {
        const bar = toolbar
        const list = listOf(root)
        if (!bar || !bubbleItem || !list) {
            toolbarAt = Qt.binding(() => Qt.point(root.width - (root.toolbar ? root.toolbar.width : 0) - 16, -16))
            return
        }
        const b = bubbleItem.mapToItem(list, 0, 0, bubbleItem.width, bubbleItem.height)
        const at = bar.steps.position(b, Qt.rect(0, 0, list.width, list.height))
        toolbarAt = list.mapToItem(root, at.x, at.y)
    }
    onPointedChanged: if (pointed) takeToolbar()
    // The toolbar tells its row when it shows.
    function toolbarShown() { placeToolbar() }
    Component.onCompleted: if (pointed) takeToolbar()
    function takeToolbar() {
        if (toolbar) return
        const list = listOf(root)
        const bar = MessageMenuActions.sharedToolbar(list || root, root.message)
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
        const row = list ? rowOf(list) : null
        if (row) {
            const off = root.mapToItem(row, 0, 0)
            bar.parent = list.contentItem
            // Above the list's rows and section heads.
            bar.z = 3
            bar.x = Qt.binding(() => row.x + off.x + root.toolbarAt.x)
            bar.y = Qt.binding(() => row.y + off.y + root.toolbarAt.y)
        } else {
            bar.parent = root
            bar.z = 2
            bar.x = Qt.binding(() => root.toolbarAt.x)
            bar.y = Qt.binding(() => root.toolbarAt.y)
        }
        bar.hovered = Qt.binding(() => root.pointed)
        toolbar = bar
        bar.follow()
        placeToolbar()
    }
    function releaseToolbar() { toolbar = null }
    // A row going away, or reused for another message, leaves the shared toolbar hidden for the next row to take.
    function letGo() {
        const bar = toolbar
        toolbar = null
        if (!bar || bar.holder !== root) return
        bar.hovered = false
        bar.holder = null
        bar.x = 0
        bar.y = 0
        bar.parent = null
    }
    Component.onDestruction: letGo()
}
