// A number to bind: checked against the chosen country when "Send verification code" is pressed, then the
// code dialog replaces this one.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.SignIn
import Korvella.Settings

AccountDialogCard {
    id: dialog
    objectName: "changePhoneNumDialog"
    property string error: ""
    AccountDialogsWeb { id: flows }

    title: Tr.enterNewPhone
    text: Tr.wpaPhoneTip
    okText: Tr.wpaSendVerificationCode
    okHandler: function() {
        dialog.error = AccountForms.phoneError(phoneField.text, AccountForms.selectedIsoCode())
        if (dialog.error !== "")
            return null
        const phone = phoneField.text
        const areaCode = AccountForms.selectedAreaCode()
        DialogHost.popRoute(dialog, true)
        flows.openPhoneVerify(phone, areaCode)
        return null
    }

    SignInTextField {
        id: phoneField
        objectName: "newPhoneField"
        width: parent.width
        hint: Tr.enterYourPhoneNumber
        filterField: 2
        errorText: dialog.error
        leading: Component { CountrySelectorButton { onChosen: clear => { if (clear) phoneField.text = "" } } }
    }
    Connections {
        target: phoneField.input
        function onTextEdited() { dialog.error = "" }
    }
}
