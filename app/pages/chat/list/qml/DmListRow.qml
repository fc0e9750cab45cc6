// One conversation of the list: avatar or group icon with its badge, title and time, preview line; the
// conversation menu on a right click keeps the row drawn selected while it is open; on touch a long press opens the
// conversation's sheet (the item asks for it).
// Each visible row is built on the list's first frame, so the row is one item that draws itself and takes the
// pointer; the pieces it shows only sometimes are made from their files while shown (their types load then). The
// model sets its index and conversation (required by the item).
import QtQuick
import Korvella.Chat.List

DmRowItem {
    id: row

    // The first right click makes the menu (made with every row it would cost more than the row), loaded by
    // address so its types load then, not with the list; the menu then takes the right clicks itself.
    onMenuRequested: (x, y) => {
        const made = Qt.createComponent(menu === "group" ? "DmRowGroupMenu.qml" : "DmRowDirectMenu.qml")
            .createObject(row, { x: desktop ? 8 : 0, width: width - (desktop ? 16 : 0), height: height })
        menuItem = made
        menuOpen = Qt.binding(() => made.opened)
        made.openAtPointerPosition(x, y)
    }
}
