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
    // What lies under the box when `background` is transparent; the rows paint it when it is opaque.
    property color backdrop: "transparent"
    property string network: "all"
    property string keyword: ""
    property var onTokenTap: null
    // The page's scroller when the box lies in one: only the rows in its view are made.
    property Flickable scroller: null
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
        // The rows' list fills it in a scroller too, though it then lies over it outside the scrolled content.
        height: list.contentHeight
        radius: 12
        color: view.background
        clip: true
        WalletTokenRows {
            id: list
            objectName: "tokenList"
            box: box
            scroller: view.scroller
            rowBackground: view.background.a === 1 ? view.background : view.background.a === 0 ? view.backdrop : "transparent"
            model: tokens
            onRowTapped: (index) => { if (view.onTokenTap) view.onTokenTap(tokens.token(index)) }
        }
    }
}
