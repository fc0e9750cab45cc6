// The token rows as one list inside `box`, the item sized to all of them. In a scroller the list is only as tall as
// the scroller's view and moves along with it inside the box, its content offset with it: a list as tall as all its
// rows would make every row and draw them all on every frame of a scroll.
import QtQuick
import Korvella.Web3Wallet

ListView {
    id: list
    property Flickable scroller: null
    property Item box: parent
    // The colour under the rows, painted by each row (transparent: none).
    property color rowBackground: "transparent"
    signal rowTapped(int index)
    readonly property real inView: {
        const s = scroller
        if (!s || !box) return 0
        // Read again whenever the page scrolls, its content grows or the box grows.
        const top = s.contentY + 0 * (s.contentHeight + box.height)
        const boxTop = box.mapToItem(s.contentItem, 0, 0).y
        return Math.max(0, Math.min(box.height - height, top - boxTop))
    }
    height: scroller ? Math.min(contentHeight, scroller.height) : contentHeight
    y: inView
    contentY: originY + inView
    interactive: false
    reuseItems: true
    delegate: WalletTokenRow {
        id: row
        width: ListView.view.width
        background: list.rowBackground
        onTapped: list.rowTapped(row.index)
    }
}
