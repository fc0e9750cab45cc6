// Ctrl+V inside a chat pane: copied files or a copied picture open the files-send dialog; text pastes as usual.
import QtQuick
import Korvella.Im.Input

Item {
    id: root
    objectName: "pasteFiles"
    property string channelId: ""
    // The pane whose focus the key is taken from.
    property Item pane: parent
    // The rich-text editor's bottom panel is open: the key does nothing here.
    property bool bottomPanelOpen: false
    readonly property alias controller: attach
    readonly property alias dialog: host.dialog

    ImAttachController {
        id: attach
        channelId: root.channelId
    }
    PasteFilesFilter {
        target: root.pane
        controller: attach
        suspended: root.bottomPanelOpen
    }
    FilesSendHost {
        id: host
        controller: attach
    }
}
