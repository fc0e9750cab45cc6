// The "+" at the start of the composer: a small popover whose "File" row opens the system file dialog for
// several files of any type, offered in the files-send dialog. Without the right to attach files there is no
// button, only an 8 px gap.
import QtQuick
import QtQuick.Dialogs
import Korvella.Design
import Korvella.L10n
import Korvella.Im.Input

Item {
    id: root
    objectName: "inputAddButton"
    property string channelId: ""
    readonly property alias controller: attach
    readonly property alias dialog: host.dialog
    readonly property bool shown: attach.attachAllowed
    // A row was pressed: the composer drops its focus.
    signal picking()

    implicitWidth: shown ? 28 : 8
    implicitHeight: 28

    ImAttachController {
        id: attach
        channelId: root.channelId
        onPickerRequested: (isMedia) => picker.open()
    }

    Popover {
        id: pop
        width: 28
        height: 28
        visible: root.shown
        position: 1
        offset: 6
        onOpenChanged: (v) => isOpen = v
        popup: Component {
            KvlShadowBox {
                implicitWidth: 170
                implicitHeight: rows.implicitHeight + 4
                radius: 12
                color: Theme.tokens.colors.background01
                Column {
                    id: rows
                    x: 4
                    y: 2
                    width: 162
                    Rectangle {
                        id: fileRow
                        objectName: "inputAddFile"
                        width: parent.width
                        height: 40
                        radius: 8
                        color: fileTap.pressed ? Theme.tokens.colors.fill12
                               : fileHover.hovered ? Theme.tokens.colors.fill03 : "transparent"
                        Row {
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 20
                                height: 20
                                sourceSize: Qt.size(40, 40)
                                source: "qrc:/qt-project.org/imports/Korvella/Im/Input/input_file.svg"
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: Tr.inputAddFile
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: Theme.tokens.colors.text01
                            }
                        }
                        HoverHandler { id: fileHover; cursorShape: Qt.PointingHandCursor }
                        TapHandler {
                            id: fileTap
                            onTapped: {
                                root.picking()
                                pop.isOpen = false
                                attach.pick(false)
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "inputAddTrigger"
            width: 28
            height: 28
            radius: 6
            color: triggerHover.hovered || pop.isOpen ? Theme.tokens.colors.fill03 : "transparent"
            Image {
                anchors.centerIn: parent
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                source: "qrc:/qt-project.org/imports/Korvella/Im/Input/input_add.svg"
            }
            HoverHandler { id: triggerHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: pop.isOpen = !pop.isOpen }
        }
    }

    FileDialog {
        id: picker
        fileMode: FileDialog.OpenFiles
        onAccepted: attach.openFileSendDialog(selectedFiles, false)
    }

    FilesSendHost {
        id: host
        controller: attach
    }
}
