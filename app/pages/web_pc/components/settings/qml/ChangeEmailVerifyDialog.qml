// Unbinding the address: the first code goes out by itself; "Verify and unbind" checks it, removes the
// address and offers to bind a new one. A refused code keeps the dialog and what was typed.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.SignIn

AccountDialogCard {
    id: dialog
    objectName: "changeEmailVerifyDialog"
    AccountDialogsWeb { id: flows }
    readonly property string email: flows.currentEmail()

    title: Tr.unbindEmail
    text: Tr.codeSentTo(email)
    marked: email
    okText: Tr.verifyAndUnbind
    // A field never edited sends the empty code like an emptied one; the service answers.
    okHandler: () => flows.unbindEmail(codeField.text.trim())

    CodeCountdownButton {
        objectName: "emailSendCode"
        sendAction: () => flows.sendEmailCode()
        Component.onCompleted: Qt.callLater(trigger)
    }
    SignInTextField {
        id: codeField
        objectName: "emailCodeField"
        width: parent.width
        filterField: 3
    }
}
