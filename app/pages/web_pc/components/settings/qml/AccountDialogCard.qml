// The body of the desktop account dialogs: a title, a text that may mark the address or number, the dialog's
// own fields, and Cancel beside the main action. Cancel closes with false.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.SignIn

Column {
    id: card
    width: 372
    spacing: 0
    property string title
    property string text
    // Drawn in the primary colour wherever it occurs in the text.
    property string marked: ""
    property string cancelText: Tr.accountCancel
    property string okText
    property bool okEnabled: true
    property var okHandler: null
    property var cancelHandler: () => DialogHost.popRoute(card, false)
    default property alias fields: holder.data

    Text {
        width: parent.width
        text: card.title
        wrapMode: Text.Wrap
        font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    Item { width: 1; height: 8 }
    Text {
        objectName: "accountDialogText"
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: card.marked !== "" ? Text.StyledText : Text.PlainText
        text: card.marked !== "" ? SignInText.highlighted(card.text, card.marked, Theme.tokens.colors.primary02)
                                 : card.text
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
    Column {
        id: holder
        width: parent.width
        topPadding: 20
        spacing: 4
    }
    Row {
        id: buttons
        width: parent.width
        spacing: 16
        topPadding: 24
        // Half each, unless the main label needs more: it then takes what it needs, Cancel the rest.
        readonly property real half: (width - spacing) / 2
        AppOutlinedButton {
            id: cancelButton
            objectName: "accountDialogCancel"
            width: buttons.width - buttons.spacing - okButton.width
            height: 40
            label: card.cancelText
            pressHandler: () => card.cancelHandler()
        }
        AppFilledButton {
            id: okButton
            objectName: "accountDialogOk"
            width: Math.min(Math.max(buttons.half, implicitWidth),
                            buttons.width - buttons.spacing - Math.min(buttons.half, cancelButton.implicitWidth))
            height: 40
            label: card.okText
            enabled: card.okEnabled
            pressHandler: () => card.okHandler ? card.okHandler() : null
        }
    }
}
