// The phone step of a registration: the number and its SMS code, then the account details.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Item {
    id: page
    objectName: "phoneRegisterPage"
    PhoneRegisterModel { id: reg }

    SignInCard {
        width: 480
        spacing: 8
        Text {
            text: Tr.registerNewAccount
            font.family: Theme.controls.fontFamily
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
            bottomPadding: 8
        }
        RegisterLabel { label: Tr.authPhoneNumber }
        SignInTextField {
            id: phoneField
            objectName: "registerPhoneField"
            width: parent.width
            hint: Tr.enterYourPhoneNumber
            filterField: LoginPageModel.Phone
            text: reg.phone
            onTextChanged: { reg.phone = text; reg.phoneError = "" }
            errorText: reg.phoneError
            leading: Component { CountrySelectorButton { onChosen: clear => { if (clear) phoneField.text = "" } } }
        }
        RegisterLabel { label: Tr.verificationCode }
        SignInTextField {
            objectName: "registerCodeField"
            width: parent.width
            hint: Tr.enterVerificationCode
            text: reg.code
            onTextChanged: { reg.code = text; reg.codeError = "" }
            errorText: reg.codeError
            trailing: Component { CodeCountdownButton { objectName: "registerSendCode"; sendAction: () => reg.sendCode() } }
        }
        Item { width: 1; height: 8 }
        AppFilledButton {
            objectName: "phoneRegisterNext"
            width: parent.width
            size: ButtonStyle.ButtonSize.Large
            label: Tr.authNext
            pressHandler: () => reg.submit()
        }
        AgreementLine { type: 1; horizontalAlignment: Text.AlignHCenter }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            AppLinkButton {
                objectName: "phoneRegisterLogIn"
                anchors.horizontalCenter: parent.horizontalCenter
                label: Tr.alreadyHaveAccount
                pressHandler: () => reg.logIn()
            }
            AppLinkButton {
                objectName: "registerByEmail"
                anchors.horizontalCenter: parent.horizontalCenter
                label: Tr.registerByEmail
                pressHandler: () => reg.registerByEmail()
            }
        }
    }
}
