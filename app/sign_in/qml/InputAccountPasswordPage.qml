// The wizard's step that chooses the username and password and creates the account.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Rectangle {
    id: page
    objectName: "accountPasswordPage"
    color: Theme.tokens.colors.background01
    property alias model: step
    AccountPasswordModel { id: step; Component.onCompleted: open() }

    Column {
        width: Math.min(400, page.width - 32)
        anchors.horizontalCenter: parent.horizontalCenter
        y: 48
        spacing: 12
        Text { text: Tr.createAccountTitle; font.family: Theme.controls.fontFamily; font.pixelSize: 24; font.weight: Font.DemiBold; color: Theme.tokens.colors.text01 }
        SignInTextField {
            objectName: "usernameField"
            width: parent.width
            hint: Tr.enterTheCreateAccount
            filterField: LoginPageModel.Username
            text: step.username
            errorText: step.usernameError
            onTextChanged: step.username = text
        }
        Text {
            objectName: "usernameAvailable"
            visible: step.available
            text: Tr.usernameAvailable
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.primary02
        }
        Text { width: parent.width; wrapMode: Text.Wrap; text: Tr.usernameRule; font.family: Theme.controls.fontFamily; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
        Text { text: Tr.authPassword; font.family: Theme.controls.fontFamily; font.pixelSize: 16; font.weight: Font.Medium; color: Theme.tokens.colors.text01 }
        SignInTextField {
            objectName: "newPasswordField"
            width: parent.width
            secret: true
            hint: Tr.enterYourPassword
            filterField: LoginPageModel.Password
            text: step.password
            errorText: step.passwordError
            onTextChanged: step.password = text
        }
        PasswordStrength { objectName: "strength"; level: step.strength }
        AppFilledButton {
            objectName: "createButton"
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: Tr.authCreate
            pressHandler: step.canCreate ? () => step.create() : null
        }
        AgreementLine { type: 1 }
    }
    SignInPanelHost {}
}
