// One row of the token list: icon, symbol with its address-type tag, unit price, quantity and value; a tap
// hands the row out through `tapped`. `background`, when its owner knows the colour under the rows, fills the row:
// an opaque row lets the software renderer repaint a scrolled list row by row instead of merging every text's
// outline into one ever more fragmented region, which made such a list three times slower than plain texts.
import QtQuick
import Korvella.Design
import Korvella.Web3Wallet

Item {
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
    property color background: "transparent"
    signal tapped()
    objectName: "tokenRow_" + symbol + (tag.length > 0 ? "_" + blockchain : "")
    height: 64
    Rectangle {
        anchors.fill: parent
        color: row.background
    }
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
        onClicked: row.tapped()
    }
}
