// Opens the files-send route (or, without a router, the popup) whenever its controller has files ready.
import QtQuick
import Korvella.Im.Input

Item {
    id: host
    required property ImAttachController controller
    // Where the dialog is centred; the window's content by default.
    property Item dialogParent: null
    readonly property var dialog: dialogLoader.item

    Connections {
        target: host.controller
        function onFilesReady(isMedia) {
            // The window's router shows the offer as the files-send route.
            if (host.controller.pushSendRoute()) return
            dialogLoader.active = true
            dialogLoader.item.open()
        }
        function onEditingChanged() {
            if (!host.controller.editing && dialogLoader.item && host.controller.files.length > 0)
                dialogLoader.item.open()
        }
    }

    Loader {
        id: dialogLoader
        active: false
        sourceComponent: FilesSendDialog {
            parent: host.dialogParent ? host.dialogParent : host.Window.contentItem
            controller: host.controller
            onClosed: if (!host.controller.editing) Qt.callLater(() => dialogLoader.active = false)
        }
    }
}
