// A gate around its content: shown while `allowed`, otherwise an empty box of zero size so a list closes up.
import QtQuick

Item {
    id: gate
    property bool allowed: false
    default property alias content: holder.data
    visible: allowed
    implicitWidth: allowed ? holder.childrenRect.width : 0
    implicitHeight: allowed ? holder.childrenRect.height : 0
    height: implicitHeight
    Item {
        id: holder
        width: gate.width
        visible: gate.allowed
    }
}
