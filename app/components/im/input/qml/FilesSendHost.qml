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

    // The popup from its file, when the offer first needs it: with a router it never does.
    Loader {
        id: dialogLoader
        active: false
        Component.onCompleted: setSource(Qt.resolvedUrl("FilesSendDialog.qml"), { controller: host.controller })
        onLoaded: {
            item.parent = Qt.binding(() => host.dialogParent ? host.dialogParent : host.Window.contentItem)
            item.closed.connect(() => { if (!host.controller.editing) Qt.callLater(() => dialogLoader.active = false) })
        }
    }
}
