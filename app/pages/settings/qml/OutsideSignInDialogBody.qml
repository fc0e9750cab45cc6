// The panel that stands in for an outside provider's own sign-in: the account's id there and its shown name.
// "Sign in" closes it with {id, name}; tapping outside closes it with nothing.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.SignIn

Rectangle {
    id: body
    objectName: "outsideSignInDialog"
    property string title
    // The window's, not the parent's: the card the body lies in takes its width from this implicit width.
    readonly property real screenWidth: Window.window ? Window.width : 420
    implicitWidth: Math.min(420, screenWidth - 40)
    implicitHeight: column.implicitHeight + 32 + 16
    radius: 16
    color: Theme.tokens.colors.background03

    Column {
        id: column
        x: 24
        y: 32
        width: body.width - 48
        spacing: 12
        Text {
            width: parent.width
            text: body.title
            wrapMode: Text.Wrap
            font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        SignInTextField {
            id: idField
            objectName: "outsideIdField"
            width: parent.width
            hint: Tr.outsideSignInId
        }
        SignInTextField {
            id: nameField
            objectName: "outsideNameField"
            width: parent.width
            hint: Tr.outsideSignInName
        }
        AppFilledButton {
            objectName: "outsideSignInButton"
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: Tr.outsideSignInButton
            pressHandler: idField.text.trim() === "" ? null
                : function() { DialogHost.popRoute(body, { id: idField.text, name: nameField.text }) }
        }
    }
}
