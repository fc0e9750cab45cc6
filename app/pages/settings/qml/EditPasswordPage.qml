// The password change: the old password, the new one with its strength, and "Change".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "editPasswordPage"
    title: Tr.changePassword
    AccountChange { id: change }
    property bool edited: false
    readonly property string oldError: AccountForms.oldPasswordError(oldField.text)
    readonly property string newError: AccountForms.newPasswordError(newField.text)

    SignInTextField {
        id: oldField
        objectName: "oldPasswordField"
        width: parent.width
        hint: Tr.enterOldPassword
        secret: true
        filterField: 4
        errorText: oldField.input.text.length > 0 || page.edited ? page.oldError : ""
    }
    SignInTextField {
        id: newField
        objectName: "newPasswordField"
        width: parent.width
        hint: Tr.enterNewPassword
        secret: true
        filterField: 4
        input.maximumLength: 20
        errorText: page.edited ? page.newError : ""
    }
    Connections {
        target: newField.input
        function onTextEdited() { page.edited = true }
    }
    PasswordStrength {
        objectName: "passwordStrength"
        visible: page.edited
        level: page.edited ? AccountForms.passwordStrength(newField.text) : -1
    }
    foot: MainButton {
        objectName: "changePasswordButton"
        label: Tr.accountChange
        pressHandler: page.oldError === "" && page.newError === ""
                      ? () => change.changePassword(oldField.text, newField.text) : null
    }
}
