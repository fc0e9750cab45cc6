// Across the chat pane's width when the user may not send: the plain notice, or for a notice channel the
// invitation to subscribe to it.
import QtQuick
import Korvella.Design
import Korvella.L10n

BlockedMessageBar {
    id: notice
    objectName: "mayNoSendPermission"
    // Whether the channel is a notice channel (its messages can be subscribed to).
    property bool subscribable: false
    signal subscribeRequested()

    glyph: subscribable ? 0xF164 : 0xF15D
    text: subscribable ? Tr.homeSubscribeHint : Tr.homeNoInputPermission
    AppFilledButton {
        objectName: "subscribeMessagesButton"
        visible: notice.subscribable
        size: ButtonStyle.ButtonSize.Small
        label: Tr.homeSubscribeMessages
        pressHandler: () => notice.subscribeRequested()
    }
}
