// "Do you want to keep this editing" of both editors: the confirmation dialog on the desktop, the options sheet
// on the mobile layout. "retain" keeps the draft, "not retain" drops it; dismissing keeps the editor open.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: prompt
    required property QtObject editor

    function ask() {
        if (DialogHost.mobileBrowser)
            return DialogHost.showSheet({ child: keepSheet, title: Tr.circleMediaKeepEditing,
                                          sheetOptions: { useMinHeight: false } })
        return DialogHost.showConfirmationDialog({
            title: Tr.circleMediaTips, subtitle: Tr.circleMediaKeepEditing,
            okText: Tr.circleMediaRetain, cancelText: Tr.circleMediaNotRetain,
            onOk: function() { Qt.callLater(prompt.editor.retain) },
            onCancel: function() { Qt.callLater(prompt.editor.discard) } })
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
                            Qt.callLater(keep ? prompt.editor.retain : prompt.editor.discard)
                        }
                    }
                }
            }
        }
    }
}
