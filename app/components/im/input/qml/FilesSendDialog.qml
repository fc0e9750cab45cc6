// The files-send dialog of the composer: "Send to" and the conversation, the offered files with name and size
// (pictures as thumbnails), "Edit" for pictures (the image editor; the edited picture keeps the row's name),
// "Delete" while more than one is left, and "Send".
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

    contentItem: Column {
        spacing: 16

        Item {
            width: parent.width
            height: title.implicitHeight
            Text {
                id: title
                objectName: "filesSendTitle"
                width: parent.width - 32
                text: dialog.controller.dialogTitle()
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
                tapHandler: function() { dialog.close() }
            }
        }

        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: dialog.files
                delegate: Rectangle {
                    id: row
                    objectName: "filesSendRow"
                    required property var modelData
                    required property int index
                    width: parent.width
                    height: 56
                    radius: 8
                    color: Theme.tokens.colors.fill01
                    Rectangle {
                        id: preview
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        radius: 6
                        clip: true
                        color: Theme.tokens.colors.fill02
                        Image {
                            anchors.fill: parent
                            visible: row.modelData.isImage
                            source: row.modelData.isImage ? row.modelData.file : ""
                            sourceSize: Qt.size(80, 80)
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                        KvlIcon {
                            anchors.centerIn: parent
                            visible: !row.modelData.isImage
                            codePoint: 61922
                            size: 20
                            color: Theme.tokens.colors.icon02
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
                                dialog.controller.editFile(row.index)
                                // The editor opens below a modal popup: step aside until it is done.
                                if (dialog.controller.editing)
                                    dialog.close()
                            }
                        }
                        AppTextButton {
                            objectName: "filesSendDelete"
                            visible: dialog.files.length > 1
                            label: Tr.filesSendDelete
                            pressHandler: function() { dialog.controller.removeFile(row.index) }
                        }
                    }
                }
            }
        }

        AppFilledButton {
            objectName: "filesSendButton"
            anchors.right: parent.right
            label: Tr.filesSend
            pressHandler: function() {
                dialog.controller.sendFiles()
                dialog.close()
            }
        }
    }
}
