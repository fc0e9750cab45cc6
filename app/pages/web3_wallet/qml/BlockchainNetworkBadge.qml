// The network chooser chip: icon, label and, when selectable, the arrow that opens the choice sheet. The
// owner hands the chosen network back in through `network`.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Item {
    id: badge
    property string network: "all"
    property bool excludeAll: false
    property bool excludeBitcoin: false
    property bool selectable: true
    signal selected(string network)
    implicitWidth: row.implicitWidth
    implicitHeight: 32

    function open() {
        if (!selectable) return null
        const result = ChoiceSheets.showSingleChoiceSheet({
            items: WalletTokens.networkChoices(excludeAll, excludeBitcoin), selected: network, fitHeight: true,
            useCheckIcon: true })
        result.finished.connect(() => { if (result.hasValue) badge.selected(String(result.value)) })
        return result
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        BlockchainNetworkAvatar {
            anchors.verticalCenter: parent.verticalCenter
            icon: WalletTokens.networkIcon(badge.network)
            size: 24
        }
        Text {
            objectName: "networkBadgeLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: WalletTokens.networkLabel(badge.network)
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        KvlIcon {
            visible: badge.selectable
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF28F
            size: 16
            color: Theme.tokens.colors.icon03
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: badge.selectable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: badge.open()
    }
}
