// The desktop dialog for a new address after the old one was unbound.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn
import Korvella.Settings

Column {
    id: form
    objectName: "newEmailDialog"
    width: 372
    spacing: 16
    AccountChange { id: change }
    readonly property string error: AccountForms.emailError(emailField.text)

    SignInTextField {
        id: emailField
        objectName: "newEmailField"
        width: parent.width
        hint: Tr.enterNewEmailHint
        errorText: emailField.text.length > 0 ? form.error : ""
    }
    AppFilledButton {
        objectName: "emailConfirm"
        width: parent.width
        label: Tr.accountConfirm
        pressHandler: form.error === "" ? () => change.confirmEmail(emailField.text) : null
    }
}
