// The conversation's pinned-messages button with its popover: the header's icon button rather than the standard
// one, which costs more to make than the rest of a title bar's controls together, and the bar is made with every
// conversation. Its popover is made at the first opening and its tooltip at the first hover.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im
import Korvella.Im.Input

Item {
    id: pin
    objectName: "dmPin"
    property bool active: true
    property string channelId
    property bool open: false
    // The pins panel opens under the button: the button's tooltip would stay up beside it.
    onOpenChanged: if (open && pinTip.tooltip) pinTip.tooltip.close()
    property bool popoverMade: false
    readonly property Item panel: pop.item ? pop.item.panel : null
    implicitWidth: pinButton.implicitWidth
    implicitHeight: pinButton.implicitHeight

    // Every mounted pin button opens on this request.
    PinPopRequests { onOpenRequested: pin.open = true }

    Loader {
        id: pop
        anchors.fill: parent
        active: pin.popoverMade || (pin.open && pin.active)
        onLoaded: pin.popoverMade = true
        sourceComponent: Popover {
            isOpen: pin.open && pin.active
            position: 5  // below, aligned to the button's right edge
            offset: 4
            screenPadding: 20
            allowOutsideInteraction: false
            onOpenChanged: (value) => pin.open = value
            popup: Component {
                ChatPinListWeb {
                    channelId: pin.channelId
                    communityId: ""
                    onClose: () => pin.open = false
                }
            }
        }
    }
    HoverTooltip {
        id: pinTip
        tooltipName: "pinTooltip"
        message: Tr.pinMarkedMessages
        direction: KvlTooltip.Down
        DmIconButton {
            id: pinButton
            objectName: "pinButton"
            size: ButtonStyle.ButtonSize.Small
            glyph: 61999
            pressHandler: pin.active ? () => { pin.open = !pin.open } : null
        }
    }
}
