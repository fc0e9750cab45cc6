// The hidden way into the debug page: shows its child unchanged; holding a press on it for five seconds opens
// the debug page. Shorter presses and taps reach the child as usual. In a build without the developer tools
// no debug page is registered and the hold does nothing.
import QtQuick
import Korvella.Components

Item {
    id: root
    default property alias content: holder.data
    // How long the press must be held, in seconds.
    property real holdSeconds: 5
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item { id: holder; anchors.fill: parent }

    TapHandler {
        objectName: "debugLongPress"
        longPressThreshold: root.holdSeconds
        // A passive grab only: the child's own handlers keep their taps and presses.
        gesturePolicy: TapHandler.DragThreshold
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        onLongPressed: RootNavigator.pushPlainPage("debug")
    }
}
