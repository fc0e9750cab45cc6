import QtQuick

// The frame of a desktop settings panel: 764 wide, padded 20 at the top and `paddingLeft`/`paddingRight` at the
// sides, nothing below.
Item {
    id: root
    property real paddingLeft: 32
    property real paddingRight: 32
    default property alias content: box.data

    implicitWidth: 764
    implicitHeight: box.childrenRect.height + 20
    width: 764

    Item {
        id: box
        x: root.paddingLeft
        y: 20
        width: root.width - root.paddingLeft - root.paddingRight
        height: root.height - 20
    }
}
