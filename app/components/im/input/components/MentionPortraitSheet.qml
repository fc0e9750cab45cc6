// The full-height sheet of the portrait pickers: a handle, the title with
// "Done" on the right, and the picker's body. "Done" runs `doneHandler` and
// closes; any other way out closes without it.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.L10n

T.Popup {
    id: sheet
    property string title: ""
    property var doneHandler: null
    default property alias body: bodyItem.data

    modal: true
    closePolicy: T.Popup.CloseOnEscape
    focus: true
    padding: 0
    width: parent ? parent.width : 360
    height: parent ? parent.height - 24 : 600
    x: 0
    y: parent ? parent.height - height : 0

    T.Overlay.modal: Rectangle { color: Theme.tokens.colors.scrimScrimBlack60 }
    background: Rectangle {
        radius: 16
        color: Theme.tokens.colors.background01
        // Square bottom corners: the sheet sits on the window's edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 16
            color: parent.color
        }
    }

    contentItem: Item {
        DragIndicator {
            id: handle
            anchors.horizontalCenter: parent.horizontalCenter
        }
        BottomSheetAppBar {
            id: bar
            anchors.top: handle.bottom
            width: parent.width
            title: sheet.title
            trailing: Component {
                AppFilledButton {
                    objectName: "portraitSheetDone"
                    label: Tr.mentionDialogDone
                    size: ButtonStyle.ButtonSize.Medium
                    pressHandler: function() {
                        if (typeof sheet.doneHandler === "function") sheet.doneHandler()
                        sheet.close()
                    }
                }
            }
        }
        Item {
            id: bodyItem
            anchors.top: bar.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }
}
