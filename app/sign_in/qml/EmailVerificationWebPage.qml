// The last step of an e-mail registration: the verification e-mail goes out once; "I Got It" enters.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Item {
    id: page
    objectName: "emailVerificationPage"
    EmailVerificationModel { id: verification; Component.onCompleted: sendEmail() }

    SignInCard {
        width: 420
        padding: 32
        VerificationCodeIconWidget { anchors.horizontalCenter: parent.horizontalCenter }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.emailVerificationTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "emailVerificationText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: SignInText.highlighted(Tr.emailVerificationSent(verification.email), verification.email,
                                         Theme.tokens.colors.primary02)
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text03
        }
        AppFilledButton {
            objectName: "iGotIt"
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: Tr.iGotIt
            pressHandler: () => verification.gotIt()
        }
    }
}
