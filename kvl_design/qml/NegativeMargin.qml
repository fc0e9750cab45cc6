// Lets its child reach beyond the box by the given margins, e.g. a row spanning its parent's padding.
import QtQuick

Item {
    id: root
    property real leftMargin: 0
    property real topMargin: 0
    property real rightMargin: 0
    property real bottomMargin: 0
    default property alias content: holder.data

    width: parent ? parent.width : 0
    clip: false

    Item {
        id: holder
        objectName: "negativeMarginContent"
        x: -root.leftMargin
        y: -root.topMargin
        width: root.width + root.leftMargin + root.rightMargin
        height: root.height + root.topMargin + root.bottomMargin
    }
}
