// The account password proves the username change.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "editUsernameConfirmPage"
    title: Tr.confirmPassword
    AccountChange { id: change }

    Text {
        text: Tr.verifyYourPassword
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text02
    }
    SignInTextField {
        id: passwordField
        objectName: "usernamePasswordField"
        width: parent.width
        hint: Tr.enterCodeToComplete
        secret: true
        errorText: passwordField.input.activeFocus && passwordField.text.length === 0 ? Tr.passwordIncorrect : ""
    }
    foot: MainButton {
        objectName: "usernameComplete"
        label: Tr.accountComplete
        pressHandler: passwordField.text.length > 0 ? () => change.changeUsername(passwordField.text) : null
    }
}
