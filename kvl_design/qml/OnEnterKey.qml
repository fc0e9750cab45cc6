// Enter (Return or keypad Enter) runs the registered action once per key press; repeats do nothing, and the
// key is consumed even when no action is registered. A button inside registers itself by walking up its
// parents to the first item with `kvlOnEnterKey` and setting `enterAction`; the last one wins.
import QtQuick

FocusScope {
    id: root
    readonly property bool kvlOnEnterKey: true
    property var enterAction: null
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }

    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        event.accepted = true
        if (!event.isAutoRepeat && typeof root.enterAction === "function")
            root.enterAction.apply(null, [])
    }

    Component.onCompleted: forceActiveFocus()
}
