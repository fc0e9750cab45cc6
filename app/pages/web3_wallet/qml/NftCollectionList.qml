// The paged grid of collectibles of one network: a local wallet's (walletId) or another user's shown ones
// (userId). Two columns; the end of the grid loads the next page, a pull at the top reloads.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Item {
    id: root
    property alias walletId: nfts.walletId
    property alias userId: nfts.userId
    property alias network: nfts.network
    property alias showSendButton: nfts.showSendButton
    // Inside a page that scrolls itself the grid takes its full height.
    property bool growToContent: false
    readonly property alias model: nfts
    implicitHeight: growToContent ? Math.max(240, grid.contentHeight + 16) : 240

    NftCollectionModel { id: nfts }

    LoadingIndicator {
        objectName: "nftGridLoading"
        anchors.centerIn: parent
        visible: nfts.firstLoad
        size: 32
    }
    EmptyView {
        objectName: "nftGridEmpty"
        anchors.fill: parent
        visible: !nfts.firstLoad && nfts.count === 0
        size: "small"
        illustration: "Alone_Channel"
        text: Tr.w3NftEmpty
    }
    GridView {
        id: grid
        objectName: "nftGrid"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16 - 13
        anchors.topMargin: 16
        visible: !nfts.firstLoad && nfts.count > 0
        interactive: !root.growToContent
        clip: true
        model: nfts
        cellWidth: Math.floor(width / 2)
        cellHeight: cellWidth - 13 + 66 + 12
        reuseItems: true
        cacheBuffer: 400
        onAtYEndChanged: if (atYEnd && nfts.hasMore) nfts.loadMore()
        onDragEnded: if (contentY < -60) nfts.refresh()
        delegate: Item {
            id: cell
            required property int index
            required property string name
            required property string subtitle
            required property string image
            width: grid.cellWidth
            height: grid.cellHeight
            NftCollectionItem {
                objectName: "nftTile_" + cell.index
                width: parent.width - 13
                image: cell.image
                title: cell.name
                subtitle: cell.subtitle
                tapAction: () => nfts.open(cell.index)
            }
        }
    }
}
