// The desktop pop-up of a conversation's pinned messages. A jump scrolls the chat to the message and keeps the
// pop-up open; a removal closes it and asks for confirmation first.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

KvlShadowBox {
    id: root
    objectName: "chatPinListWeb"
    property string channelId
    property string communityId
    property var onClose: null
    readonly property alias list: pins

    implicitWidth: 480
    implicitHeight: header.height + pins.implicitHeight
    radius: 16
    color: Theme.tokens.colors.fill04
    shadow: Theme.tokens.effects.shadowPopover

    Row {
        id: header
        x: 20
        height: 64
        spacing: 8
        KvlIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 61999
            size: 24
            color: Theme.tokens.colors.icon01
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Tr.pinListTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
    }

    ChatPinListWidget {
        id: pins
        anchors { top: header.bottom; left: parent.left; right: parent.right }
        height: implicitHeight
        channelId: root.channelId
        communityId: root.communityId
        onTapped: (message, remove) => {
            if (!remove) {
                ImRows.jumpTo(message)
                return
            }
            MessageDialogs.openPinDelete(message, () => MessageMenuActions.unpin(message))
            if (typeof root.onClose === "function") root.onClose()
        }
    }
}
