// The first screen of a signed-out visitor in the portrait layout: "Login" and "Register".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "loginSignupRootPage"
    backButton: false
    spacing: 12
    Item { width: 1; height: 40 }
    Image {
        width: 125; height: 99
        fillMode: Image.PreserveAspectFit
        source: "assets/svg/Logo icon.svg"
        sourceSize: Qt.size(125, 99)
    }
    PageTitle { text: Tr.startWelcomeTo }
    PageTitle { text: Tr.signInProductName; size: 36 }
    Item { width: 1; height: 24 }
    AppFilledButton {
        objectName: "rootLogin"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.authLogin
        pressHandler: () => SignUpSteps.pushLogin()
    }
    AppOutlinedButton {
        objectName: "rootRegister"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.authRegister
        pressHandler: () => SignUpSteps.pushSignUp()
    }
}
