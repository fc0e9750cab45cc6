// The system's picker for several files, offered to the controller's files-send dialog. A file of its own,
// made by URL at the first pick, so that the dialogs' module loads then and not with every composer.
import QtQuick.Dialogs

FileDialog {
    property var controller: null
    // The "Image/Video" pick: pictures and videos first, and offered as media.
    property bool media: false

    fileMode: FileDialog.OpenFiles
    nameFilters: media && controller ? controller.mediaNameFilters : []
    onAccepted: controller.openFileSendDialog(selectedFiles, media)
}
