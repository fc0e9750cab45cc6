// A row's message menu once made: right click on a sent message, and the hover toolbar, built on the first hover
// only (most rows are never pointed at).
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

MessageMenu {
    id: root
    // The pointer is on the row as its host saw it before this menu was made: the toolbar follows that until the
    // menu's own handler sees the pointer.
    property bool pointed: false
    triggerMode: AppContextMenu.RightClick
    HoverHandler { id: rowHover }
    Loader {
        id: toolbarSlot
        objectName: "toolbarSlot"
        property bool wanted: false
        active: wanted
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: -16
        z: 2
        Connections { target: rowHover; function onHoveredChanged() { if (rowHover.hovered) toolbarSlot.wanted = true } }
        Component.onCompleted: if (root.pointed) wanted = true
        sourceComponent: MessageHoverToolbar {
            message: root.message
            hovered: rowHover.hovered || root.pointed
            Component.onCompleted: follow()
        }
    }
}
