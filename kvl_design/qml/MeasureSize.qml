// Reports its child's size through `change` whenever it differs from the last one (always the first time).
import QtQuick

Item {
    id: root
    signal change(size size)
    default property alias content: holder.data
    property size _oldSize
    property bool _measured: false

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        onChildrenRectChanged: root._check()
    }

    function _check() {
        const child = holder.children.length > 0 ? holder.children[0] : null
        const s = child ? Qt.size(child.width, child.height) : Qt.size(0, 0)
        if (_measured && s.width === _oldSize.width && s.height === _oldSize.height)
            return
        _measured = true
        _oldSize = s
        root.change(s)
    }
    Component.onCompleted: _check()
}
