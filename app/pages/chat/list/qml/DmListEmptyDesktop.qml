// The desktop list's view when there is no conversation.
import QtQuick
import Korvella.L10n
import Korvella.Components

Item {
    implicitHeight: empty.implicitHeight
    EmptyView {
        id: empty
        objectName: "dmEmptyView"
        anchors.centerIn: parent
        width: parent.width
        padding: ({ left: 30, top: 0, right: 30, bottom: 0 })
        size: "small"
        illustration: "Search_contacts"
        text: Tr.dmListEmptyDesktop
    }
}
