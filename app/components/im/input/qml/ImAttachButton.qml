// The composer's "Image/Video" tool button: picks several pictures, videos or files and offers them in the
// files-send dialog, whose "Send" hands them to the channel's message store.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im.Input

Item {
    id: root
    objectName: "attachTool"
    property string channelId: ""
    // Where the dialog is centred; the window's content by default.
    property Item dialogParent: null
    readonly property alias controller: attach
    readonly property var dialog: dialogLoader.item
    signal picking()

    implicitWidth: 28
    implicitHeight: 28

    ImAttachController {
        id: attach
        channelId: root.channelId
        onPickerRequested: (isMedia) => {
            if (!root.picker)
                root.picker = Qt.createComponent(Qt.resolvedUrl("ImFilePicker.qml"))
                                .createObject(root, { controller: attach, media: true })
            root.picker.open()
        }
        onFilesReady: (isMedia) => {
            if (attach.pushSendRoute()) return
            dialogLoader.active = true
            dialogLoader.item.open()
        }
        // Back from the picture editor.
        onEditingChanged: {
            if (!attach.editing && dialogLoader.item && attach.files.length > 0)
                dialogLoader.item.open()
        }
    }

    HoverTooltip {
        anchors.centerIn: parent
        message: Tr.attachImageVideo
        direction: KvlTooltip.Up
        ComposerIconButton {
            objectName: "attachButton"
            iconSize: 20
            padding: 4
            glyph: 61922
            iconColor: Theme.tokens.colors.icon02
            tapHandler: function() {
                root.picking()
                attach.pick(true)
            }
        }
    }

    // The system's file picker, built on first use and then kept.
    property var picker: null

    // The popup from its file, when the offer first needs it: with a router it never does.
    Loader {
        id: dialogLoader
        active: false
        Component.onCompleted: setSource(Qt.resolvedUrl("FilesSendDialog.qml"), { controller: attach })
        onLoaded: {
            item.parent = Qt.binding(() => root.dialogParent ? root.dialogParent : root.Window.contentItem)
            item.closed.connect(() => { if (!attach.editing) Qt.callLater(() => dialogLoader.active = false) })
        }
    }
}
