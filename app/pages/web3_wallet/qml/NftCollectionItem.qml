// One collectible tile: the square picture (darkened while the pointer is over it), the title and the
// subtitle. `tileStyle` is "mobile" (a filled card) or "profileDialog" (bare).
import QtQuick
import Korvella.Design
import Korvella.Web3Wallet

Item {
    id: tile
    property string image: ""
    property string title: ""
    property string subtitle: ""
    property var tapAction: null
    property string tileStyle: "mobile"
    readonly property bool mobile: tileStyle === "mobile"
    readonly property real textPadding: mobile ? 8 : 0
    readonly property bool hovered: hover.hovered
    implicitHeight: body.implicitHeight

    // A filled card without the blurred shadow: a shadow per tile made a scrolled grid of them three to twenty
    // times slower to draw than the bare pictures.
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: tile.mobile ? Theme.tokens.colors.fill01 : "transparent"
    }

    Column {
        id: body
        width: tile.width
        Item {
            width: parent.width
            height: width
            NftImage {
                objectName: "nftTileImage"
                anchors.fill: parent
                url: tile.image
                radius: 12
                placeholderSize: "large"
            }
            Rectangle {
                objectName: "nftTileHover"
                anchors.fill: parent
                radius: 12
                color: "#1A000000"
                visible: tile.hovered
            }
            HoverHandler { id: hover }
        }
        Item { width: 1; height: 8 }
        Text {
            objectName: "nftTileTitle"
            visible: tile.title.trim() !== ""
            x: tile.textPadding
            width: parent.width - 2 * tile.textPadding
            text: tile.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: tile.mobile ? Font.DemiBold : Font.Medium
            color: tile.mobile ? Theme.tokens.colors.text01 : Theme.tokens.colors.text02
        }
        Item { visible: tile.title.trim() !== ""; width: 1; height: 4 }
        Text {
            objectName: "nftTileSubtitle"
            x: tile.textPadding
            width: parent.width - 2 * tile.textPadding
            text: tile.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: tile.mobile ? Font.Normal : Font.Medium
            color: Theme.tokens.colors.text03
        }
        Item { width: 1; height: 8 }
    }
    TapHandler {
        enabled: typeof tile.tapAction === "function"
        cursorShape: Qt.PointingHandCursor
        onTapped: tile.tapAction()
    }
}
