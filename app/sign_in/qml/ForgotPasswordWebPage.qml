// The forgotten-password step: the code goes out as the page appears; six digits are checked.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Item {
    id: page
    objectName: "forgotPasswordPage"
    ForgotPasswordModel { id: reset }

    SignInCard {
        width: 420
        padding: 32
        VerificationCodeIconWidget { anchors.horizontalCenter: parent.horizontalCenter }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.verificationCode
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "codeSentText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: SignInText.highlighted(Tr.codeSentTo(reset.shownAccount), reset.account, Theme.tokens.colors.primary02)
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text03
        }
        CodeCountdownButton {
            id: send
            objectName: "resetSendCode"
            anchors.horizontalCenter: parent.horizontalCenter
            sendAction: () => reset.sendCode()
            // The first code is requested as soon as the page is shown.
            Component.onCompleted: Qt.callLater(trigger)
        }
        CodeInput {
            id: codeInput
            objectName: "resetCodeInput"
            width: parent.width
            onChange: code => { reset.code = code }
        }
        Row {
            objectName: "resetCodeError"
            visible: reset.errorText.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Text { text: "\u26A0"; font.pixelSize: 16; color: Theme.tokens.colors.redPrimary }
            Text {
                text: reset.errorText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.redPrimary
            }
        }
        Row {
            width: parent.width
            spacing: 12
            AppOutlinedButton {
                objectName: "resetCancel"
                width: (parent.width - 12) / 2
                label: Tr.authCancel
                pressHandler: () => AuthRoute.pop()
            }
            AppFilledButton {
                objectName: "resetVerify"
                width: (parent.width - 12) / 2
                label: Tr.authVerify
                pressHandler: reset.canVerify ? () => reset.verify() : null
            }
        }
    }
}
