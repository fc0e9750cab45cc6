// The small Bitcoin address-type label.
import QtQuick
import Korvella.Design
import Korvella.Web3Wallet

Rectangle {
    id: tag
    property string address: ""
    property string network: ""
    readonly property string text: WalletTokens.tag(address, network)
    implicitWidth: label.implicitWidth + 8
    height: 16
    radius: 4
    color: Qt.alpha(Theme.tokens.colors.primary03, 0.1)
    Text {
        id: label
        anchors.centerIn: parent
        text: tag.text
        font.family: Theme.controls.fontFamily
        font.pixelSize: 10
        color: Theme.tokens.colors.primary03
    }
}
