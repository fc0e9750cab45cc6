// Where a row's hover toolbar goes while the row shows it. A list's rows share one toolbar, which lies on the list's
// content and moves over the row the pointer rests on (re-parenting it into each row costs more than the crossing);
// a row outside a list makes its own, inside the row. The row's host says where the pointer is: the holder has no
// hover tracking of its own, and the row's menu is not made for a hover. The handing over is done in C++
// (HoverToolbarTie): a crossing runs no script but the one call.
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
    onPointedChanged: if (pointed) MessageMenuActions.takeToolbar(root)
    Component.onCompleted: if (pointed) MessageMenuActions.takeToolbar(root)
    // A row going away, or reused for another message, leaves the shared toolbar hidden for the next row to take.
    function letGo() { MessageMenuActions.letGoToolbar(root) }
    Component.onDestruction: letGo()
}
