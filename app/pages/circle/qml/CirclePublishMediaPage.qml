// The media post editor's page: the desktop's upload and editor dialogs, or the full-screen mobile editor. The
// state and every decision are the C++ editor's; the page pops itself when the editor is done.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

Item {
    id: page
    objectName: "circlePublishMediaPage"
    readonly property alias editor: editor
    readonly property Item form: loader.item
    implicitWidth: loader.item ? loader.item.implicitWidth : 820
    implicitHeight: loader.item ? loader.item.implicitHeight : 600

    CirclePublishMediaEditor {
        id: editor
        onCloseRequested: (published) => DialogHost.popRoute(page, published ? true : null)
        onDraftDialogRequested: page.askToKeep()
    }
    Component.onCompleted: {
        editor.pageKey = DialogHost.routeOf(page).pageKey || ""
    }

    // "Do you want to keep this editing": "retain" keeps the draft (the editor stays when a check fails),
    // "not retain" drops this edit's draft; dismissing changes nothing.
    function askToKeep() {
        if (DialogHost.mobileBrowser)
            return DialogHost.showSheet({ child: keepSheet, title: Tr.circleMediaKeepEditing })
        return DialogHost.showConfirmationDialog({
            title: Tr.circleMediaTips, subtitle: Tr.circleMediaKeepEditing,
            okText: Tr.circleMediaRetain, cancelText: Tr.circleMediaNotRetain,
            onOk: function() { Qt.callLater(editor.retain) },
            onCancel: function() { Qt.callLater(editor.discard) } })
    }
    Component {
        id: keepSheet
        Column {
            id: options
            width: parent ? parent.width : 390
            Repeater {
                model: [{ label: Tr.circleMediaRetain, keep: true }, { label: Tr.circleMediaNotRetain, keep: false }]
                Item {
                    required property var modelData
                    objectName: modelData.keep ? "keepRetain" : "keepNotRetain"
                    width: options.width
                    height: 56
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData.label
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 16
                        color: Theme.tokens.colors.text02
                    }
                    TapHandler {
                        onTapped: {
                            const keep = parent.modelData.keep
                            DialogHost.popRoute(options)
                            Qt.callLater(keep ? editor.retain : editor.discard)
                        }
                    }
                }
            }
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: setSource(DialogHost.mobileBrowser ? "CirclePublishMediaMobile.qml"
                                                                  : "CirclePublishMediaDesktop.qml", { editor: editor })
    }
}
