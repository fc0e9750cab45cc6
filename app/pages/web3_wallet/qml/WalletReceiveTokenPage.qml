// One receiving address: its QR code on a light panel, the network, the address with a copy icon and the
// warning not to send other networks' assets; the address list's mode copies and saves, the others save
// and share.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "walletReceiveTokenPage"
    title: Tr.w3AddressTitle
    readonly property var colors: Theme.tokens.colors
    WalletReceive { id: receive }

    Item {
        visible: receive.detailMode
        width: parent.width
        height: visible ? 40 : 0
        BlockchainNetworkBadge {
            objectName: "receiveNetworkBadge"
            anchors.centerIn: parent
            network: receive.network
            excludeAll: true
            excludeBitcoin: false
            selectable: receive.selectable
            onSelected: (n) => receive.chooseNetwork(n)
        }
    }
    Item {
        width: parent.width
        height: 200
        Rectangle {
            id: boundary
            objectName: "receiveQrBoundary"
            anchors.centerIn: parent
            width: 200; height: 200; radius: 16
            color: "#FFFFFF"
            AppQrImage {
                objectName: "receiveQr"
                anchors.centerIn: parent
                size: 168
                errorLevel: 3
                qrData: receive.address
                finderStyle: ({ color: "#000000" })
                moduleStyle: ({ color: "#000000" })
            }
        }
    }
    Row {
        visible: receive.shareType === "address"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        TokenIcon { size: 24; address: receive.tokenAddress; thumbnail: receive.thumbnail }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: receive.tokenName
            font.family: Theme.controls.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
    }
    Text {
        objectName: "receiveTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: receive.networkLabel + " " + Tr.w3AddressTitle
        font.family: Theme.controls.fontFamily
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: page.colors.text01
    }
    Item {
        width: parent.width
        height: addressText.implicitHeight
        Text {
            id: addressText
            objectName: "receiveAddress"
            anchors { left: parent.left; right: copyIcon.left; rightMargin: 6 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            text: receive.address
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: page.colors.text03
        }
        KvlIcon {
            id: copyIcon
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            codePoint: 0xF1EC
            size: 16
            color: page.colors.text03
        }
        MouseArea {
            objectName: "receiveCopyAddress"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: FormatHelpers.copy(receive.address)
        }
    }
    Rectangle {
        width: parent.width
        height: notice.implicitHeight + 20
        radius: 8
        color: page.colors.fill01
        Text {
            id: notice
            objectName: "receiveNotice"
            x: 10; y: 10
            width: parent.width - 20
            wrapMode: Text.Wrap
            text: Tr.w3OnlyAssetsFrom(receive.networkLabel)
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: page.colors.text03
        }
    }
    foot: Row {
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        width: parent ? Math.min(560, parent.width - 32) : 360
        spacing: 12
        AppOutlinedButton {
            objectName: "receiveOutlined"
            width: (parent.width - 12) / 2
            label: receive.detailMode ? Tr.w3Copy : Tr.w3SaveImage
            pressHandler: () => receive.detailMode ? FormatHelpers.copy(receive.address) : receive.saveImage(boundary)
        }
        AppFilledButton {
            objectName: "receiveFilled"
            width: (parent.width - 12) / 2
            label: receive.detailMode ? Tr.w3SaveImage : Tr.w3Share
            pressHandler: () => receive.detailMode ? receive.saveImage(boundary) : receive.share()
        }
    }
}
