// The share card of an address or a collectible: the card (QR code or picture, the brand row) and the
// buttons under it: "Save Image" for a collectible, "Copy Link" and "Share Link".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Item {
    id: dialog
    objectName: "walletShareDialog"
    property string chain: ""
    property string networkName: ""
    property string shareType: "address"
    property string address: ""
    property string identifier: ""
    property var nft: null
    property string thumbnail: ""
    property string tokenAddress: ""
    property string tokenName: ""
    readonly property bool isNft: shareType === "nft"
    readonly property string link: WalletShare.link(shareType, chain, networkName, address, tokenName, tokenAddress,
                                                    identifier !== "" ? identifier : (nft && nft.identifier ? nft.identifier : ""))
    readonly property bool dark: Theme.tokens.colors.background01.hslLightness < 0.5
    implicitWidth: 360
    implicitHeight: body.implicitHeight + 32

    Column {
        id: body
        x: 24
        y: 16
        width: parent.width - 48
        spacing: 20
        Rectangle {
            id: shareCard
            objectName: "shareCard"
            width: parent.width
            height: cardBody.implicitHeight + 32
            radius: 16
            gradient: Gradient {
                GradientStop { position: 0; color: dialog.dark ? "#0E2A1C" : "#E4F8EC" }
                GradientStop { position: 1; color: dialog.dark ? "#06140D" : "#C4EED4" }
            }
            Column {
                id: cardBody
                x: 16; y: 16
                width: parent.width - 32
                spacing: 12
                Rectangle {
                    visible: !dialog.isNft
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 184; height: 184; radius: 12
                    color: "#FFFFFF"
                    AppQrImage {
                        objectName: "shareQr"
                        anchors.centerIn: parent
                        size: 168
                        errorLevel: 0
                        qrData: dialog.address
                        finderStyle: ({ color: "#000000" })
                        moduleStyle: ({ color: "#000000" })
                    }
                }
                Image {
                    objectName: "shareNftImage"
                    visible: dialog.isNft
                    width: parent.width; height: width
                    source: dialog.nft && dialog.nft.cloudfrontUrl ? dialog.nft.cloudfrontUrl : ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                Text {
                    objectName: "shareNftName"
                    visible: dialog.isNft
                    width: parent.width
                    elide: Text.ElideRight
                    text: dialog.nft && dialog.nft.name ? dialog.nft.name : ""
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Text {
                    visible: !dialog.isNft
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: Tr.w3OnlySupports(dialog.networkName)
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Row {
                    visible: dialog.shareType === "address"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    TokenIcon { size: 24; address: dialog.tokenAddress; thumbnail: dialog.thumbnail }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: dialog.tokenName
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text01
                    }
                }
                Text {
                    visible: !dialog.isNft
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAnywhere
                    text: dialog.address
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 11
                    color: Theme.tokens.colors.text03
                }
                Item {
                    width: parent.width
                    height: 58
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        Rectangle {
                            width: 24; height: 24; radius: 6
                            color: "#FFFFFF"
                            Text { anchors.centerIn: parent; text: "K"; font.bold: true; color: "#1DB954" }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.StyledText
                            text: "<font color='#1DB954'>Kor</font>vella"
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 16
                            font.bold: true
                            color: Theme.tokens.colors.text01
                        }
                    }
                    Rectangle {
                        anchors.right: parent.right
                        width: 58; height: 58; radius: 6
                        color: "#FFFFFF"
                        AppQrImage {
                            anchors.centerIn: parent
                            size: 50
                            errorLevel: 0
                            qrData: WalletShare.brandSite()
                            finderStyle: ({ color: "#000000" })
                            moduleStyle: ({ color: "#000000" })
                        }
                    }
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 32
            Repeater {
                model: (dialog.isNft ? [{ key: "save", label: Tr.w3SaveImage, glyph: 0xF277 }] : []).concat([
                    { key: "copy", label: Tr.w3CopyLink, glyph: 0xF187 },
                    { key: "share", label: Tr.w3ShareLink, glyph: 0xF198 }])
                Column {
                    id: action
                    required property var modelData
                    spacing: 6
                    AppIconButton {
                        objectName: "share_" + action.modelData.key
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: action.modelData.glyph
                        iconSize: 20
                        tapHandler: () => {
                            if (action.modelData.key === "save") WalletShare.saveImage(shareCard)
                            else if (action.modelData.key === "copy") FormatHelpers.copy(dialog.link)
                            else FormatHelpers.share(dialog.link)
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: action.modelData.label
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text01
                    }
                }
            }
        }
    }
}
