// The sign-up start page: a phone number (with its country) or an e-mail address. Both fields stay
// built, so switching keeps what was typed; "Next" checks only the visible one.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    id: page
    objectName: "signUpPage"
    property alias model: start
    SignUpPageModel { id: start }

    PageTitle { text: start.byEmail ? Tr.authEmail : Tr.authPhoneNumber; size: 16 }
    SignInTextField {
        id: phoneField
        objectName: "signUpPhoneField"
        visible: !start.byEmail
        width: parent.width
        hint: Tr.enterYourPhoneNumber
        filterField: LoginPageModel.Phone
        text: start.phone
        onTextChanged: start.phone = text
        errorText: start.byEmail ? "" : start.errorText
        leading: Component { CountrySelectorButton { onChosen: clear => { if (clear) phoneField.text = "" } } }
    }
    SignInTextField {
        objectName: "signUpEmailField"
        visible: start.byEmail
        width: parent.width
        hint: Tr.enterYourEmail
        text: start.email
        onTextChanged: start.email = text
        errorText: start.byEmail ? start.errorText : ""
    }
    SpaceOrLine { width: parent.width }
    AppTextButton {
        objectName: "switchSignUpStyle"
        anchors.horizontalCenter: parent.horizontalCenter
        label: start.byEmail ? Tr.registerByPhone : Tr.registerByEmail
        pressHandler: () => start.switchStyle()
    }
    AppFilledButton {
        objectName: "signUpNext"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.authNext
        pressHandler: () => start.submit()
    }
    AgreementLine { width: parent.width; type: 1 }
}
