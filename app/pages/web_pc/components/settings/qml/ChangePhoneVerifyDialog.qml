// The SMS code for binding or unbinding a number: the first code goes out by itself; the button waits for all
// six digits. Without an area code nothing could reach the phone, so nothing is sent.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.SignIn

AccountDialogCard {
    id: dialog
    objectName: "changePhoneVerifyDialog"
    property string phone: ""
    property int areaCode: -1
    property bool unbind: true
    readonly property bool reachable: areaCode > 0
    AccountDialogsWeb { id: flows }

    title: Tr.enterVerificationCode
    text: Tr.codeSentTo("+" + areaCode + " " + phone)
    marked: phone
    okText: unbind ? Tr.verifyAndUnbind : Tr.phoneVerification
    okEnabled: reachable && code.text.length === 6
    okHandler: () => flows.verifyPhone(dialog.phone, dialog.areaCode, dialog.unbind, code.text)

    CodeCountdownButton {
        objectName: "phoneSendCode"
        enabled: dialog.reachable && secondsLeft === 0
        sendAction: () => flows.sendPhoneCode(dialog.areaCode, dialog.phone)
        Component.onCompleted: if (dialog.reachable) Qt.callLater(trigger)
    }
    Item { width: 1; height: 16 }
    CodeInput {
        id: code
        objectName: "phoneCodeInput"
        width: parent.width
        // Six cells are a little wider than the card.
        scale: Math.min(1, width / implicitWidth)
    }
}
