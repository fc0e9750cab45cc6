// A new username, confirmed with the current password. The local rules are checked first; the service's
// refusal of a taken name shows on the field; "Modified successfully" closes the dialog.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.SignIn
import Korvella.Settings

AccountDialogCard {
    id: dialog
    objectName: "changeUsernameDialog"
    property string presentName: ""
    // Errors show only once "Finish" was pressed.
    property bool submitted: false
    readonly property string nameError: AccountForms.usernameError(nameField.text)
    readonly property string passwordError: AccountForms.oldPasswordError(passwordField.text)
    AccountDialogsWeb { id: flows }

    title: Tr.wpaChangeUsername
    text: Tr.wpaChangeUsernameSubtitle
    okText: Tr.wpaFinish
    okHandler: function() {
        dialog.submitted = true
        if (dialog.nameError !== "" || dialog.passwordError !== "")
            return null
        return flows.changeUsername(nameField.text, passwordField.text)
    }

    FormSection {
        width: parent.width
        title: Tr.accountTypeUsername
        SignInTextField {
            id: nameField
            objectName: "usernameField"
            width: parent.width
            hint: dialog.presentName !== "" ? dialog.presentName : Tr.enterTheCreateAccount
            filterField: 0
            errorText: !dialog.submitted ? "" : dialog.nameError !== "" ? dialog.nameError : flows.usernameError
        }
        FormItemTips { width: parent.width; tips: Tr.usernameRule }
    }
    Item { width: 1; height: 12 }
    FormSection {
        width: parent.width
        title: Tr.wpaCurrentPassword
        SignInTextField {
            id: passwordField
            objectName: "usernamePasswordField"
            width: parent.width
            hint: Tr.enterOldPassword
            secret: true
            filterField: 4
            errorText: dialog.submitted ? dialog.passwordError : ""
        }
    }
}
