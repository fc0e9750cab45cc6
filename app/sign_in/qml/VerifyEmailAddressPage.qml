// "Need verification": send the verification e-mail, or sign out.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "verifyEmailAddressPage"
    VerifyEmailModel { id: verify }
    VerificationCodeIconWidget { anchors.horizontalCenter: parent.horizontalCenter }
    PageTitle { text: Tr.needVerification; horizontalAlignment: Text.AlignHCenter }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: Tr.needVerificationText
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text03
    }
    AppFilledButton {
        objectName: "useEmailVerification"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.useEmailVerification
        pressHandler: () => verify.sendEmail()
    }
    AppOutlinedButton {
        objectName: "verifySignOut"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.homeSignOut
        pressHandler: () => verify.signOut()
    }
}
