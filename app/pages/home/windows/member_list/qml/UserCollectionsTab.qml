// The collectibles the user shows: three columns of collectible tiles with the picture, the name and the chain.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.MemberList
import Korvella.Web3Wallet

Item {
    id: tab
    objectName: "userCollectionsTab"
    property string userId: ""
    readonly property alias model: nfts

    UserCollectionsModel {
        id: nfts
        userId: tab.userId
    }

    BadConnectionWidget {
        anchors.fill: parent
        visible: nfts.state === "failed"
        reload: () => nfts.reload()
    }
    LoadingIndicator2 {
        anchors.centerIn: parent
        visible: nfts.state === "loading"
        size: 32
    }
    EmptyWidget {
        objectName: "userCollectionsEmpty"
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        visible: nfts.state === "ready" && nfts.count === 0
        size: "medium"
        text: Tr.profileNoCollections
    }
    GridView {
        id: grid
        objectName: "userCollectionsGrid"
        visible: nfts.state === "ready" && nfts.count > 0
        anchors.fill: parent
        anchors.topMargin: 18
        anchors.rightMargin: 32 - 16
        clip: true
        model: nfts
        cellWidth: Math.floor(width / 3)
        cellHeight: cellWidth + 56
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        delegate: Item {
            id: cell
            required property int index
            required property string name
            required property string chain
            required property string image
            width: grid.cellWidth
            height: grid.cellHeight
            NftCollectionItem {
                objectName: "userCollectionTile"
                width: parent.width - 16
                tileStyle: "profileDialog"
                image: cell.image
                title: cell.name
                subtitle: cell.chain
                tapAction: () => nfts.open(cell.index)
            }
        }
    }
}
