// "His collection": the collectibles another user shows, for the network chosen in the badge.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Rectangle {
    id: page
    objectName: "nftCollectionListPage"
    color: Theme.tokens.colors.background01
    property string userId: ""
    property string network: "ethereum"
    NftCollectionPage { id: route; Component.onCompleted: { page.userId = userId; page.network = network } }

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
            text: Tr.w3NftHisCollection
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
    }
    BlockchainNetworkBadge {
        id: badge
        objectName: "collectionNetworkBadge"
        x: 16
        anchors { top: bar.bottom; topMargin: 16 }
        network: page.network
        excludeAll: true
        excludeBitcoin: true
        onSelected: (n) => page.network = n
    }
    NftCollectionList {
        objectName: "collectionGrid"
        anchors { top: badge.bottom; topMargin: 16; left: parent.left; right: parent.right; bottom: parent.bottom }
        userId: page.userId
        network: page.network
        showSendButton: false
    }
}
