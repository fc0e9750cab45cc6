// The desktop password change: the old password and a new one with its strength; "Change" while both pass.
// On success the change closes this dialog and shows the reminder that other devices were signed out.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.SignIn
import Korvella.Settings

Column {
    id: form
    objectName: "changePwdDialog"
    width: 372
    spacing: 8
    AccountChange { id: change }
    // The first edit of either field checks the whole form.
    property bool edited: false
    readonly property string oldError: AccountForms.oldPasswordError(oldField.text)
    readonly property string newError: AccountForms.newPasswordError(newField.text)

    FormSection {
        width: parent.width
        title: Tr.oldPassword
        SignInTextField {
            id: oldField
            objectName: "oldPasswordField"
            width: parent.width
            hint: Tr.enterOldPassword
            secret: true
            filterField: 4
            errorText: form.edited ? form.oldError : ""
        }
    }
    FormSection {
        width: parent.width
        title: Tr.newPassword
        SignInTextField {
            id: newField
            objectName: "newPasswordField"
            width: parent.width
            hint: Tr.enterNewPassword
            secret: true
            filterField: 4
            input.maximumLength: 20
            errorText: form.edited ? form.newError : ""
        }
    }
    Connections {
        target: oldField.input
        function onTextEdited() { form.edited = true }
    }
    Connections {
        target: newField.input
        function onTextEdited() { form.edited = true; strength.shown = true }
    }
    PasswordStrength {
        id: strength
        property bool shown: false
        objectName: "passwordStrength"
        visible: shown
        level: shown ? AccountForms.passwordStrength(newField.text) : -1
    }
    Row {
        width: parent.width
        spacing: 16
        topPadding: 8
        AppOutlinedButton {
            objectName: "changePwdCancel"
            width: (parent.width - 16) / 2
            height: 40
            label: Tr.accountCancel
            pressHandler: () => DialogHost.popRoute(form, false)
        }
        AppFilledButton {
            objectName: "changePwdSubmit"
            width: (parent.width - 16) / 2
            height: 40
            label: Tr.accountChange
            enabled: form.oldError === "" && form.newError === ""
            pressHandler: () => change.changePassword(oldField.text, newField.text)
        }
    }
}
