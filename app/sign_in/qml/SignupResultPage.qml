// The account exists: "Registration successful", then the avatar step.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "signupResultPage"
    backButton: false
    spacing: 24
    Item { width: 1; height: 80 }
    SuccessMark { anchors.horizontalCenter: parent.horizontalCenter }
    PageTitle { text: Tr.registrationSuccessful; horizontalAlignment: Text.AlignHCenter }
    AppFilledButton {
        objectName: "resultNext"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.authNext
        pressHandler: () => SignUpSteps.resultNext()
    }
}
