// The touch list's view when there is no conversation; "Create Conversation" runs `create`.
import QtQuick
import Korvella.L10n
import Korvella.Components

Item {
    property var create: null
    implicitHeight: empty.implicitHeight
    EmptyView {
        id: empty
        objectName: "dmEmptyView"
        anchors.centerIn: parent
        width: parent.width
        padding: ({ left: 30, top: 0, right: 30, bottom: 0 })
        size: "large"
        illustration: "Acknowledge"
        title: Tr.dmListEmptyTitle
        text: Tr.dmListEmptyText
        buttonLabel: Tr.dmListCreateConversation
        buttonAction: () => { if (create) create() }
    }
}
