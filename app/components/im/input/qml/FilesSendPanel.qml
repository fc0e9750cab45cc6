// The files-send dialog's content: "Send to" and the conversation, the offered files with name and size
// (pictures as thumbnails), "Edit" for pictures (the image editor; the edited picture keeps the row's name),
// "Delete" while more than one is left, and "Send". Shown by the composer's popup and by the files-send route.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im
import Korvella.Im.Input

Column {
    id: panel
    required property ImAttachController controller
    readonly property var files: controller.files
    // The close icon, "Cancel", and after "Send".
    signal closeRequested()
    // A picture went to the editor.
    signal editStarted()

    function send() {
        if (panel.files.length === 0) return
        panel.controller.sendFiles()
        panel.closeRequested()
    }

    spacing: 16

    Item {
        width: parent.width
        height: title.implicitHeight
        Text {
            id: title
            objectName: "filesSendTitle"
            width: parent.width - 32
            // Again once the route gives the channel.
            text: panel.controller.channelId === "" ? "" : panel.controller.sendDialogTitle()
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        AppIconButton {
            objectName: "filesSendClose"
            anchors.right: parent.right
            anchors.verticalCenter: title.verticalCenter
            iconSize: 20
            glyph: 61938
            backgroundColor: "transparent"
            tapHandler: function() { panel.closeRequested() }
        }
    }

    Column {
        width: parent.width
        spacing: 8
        Repeater {
            model: panel.files
            delegate: Rectangle {
                id: row
                objectName: "filesSendRow"
                required property var modelData
                required property int index
                width: parent.width
                height: 56
                radius: 8
                color: Theme.tokens.colors.fill01
                // Media: the picture, or a video's first frame, cropped to fill; a plain file: its type's mark
                // in a box of the low surface.
                readonly property bool media: row.modelData.isImage || row.modelData.isVideo
                Rectangle {
                    id: preview
                    objectName: "filesSendPreview"
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    radius: row.media ? 8 : 10
                    clip: true
                    color: row.media ? Theme.tokens.colors.fill02 : Theme.tokens.colors.schemesSurfaceContainerLow
                    border.width: row.media ? 0 : 0.5
                    border.color: Theme.tokens.colors.line03
                    Image {
                        objectName: "filesSendThumbnail"
                        anchors.fill: parent
                        visible: row.media && status === Image.Ready
                        source: row.media ? row.modelData.thumbnail : ""
                        sourceSize: Qt.size(72, 72)
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    // A video: the play mark on a dark disc, so it shows over any frame.
                    Rectangle {
                        objectName: "filesSendPlay"
                        anchors.centerIn: parent
                        visible: row.modelData.isVideo
                        width: 20; height: 20
                        radius: 10
                        color: Qt.rgba(0, 0, 0, 0.5)
                        KvlIcon {
                            anchors.centerIn: parent
                            codePoint: 0xF1C6
                            size: 14
                            color: Theme.tokens.colors.icon05
                        }
                    }
                    // A plain file: its type's mark, as its message card will show it.
                    FileTypeIcon {
                        objectName: "filesSendTypeIcon"
                        anchors.centerIn: parent
                        visible: !row.media
                        label: row.modelData.typeLabel
                        scale: 0.6
                    }
                }
                Column {
                    anchors.left: preview.right
                    anchors.leftMargin: 12
                    anchors.right: actions.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        text: row.modelData.size
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                }
                Row {
                    id: actions
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    AppTextButton {
                        objectName: "filesSendEdit"
                        visible: row.modelData.isImage
                        label: Tr.menuEdit
                        pressHandler: function() {
                            panel.controller.editFile(row.index)
                            if (panel.controller.editing)
                                panel.editStarted()
                        }
                    }
                    AppTextButton {
                        objectName: "filesSendDelete"
                        visible: panel.files.length > 1
                        label: Tr.filesSendDelete
                        pressHandler: function() { panel.controller.removeFile(row.index) }
                    }
                }
            }
        }
    }

    // Two equal buttons side by side: Cancel sends nothing.
    Row {
        width: parent.width
        spacing: 12
        AppOutlinedButton {
            objectName: "filesSendCancel"
            width: (parent.width - parent.spacing) / 2
            label: Tr.cancel
            pressHandler: function() { panel.closeRequested() }
        }
        AppFilledButton {
            objectName: "filesSendButton"
            width: (parent.width - parent.spacing) / 2
            label: Tr.filesSend
            enabled: panel.files.length > 0
            pressHandler: function() { panel.send() }
        }
    }
}
