// The picker of the token to send: one network at a time (never all), a search debounced by 300 ms, and the
// token list; a pick either goes back to the send page or opens it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "walletChooseNetworkPage"
    title: Tr.w3SelectNetworkToken
    property string selectedNetWork: "ethereum"
    property string keyword: ""
    WalletTokenPicker { id: picker }
    Timer {
        id: debounce
        interval: 300
        onTriggered: page.keyword = search.text
    }

    Item {
        width: parent.width
        height: 40
        BlockchainNetworkBadge {
            objectName: "pickerNetworkBadge"
            anchors.centerIn: parent
            network: page.selectedNetWork
            excludeAll: true
            onSelected: (n) => page.selectedNetWork = n
        }
    }
    UiSearch {
        id: search
        objectName: "pickerSearch"
        width: parent.width
        hintText: Tr.w3SearchTokenHint
        onChanged: debounce.restart()
    }
    WalletTokenDashboard {
        objectName: "pickerTokenList"
        width: parent.width
        network: page.selectedNetWork
        keyword: page.keyword
        background: Theme.tokens.colors.fill04
        onTokenTap: (token) => picker.pick(token, page.selectedNetWork)
    }
}
