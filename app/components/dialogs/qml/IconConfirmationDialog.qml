// The warning card: picture, title, text and stacked full-width buttons. OK does not close it: its action
// closes it (DialogHost.popRoute) with true or with nothing.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

FocusScope {
    id: card
    objectName: "iconConfirmationDialog"
    property string okText: ""
    property var onOk: null
    property string content: ""
    property string title: ""
    property var cancelText: undefined
    property bool showCancel: true
    property real cardWidth: 420
    implicitWidth: cardWidth
    implicitHeight: column.implicitHeight + 32 + 16
    focus: true
    Keys.onEscapePressed: DialogHost.popRoute(card)

    Rectangle { anchors.fill: parent; radius: 16; color: Theme.tokens.colors.background03 }
    Column {
        id: column
        x: 24
        y: 32
        width: parent.width - 48
        // The "Warning_icon" picture goes here once the artwork is in the design package.
        Text {
            objectName: "iconDialogTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.title
            textFormat: Text.PlainText
            font.pixelSize: 20; font.weight: Font.DemiBold; lineHeight: 1.4
            color: Theme.tokens.colors.text01
        }
        Item { width: 1; height: 4 }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.content
            textFormat: Text.PlainText
            font.pixelSize: 16; lineHeight: 1.5
            color: Theme.tokens.colors.text03
        }
        Item { width: 1; height: 24 }
        AppOutlinedButton {
            objectName: "iconDialogCancel"
            visible: card.showCancel
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: card.cancelText !== undefined && card.cancelText !== null ? card.cancelText : Tr.cancel
            pressHandler: function() { DialogHost.popRoute(card, false) }
        }
        Item { width: 1; height: 8 }
        AppFilledButton {
            objectName: "iconDialogOk"
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: card.okText
            pressHandler: typeof card.onOk === "function" ? card.onOk : null
        }
    }
}
