// Waiting for the link in the e-mail: send it again at once, or bind another address. A reconnect of
// the event socket refreshes the account, and a verified one goes home.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "verifyEmailAddressWaitPage"
    VerifyEmailModel { id: verify; Component.onCompleted: waitForVerification() }
    VerificationCodeIconWidget { anchors.horizontalCenter: parent.horizontalCenter }
    PageTitle { text: Tr.verifyYourEmail; horizontalAlignment: Text.AlignHCenter }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: Tr.verifyEmailWaitText
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text03
    }
    Item { width: 1; height: 24 }
    AppFilledButton {
        objectName: "resendEmail"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: verify.bindEmail ? Tr.sendVerificationEmail : Tr.emailVerificationResend
        pressHandler: () => verify.resendEmail()
    }
    AppOutlinedButton {
        objectName: "bindNewEmail"
        visible: verify.bindEmail
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.bindNewEmail
        pressHandler: () => verify.bindNewEmail()
    }
}
