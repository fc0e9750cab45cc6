// One transfer: the outcome of a send, the card with the amount or collectible, the fee and the time, and
// the two addresses.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "walletTransactionDetailsPage"
    title: Tr.w3Details
    readonly property var colors: Theme.tokens.colors
    WalletTransactionDetails { id: details }

    component Card: Rectangle {
        default property alias body: inner.data
        width: parent ? parent.width : 0
        height: inner.implicitHeight + 32
        radius: 12
        color: page.colors.fill01
        Column { id: inner; x: 16; y: 16; width: parent.width - 32; spacing: 12 }
    }
    component Caption: Text {
        font.family: Theme.controls.fontFamily
        font.pixelSize: 13
        color: page.colors.text03
    }

    Column {
        objectName: "detailsOutcome"
        visible: details.sent
        width: parent.width
        spacing: 10
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88; height: 88; radius: 44
            color: details.state === "success" ? page.colors.green01 : details.state === "failed" ? page.colors.red01 : page.colors.yellow01
            KvlIcon {
                anchors.centerIn: parent
                codePoint: details.state === "success" ? 0xF1C0 : details.state === "failed" ? 0xF102 : 0xF298
                size: 40
                color: details.state === "success" ? page.colors.greenPrimary : details.state === "failed" ? page.colors.redPrimary : page.colors.yellowPrimary
            }
        }
        Text {
            objectName: "detailsOutcomeText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: details.outcomeText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
    }
    Card {
        Item {
            width: parent.width
            height: 22
            Text {
                objectName: "detailsHeading"
                text: details.sent ? Tr.w3SendingDetails : Tr.w3ReceiptDetails
                font.family: Theme.controls.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: page.colors.text01
            }
            Caption { objectName: "detailsTime"; anchors.right: parent.right; text: details.timeText }
        }
        Rectangle { width: parent.width; height: 1; color: page.colors.line04 }
        Row {
            visible: details.state === "success" && !details.isNft
            spacing: 10
            TokenIcon { size: 32; thumbnail: details.tokenThumbnail }
            Text {
                objectName: "detailsAmount"
                anchors.verticalCenter: parent.verticalCenter
                text: details.amountText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 22
                font.weight: Font.DemiBold
                color: page.colors.text01
            }
        }
        Column {
            visible: details.state === "success" && details.isNft
            width: parent.width
            spacing: 8
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 120; height: 120; radius: 16
                color: page.colors.fill02
                clip: true
                Image { anchors.fill: parent; source: details.nftImage; fillMode: Image.PreserveAspectCrop; asynchronous: true }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: details.nftName
                font.family: Theme.controls.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: page.colors.text01
            }
            Text {
                visible: details.nftDescription !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 2
                elide: Text.ElideRight
                wrapMode: Text.Wrap
                text: details.nftDescription
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: page.colors.text03
            }
        }
        Column {
            objectName: "detailsFee"
            visible: details.feeText !== ""
            spacing: 6
            Caption { text: Tr.w3TotalCombustionCost }
            Row {
                spacing: 6
                BlockchainNetworkAvatar { size: 20; icon: details.networkIcon }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: details.feeText
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: page.colors.text01
                }
            }
        }
    }
    Card {
        Row {
            width: parent.width
            Caption { width: 72; text: Tr.w3Send }
            Text {
                objectName: "detailsFrom"
                width: parent.width - 72
                wrapMode: Text.WrapAnywhere
                text: details.fromAddress
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: page.colors.text01
            }
        }
        Rectangle { width: parent.width; height: 1; color: page.colors.line04 }
        Row {
            width: parent.width
            Caption { width: 72; text: Tr.w3Receive }
            Text {
                objectName: "detailsTo"
                width: parent.width - 72
                wrapMode: Text.WrapAnywhere
                text: details.toAddress
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: page.colors.text01
            }
        }
    }
}
