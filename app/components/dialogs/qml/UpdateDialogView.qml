// The update dialog's entry: a shade over everything and the dialog card. Enforced updates keep it up: the
// shade and Escape do nothing then.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components

FocusScope {
    id: entry
    objectName: "updateDialog"
    property string version: ""
    property string content: ""
    property bool enforced: false
    readonly property bool dismissible: !enforced
    anchors.fill: parent
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onEscapePressed: (event) => {
        if (entry.dismissible) UpdateDialog.close(false)
        else event.accepted = false
    }

    MouseArea {
        objectName: "updateShade"
        anchors.fill: parent
        onClicked: if (entry.dismissible) UpdateDialog.close(false)
        // Antialiased: at its whole-pixel edges the smooth-colour pipeline, which the frame has anyway, paints the
        // same pixels, and the shade then needs no blending flat-colour pipeline (a GL program) of its own.
        Rectangle { anchors.fill: parent; color: Theme.tokens.colors.scrimPrimary; antialiasing: true }
    }

    GeneralDialog {
        id: dialog
        anchors.centerIn: parent
        width: Math.min(420, entry.width - 36)
        height: implicitHeight
        cardWidth: 420
        showDialogClose: false
        padding: ({ left: 0, top: 0, right: 0, bottom: 24 })
        buttonPadding: ({ left: 24, right: 24 })
        child: shell
        button: ({ type: entry.enforced ? "oneOk" : "twoH", okText: Tr.update,
                   onOk: function() { return UpdateDialog.handleOk() }, autoPopWhenOk: false,
                   onCancel: function() { UpdateDialog.cancel() }, autoPopWhenCancel: false })
        MouseArea { anchors.fill: parent; z: -1 }  // taps on the card stay with it
    }

    Component {
        id: shell
        Item {
            implicitWidth: 420
            implicitHeight: texts.implicitHeight + texts.y + 24
            Rectangle { anchors.fill: parent; radius: 16; color: Theme.tokens.colors.fill04 }
            // The header picture spans the card and rises 71 px above it. A vector picture with a source size is
            // drawn at the screen's pixel ratio already: twice that held four times the pixels (1.5 MiB).
            Image {
                objectName: "updatePicture"
                y: -71
                width: parent.width
                height: width * 184 / 338
                sourceSize: Qt.size(width, height)
                source: "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/Bj_Update.svg"
            }
            Column {
                id: texts
                x: 24
                y: parent.width * 113 / 338 + 12
                width: parent.width - 48
                spacing: 0
                Text {
                    objectName: "updateVersionText"
                    width: parent.width
                    text: Tr.newVersionFound + ": V" + entry.version
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 20; font.weight: Font.DemiBold; lineHeight: 1.4
                    color: Theme.tokens.colors.primary02
                }
                Item { width: 1; height: 8 }
                Text {
                    width: parent.width
                    text: Tr.updateImproved
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 20; font.weight: Font.DemiBold; lineHeight: 1.4
                    color: Theme.tokens.colors.text01
                }
                Item { width: 1; height: 12 }
                Flickable {
                    id: notes
                    width: parent.width
                    height: Math.max(48, Math.min(150, notesColumn.implicitHeight))
                    contentHeight: notesColumn.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Column {
                        id: notesColumn
                        width: notes.width - 10
                        Text {
                            text: Tr.updateContents
                            textFormat: Text.PlainText
                            font.pixelSize: 16; font.weight: Font.DemiBold
                            color: Theme.tokens.colors.text01
                        }
                        Item { width: 1; height: 8 }
                        Text {
                            objectName: "updateContentText"
                            width: parent.width
                            text: entry.content
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 16
                            color: Theme.tokens.colors.text03
                        }
                    }
                    Basic.ScrollBar.vertical: KvlScrollBar {}
                }
            }
        }
    }
}
