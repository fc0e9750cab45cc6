// The token rows as one list for `box`, the item sized to all of them. In a scroller the list lies over the box's
// part in the scroller's view, outside the scrolled content: a scroll step then moves the rows once (the list's
// content), not once more with the page's content and again with the list. A list as tall as all its rows would
// make every row and draw them all on every frame of a scroll.
import QtQuick
import Korvella.Web3Wallet

ListView {
    id: list
    property Flickable scroller: null
    // Where the rows belong; it stays their owner while they lie over it in the scroller.
    property Item box: null
    // The colour under the rows, painted by each row (transparent: none).
    property color rowBackground: "transparent"
    signal rowTapped(int index)
    // The box's place in the scroller's view.
    readonly property point boxAt: {
        const s = scroller
        if (!s || !box) return Qt.point(0, 0)
        // Read again whenever the page scrolls, resizes, its content grows or the box grows.
        s.contentY + s.contentX + s.width + s.contentHeight + box.height + box.width
        return box.mapToItem(s, 0, 0)
    }
    parent: scroller ? scroller : box
    visible: !box || box.visible
    width: box ? box.width : 0
    x: scroller ? boxAt.x : 0
    y: scroller ? Math.max(0, boxAt.y) : 0
    height: scroller ? Math.max(0, Math.min(scroller.height, boxAt.y + (box ? box.height : 0)) - y) : contentHeight
    contentY: originY + (scroller ? y - boxAt.y : 0)
    interactive: false
    reuseItems: true
    delegate: WalletTokenRow {
        id: row
        width: ListView.view.width
        background: list.rowBackground
        onTapped: list.rowTapped(row.index)
    }
}
