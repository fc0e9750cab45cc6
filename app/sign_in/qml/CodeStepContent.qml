// The body of a code page: the title, where the code went, the code row with its send control and "Verify".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Column {
    id: step
    required property var model
    // The page sends the first code itself once shown.
    property bool sendAtOnce: true
    property string prefix
    width: parent ? parent.width : 0
    spacing: 16

    PageTitle { text: Tr.verificationCode }
    Text {
        objectName: step.prefix + "SentTo"
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: SignInText.highlighted(Tr.verificationSentTo + " " + step.model.shownAccount, step.model.shownAccount,
                                     Theme.tokens.colors.primary02)
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text03
    }
    SignInTextField {
        objectName: step.prefix + "CodeField"
        width: parent.width
        hint: Tr.enterVerificationCode
        filterField: LoginPageModel.Code
        text: step.model.code
        onTextChanged: step.model.code = text
        trailing: Component {
            CodeCountdownButton {
                objectName: step.prefix + "SendCode"
                sendAction: () => step.model.sendCode()
                Component.onCompleted: if (step.sendAtOnce) Qt.callLater(trigger)
            }
        }
    }
    AppFilledButton {
        objectName: step.prefix + "Verify"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.authVerify
        pressHandler: step.model.code.trim().length > 0 ? () => step.model.verify() : null
    }
}
