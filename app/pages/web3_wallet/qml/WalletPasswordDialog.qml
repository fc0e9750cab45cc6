// The identity check's password card: the wallet's password, or the account's before a wallet that has
// none gets one. "OK" checks it; a wrong entry keeps the card up with its message.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.SignIn
import Korvella.Web3Wallet

Rectangle {
    id: card
    objectName: "walletPasswordDialog"
    property string walletId
    property bool account: false
    implicitWidth: 360
    implicitHeight: body.implicitHeight + 40
    radius: 16
    color: Theme.tokens.colors.background03

    WalletPasswordCheck {
        id: check
        walletId: card.walletId
        account: card.account
        onAccepted: DialogHost.popRoute(card, true)
    }
    Column {
        id: body
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 16
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.account ? Tr.w3AccountPasswordTitle : Tr.w3EnterPassword
            font.family: Theme.controls.fontFamily
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            visible: card.account
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.w3AccountPasswordNote
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.text07
        }
        SignInTextField {
            id: field
            objectName: "walletPasswordInput"
            width: parent.width
            hint: Tr.w3PasswordHint
            secret: true
            input.maximumLength: card.account ? 32767 : 18
            input.focus: true
            errorText: check.error
            input.onAccepted: check.submit(field.text)
        }
        Row {
            width: parent.width
            spacing: 12
            AppOutlinedButton {
                objectName: "walletPasswordCancel"
                width: (parent.width - 12) / 2
                label: Tr.w3Cancel
                pressHandler: () => DialogHost.popRoute(card)
            }
            AppFilledButton {
                objectName: "walletPasswordOk"
                width: (parent.width - 12) / 2
                label: Tr.w3Ok
                pressHandler: () => check.submit(field.text)
            }
        }
    }
}
