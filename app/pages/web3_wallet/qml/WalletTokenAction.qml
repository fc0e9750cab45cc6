// The token sheet: icon, symbol, balance and value, the transfer buttons, and the unit price.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Web3Wallet

Column {
    id: sheet
    objectName: "walletTokenSheet"
    property var token: ({})
    property var assets: null
    width: parent ? parent.width : 360
    spacing: 8
    topPadding: 16
    bottomPadding: 16

    TokenIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 64
        address: sheet.token.address || ""
        thumbnail: sheet.token.thumbnail || ""
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: sheet.token.symbol || ""
        font.family: Theme.controls.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    Text {
        objectName: "tokenSheetBalance"
        anchors.horizontalCenter: parent.horizontalCenter
        text: WalletTokens.quantity(sheet.token.balance || 0)
        font.family: Theme.controls.fontFamily
        font.pixelSize: 28
        font.weight: Font.Bold
        color: Theme.tokens.colors.text01
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: WalletTokens.price(sheet.token.totalPrice || 0)
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text02
    }
    Item { width: 1; height: 8 }
    WalletTransactionButtonGroup {
        assets: sheet.assets
        token: sheet.token
        popFirst: true
    }
    Rectangle {
        x: 16
        width: parent.width - 32
        height: 48
        radius: 12
        color: Theme.tokens.colors.background03
        Text {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: Tr.w3RealTimeQuotes
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "tokenSheetQuote"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            text: WalletTokens.price(sheet.token.unitPrice || 0)
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
        }
    }
}
