// The "modify_email" code mailed to the current address.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "editEmailVerifyPage"
    title: change.unbind ? Tr.unbindEmail : Tr.bindEmail
    AccountChange { id: change }

    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: Tr.emailCodeSent
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text02
    }
    Text {
        text: Tr.verifyYourEmail
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.tokens.colors.text01
    }
    SignInTextField {
        id: codeField
        objectName: "emailCodeField"
        width: parent.width
        filterField: 3
        trailing: Component {
            CodeCountdownButton {
                objectName: "emailSendCode"
                sendAction: () => change.sendEmailCode()
                Component.onCompleted: Qt.callLater(trigger)
            }
        }
    }
    foot: MainButton {
        objectName: "emailVerify"
        label: change.unbind ? Tr.verifyAndUnbind : Tr.nextStep
        pressHandler: () => change.verifyEmail(codeField.text)
    }
}
