// A wallet's addresses per chain: with copy and receive, or, shown for the key list's route, each row
// opening that address's private key.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: account.keyList ? "privateKeyListPage" : "walletAddressListPage"
    title: account.keyList ? Tr.w3PrivateKeyAddress : Tr.w3WalletAddress
    WalletAccount { id: account }

    Rectangle {
        width: parent.width
        height: list.implicitHeight
        radius: 12
        color: Theme.tokens.colors.background03
        Column {
            id: list
            width: parent.width
            Repeater {
                model: account.addresses
                WalletAddressRow {
                    actions: !account.keyList
                    onCopyRequested: account.copyAddress(modelData.address)
                    onReceiveRequested: account.openReceive(modelData.key)
                    onTapped: account.openPrivateKey(modelData.key)
                }
            }
        }
    }
}
