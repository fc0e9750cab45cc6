// The new password after an accepted code; a successful change returns to sign-in.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Item {
    id: page
    objectName: "resetPasswordPage"
    ResetPasswordModel { id: reset }

    SignInCard {
        width: 420
        padding: 32
        VerificationCodeIconWidget { anchors.horizontalCenter: parent.horizontalCenter }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.enterNewPassword
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.newPasswordHint
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text03
        }
        SignInTextField {
            objectName: "newPasswordField"
            width: parent.width
            hint: Tr.enterYourPassword
            filterField: LoginPageModel.Password
            text: reset.password
            onTextChanged: reset.password = text
            errorText: reset.passwordError
        }
        PasswordStrength { visible: reset.strength >= 0; level: reset.strength }
        Row {
            width: parent.width
            spacing: 12
            AppOutlinedButton {
                objectName: "newPasswordCancel"
                width: (parent.width - 12) / 2
                label: Tr.authCancel
                pressHandler: () => AuthRoute.pop()
            }
            AppFilledButton {
                objectName: "modifyPassword"
                width: (parent.width - 12) / 2
                label: Tr.modifyPassword
                pressHandler: reset.canModify ? () => reset.modify() : null
            }
        }
    }
}
