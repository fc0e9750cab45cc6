// The new username, checked with the service before the password step.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.SignIn
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "editUsernamePage"
    title: Tr.authUsername
    AccountChange { id: change }
    readonly property string error: AccountForms.usernameError(nameField.text)

    FormItemTips { width: parent.width; tips: Tr.usernameRule }
    SignInTextField {
        id: nameField
        objectName: "usernameField"
        width: parent.width
        hint: Tr.enterTheCreateAccount
        filterField: 0
        errorText: nameField.text.length > 0 ? page.error : ""
    }
    foot: MainButton {
        objectName: "usernameNext"
        label: Tr.nextStep
        pressHandler: page.error === "" ? () => change.checkUsername(nameField.text) : null
    }
}
