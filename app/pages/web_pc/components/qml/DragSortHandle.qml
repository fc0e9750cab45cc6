// The grip a dragged row shows on hover; the row places it where it wants.
import QtQuick
import Korvella.Design

Item {
    id: root
    // The DragSortItem the handle belongs to, and whether it is drawn in the drag feedback.
    property var sortItem: null
    property bool feedback: false
    readonly property bool shown: !!sortItem && (feedback || (sortItem.hovered && sortItem.dragEnabled))

    implicitWidth: sortItem ? sortItem.handleWidth : 18
    implicitHeight: sortItem ? sortItem.handleSize : 18

    KvlIcon {
        objectName: "dragSortGlyph"
        // Hidden rather than only transparent: every row on screen would still draw its glyph in each frame.
        visible: root.shown
        anchors.centerIn: parent
        codePoint: 62078
        size: root.sortItem ? root.sortItem.handleSize : 18
        color: root.shown ? root.sortItem.handleColor : "transparent"
    }
}
