// The password check before a device is removed; closes its dialog with true after the removal.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.SignIn

Column {
    id: form
    objectName: "pwdAuthentication"
    property string deviceId
    property var devices: null
    property string error: ""
    width: 372
    spacing: 16

    SignInTextField {
        id: passwordField
        objectName: "removalPasswordField"
        width: parent.width
        hint: Tr.enterLoginPassword
        secret: true
        errorText: form.error
    }
    Connections {
        target: passwordField.input
        function onTextEdited() { form.error = "" }
    }
    Row {
        width: parent.width
        spacing: 12
        AppOutlinedButton {
            objectName: "removalCancel"
            width: (parent.width - 12) / 2
            label: Tr.accountCancel
            pressHandler: () => DialogHost.popRoute(form, false)
        }
        AppFilledButton {
            objectName: "removalSubmit"
            width: (parent.width - 12) / 2
            label: Tr.accountSubmit
            pressHandler: passwordField.text.length > 0 ? function() {
                const pending = form.devices.remove(form.deviceId, passwordField.text)
                pending.settled.connect(function(ok, error) {
                    if (ok)
                        DialogHost.popRoute(form, true)
                    else if (error === Tr.passwordError)
                        form.error = error
                })
                return pending
            } : null
        }
    }
}
