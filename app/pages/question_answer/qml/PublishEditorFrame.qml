// The frame both editors share: on the desktop an 820 px dialog (title, the header, the body, "Cancel" and
// "Publish"), on the mobile layout a full page (close, title, "Publish", the header, the body). Neither closing
// nor publishing closes it by itself: the editor decides and the page pops itself.
import QtQuick
import QtQuick.Controls.Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: frame
    required property QtObject editor
    property string dialogTitle
    property string mobileTitle
    property string hint
    // Above the body: the title input or the question's title.
    property Component header: null
    property bool gapAfterSingle: false
    readonly property Item body: loader.item ? loader.item.body : null
    readonly property bool mobile: DialogHost.mobileBrowser
    readonly property var colors: Theme.tokens.colors
    signal edited(string markup, string plain)
    implicitWidth: loader.item ? loader.item.implicitWidth : 820
    implicitHeight: loader.item ? loader.item.implicitHeight : 560

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: frame.mobile ? mobilePage : desktopDialog
    }

    Component {
        id: bodyComponent
        PublishEditorFields {
            editor: frame.editor
            hint: frame.hint
            onEdited: (markup, plain) => frame.edited(markup, plain)
        }
    }

    Component {
        id: desktopDialog
        GeneralDialog {
            id: dialogCard
            objectName: "publishEditorDialog"
            property Item body: null
            cardWidth: 820
            maxHeight: null
            padding: ({ left: 32, top: 28, right: 32, bottom: 32 })
            title: ({ title: frame.dialogTitle })
            onClose: function() { frame.editor.leave() }
            button: ({ type: "twoRight", okText: Tr.circleMediaPublish, cancelText: Tr.circleMediaCancel,
                       onOk: frame.editor.canPublish ? function() { frame.editor.publish() } : null,
                       autoPopWhenOk: false,
                       onCancel: function() { frame.editor.leave() }, autoPopWhenCancel: false })
            child: Item {
                implicitWidth: 756
                implicitHeight: desktopColumn.implicitHeight
                Column {
                    id: desktopColumn
                    width: 756
                    spacing: 12
                    Loader { width: 756; sourceComponent: frame.header }
                    Loader {
                        id: desktopBody
                        width: 756
                        sourceComponent: bodyComponent
                        onLoaded: { item.contentHeight = 220; dialogCard.body = item }
                    }
                }
            }
        }
    }

    Component {
        id: mobilePage
        Rectangle {
            objectName: "publishEditorMobile"
            readonly property Item body: mobileBody.item
            color: frame.colors.background01
            implicitWidth: 390
            implicitHeight: 760
            Item {
                id: bar
                width: parent.width
                height: 52
                AppIconButton {
                    objectName: "publishEditorClose"
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: 0xF104
                    iconSize: 24
                    padding: 6
                    tapHandler: function() { frame.editor.leave() }
                }
                Text {
                    anchors.centerIn: parent
                    text: frame.mobileTitle
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: frame.colors.text01
                }
                Text {
                    objectName: "publishEditorPublish"
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    text: Tr.circleMediaPublish
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 16
                    color: frame.editor.canPublish ? frame.colors.primary03 : frame.colors.text04
                    TapHandler { enabled: frame.editor.canPublish; onTapped: frame.editor.publish() }
                }
            }
            Flickable {
                id: scroller
                anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
                contentHeight: column.implicitHeight + 24
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: column
                    x: 16
                    width: scroller.width - 32
                    spacing: 12
                    Loader { width: column.width; sourceComponent: frame.header }
                    Loader {
                        id: mobileBody
                        width: column.width
                        sourceComponent: bodyComponent
                        onLoaded: {
                            item.contentHeight = 320
                            item.mobile = true
                            item.gapAfterSingle = Qt.binding(() => frame.gapAfterSingle)
                        }
                    }
                }
            }
        }
    }
}
