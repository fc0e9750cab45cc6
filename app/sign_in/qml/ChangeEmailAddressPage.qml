// "Change email address": the new address, once no account uses it, goes on to the password check.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "changeEmailAddressPage"
    ChangeEmailModel { id: change }
    PageTitle { text: Tr.changeEmailAddress }
    Text {
        objectName: "currentEmailLine"
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: Tr.currentlyYourEmailIs + " " + SignInText.highlighted(change.currentEmail, change.currentEmail,
                                                                     Theme.tokens.colors.primary03)
              + Tr.whatToChangeEmailTo
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text03
    }
    SignInTextField {
        objectName: "newEmailField"
        width: parent.width
        hint: Tr.enterYourEmail
        text: change.email
        onTextChanged: change.email = text
        errorText: change.emailError
    }
    AppFilledButton {
        objectName: "confirmTheChange"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.confirmTheChange
        pressHandler: change.valid ? () => change.confirmTheChange() : null
    }
}
