// The transfer history of the selected wallet on one network, in a "Token" and an "NFT" tab; each tab's
// list pages on as it is scrolled to its end and reloads when the network changes.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Rectangle {
    id: page
    objectName: "walletTransactionHistoryPage"
    readonly property var colors: Theme.tokens.colors
    property int tab: 0
    WalletHistoryPage { id: start }
    property string network: start.initialNetwork
    color: colors.background01

    component HistoryList: ListView {
        id: list
        required property string kind
        objectName: "historyList_" + kind
        clip: true
        visible: page.tab === (kind === "token" ? 0 : 1)
        model: WalletTransactionHistory {
            id: history
            transactionType: list.kind
            network: page.network
            onNetworkChanged: Qt.callLater(history.refresh)
            Component.onCompleted: Qt.callLater(history.refresh)
        }
        onAtYEndChanged: if (atYEnd && count > 0) history.loadMore()
        reuseItems: true
        delegate: Component {
            WalletTransactionRow {
                objectName: "historyRow_" + list.kind + "_" + index
                width: ListView.view.width
                background: page.color
                onTapped: history.open(index)
            }
        }
        LoadingIndicator {
            anchors.centerIn: parent
            size: 32
            visible: history.isLoading && list.count === 0
        }
        Text {
            objectName: "historyEmpty_" + list.kind
            anchors.centerIn: parent
            visible: !history.isLoading && list.count === 0
            text: Tr.w3NoTransactionData
            font.family: Theme.controls.fontFamily
            font.pixelSize: 15
            color: page.colors.text04
        }
    }

    Rectangle {
        id: bar
        width: parent.width
        height: Theme.controls.appBarToolbarHeight
        color: Theme.controls.appBarBackground
        AppTextButton {
            id: back
            objectName: "backButton"
            width: Theme.controls.appBarLeadingWidth
            anchors.verticalCenter: parent.verticalCenter
            label: "‹"
            pressHandler: () => DialogHost.popRoute(page)
        }
        Text {
            anchors.centerIn: parent
            text: Tr.w3Details
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
    }
    Column {
        id: head
        anchors { top: bar.bottom; left: parent.left; right: parent.right }
        Item {
            width: parent.width
            height: 44
            BlockchainNetworkBadge {
                objectName: "historyNetworkBadge"
                anchors.centerIn: parent
                network: page.network
                excludeAll: true
                onSelected: (n) => page.network = n
            }
        }
        CommonTabBar {
            objectName: "historyTabs"
            width: parent.width
            items: [{ title: "Token", selected: page.tab === 0, onTap: () => page.tab = 0 },
                    { title: "NFT", selected: page.tab === 1, onTap: () => page.tab = 1 }]
        }
    }
    Item {
        anchors { top: head.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        HistoryList { kind: "token"; anchors.fill: parent }
        HistoryList { kind: "nft"; anchors.fill: parent }
    }
}
