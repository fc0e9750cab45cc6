// The code sent by SMS to a number; binds or unbinds it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "editPhoneNumberVerifyPage"
    title: Tr.changePhone
    AccountChange { id: change }

    Text {
        text: Tr.smsSentTo
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text02
    }
    Text {
        objectName: "phoneShown"
        text: "+" + change.areaCode + change.phoneNumber
        font.family: Theme.controls.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    SignInTextField {
        id: codeField
        objectName: "phoneCodeField"
        width: parent.width
        hint: Tr.enterVerificationCode
        filterField: 3
        errorText: codeField.input.activeFocus && codeField.text.length === 0 ? Tr.verifyYourPhone : ""
        trailing: Component {
            CodeCountdownButton {
                objectName: "phoneSendCode"
                sendAction: () => change.sendPhoneCode()
                Component.onCompleted: Qt.callLater(trigger)
            }
        }
    }
    foot: MainButton {
        objectName: "phoneVerify"
        label: change.unbind ? Tr.verifyAndUnbind : Tr.phoneVerification
        pressHandler: codeField.text.length > 0 ? () => change.verifyPhone(codeField.text) : null
    }
}
