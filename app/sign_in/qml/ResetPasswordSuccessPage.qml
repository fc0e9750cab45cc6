// Password reset done; only "Return to login" leaves, and it leaves nothing of the flow behind.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "resetPasswordSuccessPage"
    backButton: false
    spacing: 24
    Item { width: 1; height: 80 }
    SuccessMark { anchors.horizontalCenter: parent.horizontalCenter }
    PageTitle { text: Tr.modifiedSuccessfully; horizontalAlignment: Text.AlignHCenter }
    AppFilledButton {
        objectName: "returnToLogin"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.returnToLogin
        pressHandler: () => SignUpSteps.returnToLogin()
    }
}
