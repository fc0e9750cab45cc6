// "His collection": the first four collectibles the user shows, or "No collections on display"; a tile opens the
// owner's collection list of its chain.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Column {
    id: root
    objectName: "userNftsSection"
    required property QtObject sections
    UserInfoSheetSectionTitle { width: parent.width; title: Tr.profileCollectionTab }
    ContentStrip {
        x: 16
        width: parent.width - 32
        count: root.sections.nftCount > 0 ? 4 : 0
        cell: Component {
            Item {
                property int cellIndex: 0
                readonly property var nft: root.sections.nfts[cellIndex] || ({ empty: true })
                NftImage {
                    objectName: "userNftTile"
                    anchors.fill: parent
                    visible: !parent.nft.empty
                    url: parent.nft.image || ""
                    radius: 4
                    placeholderSize: "medium"
                    TapHandler {
                        cursorShape: Qt.PointingHandCursor
                        onTapped: root.sections.openNft(parent.parent.cellIndex)
                    }
                }
            }
        }
        Row {
            anchors.centerIn: parent
            visible: root.sections.nftCount === 0
            spacing: 6
            KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF1E2; size: 18; color: Theme.tokens.colors.text04 }
            Text {
                objectName: "userNftsEmpty"
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.profileNoCollections
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: Theme.tokens.colors.text04
            }
        }
    }
}
