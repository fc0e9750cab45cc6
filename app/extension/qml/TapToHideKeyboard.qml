import QtQuick
import Korvella.Extension

// A tap anywhere on the content takes the keyboard focus from the focused field; the tap still reaches the
// content.
Item {
    id: area
    default property alias content: box.data
    implicitWidth: box.childrenRect.width
    implicitHeight: box.childrenRect.height

    Item {
        id: box
        anchors.fill: parent
    }
    TapHandler {
        gesturePolicy: TapHandler.DragThreshold
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        onTapped: {
            const focused = area.Window.activeFocusItem
            if (focused) focused.focus = false
            UiUtils.hideKeyboard()
        }
    }
}
