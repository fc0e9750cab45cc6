// Transferring one collectible: its picture and name, the recipient and "Confirm". The kind, the network and
// the address are checked in that order when "Confirm" is pressed.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "walletSendNftPage"
    title: Tr.w3Transfer
    WalletSendNft {
        id: nft
        onFieldError: (text) => address.errorText = text
    }

    TapHandler { onTapped: page.forceActiveFocus() }

    Row {
        spacing: 12
        visible: nft.name !== ""
        Rectangle {
            width: 56; height: 56; radius: 8
            color: Theme.tokens.colors.fill01
            clip: true
            Image {
                anchors.fill: parent
                source: nft.image
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: nft.name
            font.family: Theme.controls.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
    }
    WalletHeading { text: Tr.w3ReceivingAddress }
    WalletAddressInput {
        id: address
        objectName: "sendNftAddressField"
        width: parent.width
        owner: nft
        check: (t) => nft.validateRecipient(t)
    }
    foot: MainButton {
        objectName: "sendNftConfirm"
        label: Tr.w3Confirm
        pressHandler: () => nft.confirm(address.text)
    }
}
