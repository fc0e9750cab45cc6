// The token list of the current wallet, by the list's state: loading, the empty message on a failure or when
// nothing matches, else one rounded box of rows sized to its content. A row tap hands out its token.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Item {
    id: view
    property color background: "transparent"
    property string network: "all"
    property string keyword: ""
    property var onTokenTap: null
    readonly property alias model: tokens
    implicitHeight: tokens.state === "data" && tokens.count > 0 ? box.height : 240

    WalletTokenList {
        id: tokens
        network: view.network
        keyword: view.keyword
    }
    LoadingIndicator {
        objectName: "tokenListLoading"
        visible: tokens.state === "loading"
        anchors.centerIn: parent
        size: 32
    }
    EmptyView {
        objectName: "tokenListEmpty"
        visible: tokens.state === "error" || (tokens.state === "data" && tokens.count === 0)
        anchors.fill: parent
        size: tokens.state === "error" ? "small" : "large"
        illustration: "Alone_Channel"
        text: Tr.w3NoAssets
    }
    Rectangle {
        id: box
        visible: tokens.state === "data" && tokens.count > 0
        width: parent.width
        height: list.contentHeight
        radius: 12
        color: view.background
        clip: true
        ListView {
            id: list
            objectName: "tokenList"
            anchors.fill: parent
            interactive: false
            model: tokens
            delegate: Item {
                id: row
                required property int index
                required property string symbol
                required property string address
                required property string blockchain
                required property string thumbnail
                required property bool showBadge
                required property string tag
                required property string unitPriceText
                required property string quantityText
                required property string totalText
                objectName: "tokenRow_" + symbol + (tag.length > 0 ? "_" + blockchain : "")
                width: ListView.view.width
                height: 64
                TokenIcon {
                    id: tokenIcon
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    size: 32
                    address: row.address
                    thumbnail: row.thumbnail
                    blockchain: row.blockchain
                    showBadge: row.showBadge
                }
                Column {
                    anchors { left: tokenIcon.right; leftMargin: 12; right: amounts.left; rightMargin: 8
                              verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Row {
                        spacing: 6
                        width: parent.width
                        Text {
                            text: row.symbol
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            width: Math.min(implicitWidth, parent.width - (tagItem.visible ? tagItem.width + 6 : 0))
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: Theme.tokens.colors.text01
                        }
                        TokenTag {
                            id: tagItem
                            visible: row.tag.length > 0
                            anchors.verticalCenter: parent.verticalCenter
                            network: row.blockchain
                        }
                    }
                    Text {
                        text: row.unitPriceText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text02
                    }
                }
                Column {
                    id: amounts
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Text {
                        anchors.right: parent.right
                        text: row.quantityText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        anchors.right: parent.right
                        text: row.totalText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text02
                    }
                }
                Rectangle {
                    visible: row.index > 0
                    x: 60
                    width: parent.width - 60
                    height: 0.5
                    color: Theme.tokens.colors.fill04
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (view.onTokenTap) view.onTokenTap(tokens.token(row.index))
                }
            }
        }
    }
}
