// Adding a token by its contract (or mint) address on one chosen network.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.SignIn
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "addCustomTokenPage"
    title: Tr.w3Custom
    WalletCustomToken { id: form }

    Item {
        width: parent.width
        height: 40
        BlockchainNetworkBadge {
            objectName: "customTokenNetworkBadge"
            anchors.centerIn: parent
            network: form.network
            excludeAll: true
            excludeBitcoin: true
            onSelected: (n) => form.network = n
        }
    }
    WalletHeading { text: Tr.w3ContractAddress }
    SignInTextField {
        id: field
        objectName: "contractAddressField"
        width: parent.width
        hint: Tr.w3EnterContractAddress
        errorText: form.error
        input.onAccepted: form.submit(text)
        input.onTextChanged: form.clearError()
    }
    foot: MainButton {
        objectName: "addCustomTokenButton"
        label: Tr.w3AddToken
        pressHandler: () => form.submit(field.text)
    }
}
