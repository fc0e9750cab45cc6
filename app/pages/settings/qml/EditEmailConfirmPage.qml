// The new address; over a verified address only right after its code was checked.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "editEmailConfirmPage"
    title: Tr.bindNewEmail
    AccountChange { id: change }
    readonly property string error: AccountForms.emailError(emailField.text)
    Component.onCompleted: Qt.callLater(change.leaveUnlessEmailChangeAllowed)

    Text {
        text: Tr.enterNewEmailAddress
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.tokens.colors.text01
    }
    SignInTextField {
        id: emailField
        objectName: "newEmailField"
        width: parent.width
        hint: Tr.enterNewEmailHint
        errorText: emailField.text.length > 0 ? page.error : ""
    }
    foot: MainButton {
        objectName: "emailConfirm"
        label: Tr.accountConfirm
        pressHandler: page.error === "" ? () => change.confirmEmail(emailField.text) : null
    }
}
