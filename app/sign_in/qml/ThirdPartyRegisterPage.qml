// A new account for an outside identity, with only a username that the service confirms as free.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "thirdPartyRegisterPage"
    ThirdPartyModel { id: reg }
    PageTitle { text: Tr.createAccountTitle; size: 16 }
    SignInTextField {
        objectName: "thirdPartyUsername"
        width: parent.width
        hint: Tr.enterTheCreateAccount
        filterField: LoginPageModel.Username
        text: reg.username
        onTextChanged: reg.username = text
        errorText: reg.usernameError
    }
    Text {
        objectName: "thirdPartyAvailable"
        visible: reg.available
        text: Tr.usernameAvailable
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.primary02
    }
    Text { width: parent.width; wrapMode: Text.Wrap; text: Tr.usernameRule; font.family: Theme.controls.fontFamily; font.pixelSize: 12; color: Theme.tokens.colors.text04 }
    AppFilledButton {
        objectName: "thirdPartyNext"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.authNext
        pressHandler: reg.valid ? () => reg.next() : null
    }
}
