// The wizard's nickname step; "Skip" goes on without one.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "inputNicknamePage"
    NicknameModel { id: step }
    action: AppTextButton {
        objectName: "nicknameSkip"
        label: Tr.authSkip
        pressHandler: () => step.skip()
    }
    PageTitle { text: Tr.whatsYourName }
    SignInTextField {
        objectName: "nicknameField"
        width: parent.width
        hint: Tr.enterYourNickname
        text: step.nickname
        onTextChanged: step.nickname = text
        errorText: step.valid || step.nickname.length === 0 ? "" : LoginPageModel.fieldError(LoginPageModel.Nickname, step.nickname)
    }
    Text {
        objectName: "nicknameHint"
        visible: step.valid
        text: Tr.nicknameEmojiHint
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.text03
    }
    AppFilledButton {
        objectName: "nicknameNext"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.authNext
        pressHandler: step.valid ? () => step.next() : null
    }
}
