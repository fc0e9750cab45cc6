// The pin button of a chat header: opens the conversation's pinned messages beside it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    objectName: "pinPopWidget"
    property bool active: true
    property string channelId
    property string communityId
    property bool open: false
    readonly property Item panel: pop.panel

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    // Every mounted pin button opens on this request.
    PinPopRequests { onOpenRequested: root.open = true }

    Popover {
        id: pop
        anchors.fill: parent
        isOpen: root.open && root.active
        position: 5  // below, aligned to the button's right edge
        offset: 4
        screenPadding: 20
        allowOutsideInteraction: false
        onOpenChanged: (value) => root.open = value
        popup: Component {
            ChatPinListWeb {
                channelId: root.channelId
                communityId: root.communityId
                onClose: () => root.open = false
            }
        }
        KvlTooltip {
            message: Tr.pinMarkedMessages
            direction: KvlTooltip.Down
            AppIconButton3 {
                id: button
                objectName: "pinButton"
                size: ButtonStyle.ButtonSize.Small
                glyph: 61999
                pressHandler: root.active ? () => { root.open = !root.open } : null
            }
        }
    }
}
