// The account details of a registration; after a phone step it has no e-mail field.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Item {
    id: page
    objectName: "emailRegisterPage"
    EmailRegisterModel { id: reg }

    SignInCard {
        width: 480
        spacing: 8
        Text {
            text: Tr.registerNewAccount
            font.family: Theme.controls.fontFamily
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
            bottomPadding: 8
        }
        RegisterLabel { visible: reg.hasEmailField; label: Tr.emailAddressRegistration }
        SignInTextField {
            objectName: "registerEmailField"
            visible: reg.hasEmailField
            width: parent.width
            hint: Tr.enterYourEmail
            text: reg.email
            onTextChanged: { reg.email = text; reg.emailError = "" }
            errorText: reg.emailError
        }
        RegisterLabel { label: Tr.authNickname; required: false }
        SignInTextField {
            objectName: "nicknameField"
            width: parent.width
            hint: Tr.enterYourNickname
            text: reg.nickname
            onTextChanged: { reg.nickname = text; reg.nicknameError = "" }
            errorText: reg.nicknameError
        }
        Text {
            visible: reg.nicknameError.length === 0
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.nicknameTips
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text04
        }
        RegisterLabel { label: Tr.authUsername }
        SignInTextField {
            objectName: "usernameField"
            width: parent.width
            hint: Tr.enterYourUsername
            filterField: LoginPageModel.Username
            text: reg.username
            onTextChanged: { reg.username = text; reg.usernameError = "" }
            errorText: reg.usernameError
        }
        Text {
            visible: reg.usernameError.length === 0
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.usernameRule
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text04
        }
        RegisterLabel { label: Tr.authPassword }
        SignInTextField {
            objectName: "registerPasswordField"
            width: parent.width
            secret: true
            hint: Tr.enterYourPassword
            filterField: LoginPageModel.Password
            text: reg.password
            onTextChanged: { reg.password = text; reg.passwordError = "" }
            errorText: reg.passwordError
        }
        PasswordStrength { objectName: "registerStrength"; level: reg.strength }
        Item { width: 1; height: 8 }
        AppFilledButton {
            objectName: "registerNext"
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: Tr.authNext
            pressHandler: () => reg.submit()
        }
        AgreementLine { type: 1; horizontalAlignment: Text.AlignHCenter }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            AppLinkButton {
                objectName: "registerLogIn"
                anchors.horizontalCenter: parent.horizontalCenter
                label: Tr.alreadyHaveAccount
                pressHandler: () => reg.logIn()
            }
            AppLinkButton {
                objectName: "registerByPhone"
                anchors.horizontalCenter: parent.horizontalCenter
                label: Tr.registerByPhone
                pressHandler: () => reg.registerByPhone()
            }
        }
    }
}
