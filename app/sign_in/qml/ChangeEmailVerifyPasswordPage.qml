// "Verify your password": after the check the account takes the new address of the route.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "changeEmailVerifyPasswordPage"
    ChangeEmailPasswordModel { id: check }
    PageTitle { text: Tr.verifyYourPassword }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: Tr.changeEmailPasswordText
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text03
    }
    SignInTextField {
        objectName: "changeEmailPassword"
        width: parent.width
        secret: true
        hint: Tr.enterYourPassword
        filterField: LoginPageModel.Password
        text: check.password
        onTextChanged: check.password = text
        errorText: check.passwordError
    }
    AppFilledButton {
        objectName: "changeEmailEnter"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.authEnter
        pressHandler: check.valid ? () => check.enter() : null
    }
}
