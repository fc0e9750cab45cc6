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
        anchors.fill: parent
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
                            KvlIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                codePoint: 61992
                                size: 20
                                color: Theme.tokens.colors.icon02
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
        AppIconButton {
            objectName: "inputAddTrigger"
            anchors.centerIn: parent
            iconSize: 20
            padding: 4
            glyph: 61822
            backgroundColor: "transparent"
            iconColor: Theme.tokens.colors.icon02
            tapHandler: function() { pop.isOpen = !pop.isOpen }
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
