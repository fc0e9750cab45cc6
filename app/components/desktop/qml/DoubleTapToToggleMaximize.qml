// The header's title area: shows the aligned title. The window's maximised state is left to the native
// window controls.
import QtQuick

Item {
    default property alias content: holder.data
    Item {
        id: holder
        anchors.fill: parent
    }
}
