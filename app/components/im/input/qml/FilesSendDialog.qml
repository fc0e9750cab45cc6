// The composer's files-send popup, used where no router shows the files-send route.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.L10n
import Korvella.Im.Input

T.Popup {
    id: dialog
    objectName: "filesSendDialog"
    required property ImAttachController controller
    readonly property var files: controller.files

    modal: true
    closePolicy: T.Popup.CloseOnEscape
    width: 420
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    padding: 24
    // Closed for the picture editor, the offer stays.
    onClosed: if (!controller.editing) controller.discard()

    T.Overlay.modal: Rectangle { color: Theme.tokens.colors.scrimScrimBlack60 }

    background: Rectangle { radius: 16; color: Theme.tokens.colors.fill04 }

    contentItem: FilesSendPanel {
        controller: dialog.controller
        onCloseRequested: dialog.close()
        // The editor opens below a modal popup: step aside until it is done.
        onEditStarted: dialog.close()
    }
}
