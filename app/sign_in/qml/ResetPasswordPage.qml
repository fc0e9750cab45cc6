// Password reset, second page: the new password for the account whose code was accepted.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "resetPasswordFullPage"
    ResetPasswordPageModel { id: reset }
    PageTitle { text: Tr.resetPasswordTitle }
    Text {
        width: parent.width
        elide: Text.ElideRight
        text: Tr.resetHello + " " + reset.shownAccount
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text03
    }
    SignInTextField {
        objectName: "resetNewPassword"
        width: parent.width
        secret: true
        hint: Tr.enterYourPassword
        filterField: LoginPageModel.Password
        text: reset.password
        onTextChanged: reset.password = text
        errorText: reset.passwordError
    }
    AppFilledButton {
        objectName: "modifyPassword"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.modifyPassword
        pressHandler: reset.canModify ? () => reset.modify() : null
    }
}
