// A new phone number with its country, checked as free before its code page.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "editPhoneNumberPage"
    title: Tr.bindPhoneTitle
    AccountChange { id: change }
    property string remembered: ""
    property string error: ""

    Text {
        text: Tr.enterNewPhone
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text02
    }
    SignInTextField {
        id: phoneField
        objectName: "newPhoneField"
        width: parent.width
        hint: Tr.enterYourPhoneNumber
        filterField: 2
        errorText: page.error
        leading: Component { CountrySelectorButton { onChosen: clear => { if (clear) phoneField.text = "" } } }
    }
    Connections {
        target: phoneField.input
        function onTextEdited() { page.remembered = phoneField.text; page.error = "" }
    }
    foot: MainButton {
        objectName: "phoneNext"
        label: Tr.nextStep
        pressHandler: page.remembered.length > 0 ? function() {
            page.error = AccountForms.phoneError(phoneField.text, AccountForms.selectedIsoCode())
            if (page.error !== "")
                return null
            return change.checkPhone(page.remembered, AccountForms.selectedAreaCode())
        } : null
    }
}
