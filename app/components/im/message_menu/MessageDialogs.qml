// The dialogs the message views open: the reaction viewer and the pin removal confirmation.
pragma Singleton
import QtQuick
import Korvella.L10n
import Korvella.Components
import Korvella.Im

QtObject {
    function openReactionViewer(message, name) {
        return DialogHost.showDialogRoute({
            cardWidth: 480, maxHeight: 700,
            padding: { left: 0, top: 0, right: 0, bottom: 0 },
            title: { title: Tr.reactionsTitle, padding: { left: 24, top: 24, right: 24, bottom: 12 } },
            childSource: Qt.resolvedUrl("ReactionViewer.qml"),
            childProperties: { message: message, name: name, reactionList: MessageMenuActions.reactions(message) }
        })
    }
    // OK waits for `onUnpin` (a function returning the pending unpin): a refusal keeps the dialog and the pin.
    function openPinDelete(message, onUnpin) {
        return DialogHost.showDialogRoute({
            cardWidth: 480, maxHeight: 700, showDialogClose: false,
            padding: { left: 32, top: 32, right: 32, bottom: 32 },
            title: { title: Tr.pinRemoveTitle, subtitle: Tr.pinRemoveSubtitle },
            childSource: Qt.resolvedUrl("PinDeleteDialog.qml"),
            childProperties: { message: message },
            button: { type: "twoH", dangerous: true, okText: Tr.pinOk, onOk: onUnpin }
        })
    }
}
