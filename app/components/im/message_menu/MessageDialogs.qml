// The dialogs the message views open: the reaction viewer, the touch reaction sheet and the pin removal
// confirmation.
pragma Singleton
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

QtObject {
    id: dialogs
    // What the reaction sheet being opened shows (one modal sheet at a time).
    property var reactionSheetArgs: ({})
    // The sheet is loaded by its address: it imports this module, whose singleton this is, and naming its type
    // here would make the two depend on each other.
    property Component reactionSheet: Component {
        Loader {
            width: parent ? parent.width : 360
            Component.onCompleted: setSource(Qt.resolvedUrl("ReactionSheet.qml"), {
                message: dialogs.reactionSheetArgs.message,
                reactionList: dialogs.reactionSheetArgs.reactions,
                initialIndex: dialogs.reactionSheetArgs.index
            })
        }
    }
    // Opened from the chip at `index`.
    function openReactionSheet(message, index) {
        reactionSheetArgs = { message: message, index: index, reactions: MessageMenuActions.reactions(message) }
        return DialogHost.showSheet({ child: reactionSheet, backgroundColor: Theme.tokens.colors.background03,
                                      sheetOptions: { useMinHeight: false } })
    }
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
