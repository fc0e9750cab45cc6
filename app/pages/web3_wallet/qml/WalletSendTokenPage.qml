// Sending a coin or token: the chosen network and token, the recipient (typed, scanned or from the address
// book), the amount with "Total", the fee on Ethereum and "Send". Every check past the address and the send
// itself belong to WalletSendToken.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "walletSendTokenPage"
    title: Tr.w3Send
    readonly property var colors: Theme.tokens.colors
    // The form's state: the address field has passed both checks.
    property bool addressValid: false
    WalletSendToken { id: send }

    TapHandler { onTapped: page.forceActiveFocus() }

    WalletHeading { text: Tr.w3SendingNetworkTokens }
    Rectangle {
        objectName: "sendTokenChooser"
        width: parent.width
        height: 56
        radius: 8
        color: page.colors.fill01
        Row {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 10
            visible: send.hasToken
            TokenIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 32
                address: send.address
                thumbnail: send.thumbnail
            }
            Text {
                objectName: "sendTokenName"
                anchors.verticalCenter: parent.verticalCenter
                text: send.name
                font.family: Theme.controls.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: page.colors.text01
            }
            TokenTag {
                anchors.verticalCenter: parent.verticalCenter
                visible: send.tag !== ""
                address: send.address
                network: send.network
            }
        }
        Text {
            visible: !send.hasToken
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: Tr.w3ChoosingNetworkToken
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: page.colors.text03
        }
        KvlIcon {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            codePoint: 0xF1DC
            size: 16
            color: page.colors.text03
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: send.chooseToken()
        }
    }

    WalletHeading { text: Tr.w3ReceivingAddress }
    WalletAddressInput {
        id: address
        objectName: "sendAddressField"
        width: parent.width
        owner: send
        check: (t) => send.validateRecipient(t)
        onAfterPut: page.addressValid = address.validate()
        input.onActiveFocusChanged: if (!input.activeFocus && address.text.length > 0) page.addressValid = address.validate()
        input.onTextEdited: page.addressValid = send.validateRecipient(address.text.trim()) === ""
        input.onAccepted: page.addressValid = address.validate()
    }

    Item {
        width: parent.width
        height: 22
        WalletHeading { anchors.left: parent.left; text: Tr.w3SendQuantity }
        Text {
            objectName: "sendBalance"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: Tr.w3BalanceColon + send.balanceText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: page.colors.text03
        }
    }
    Rectangle {
        width: parent.width
        height: 44
        radius: 8
        color: page.colors.fill01
        TextInput {
            id: quantity
            objectName: "sendQuantityField"
            anchors { left: parent.left; leftMargin: 12; right: total.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            clip: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            color: page.colors.text01
            selectionColor: page.colors.primary02
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: quantity.text.length === 0
                text: "0.00"
                font: quantity.font
                color: page.colors.text04
            }
        }
        AppTextButton {
            id: total
            objectName: "sendTotalButton"
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            label: Tr.w3Total
            pressHandler: () => { quantity.text = send.total() }
        }
    }
    Row {
        visible: send.showsFee
        spacing: 8
        Text {
            text: Tr.w3EstimatedNetworkCost
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: page.colors.text03
        }
        Text {
            objectName: "sendFee"
            visible: send.feeText !== ""
            text: send.feeText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: page.colors.text01
        }
    }

    foot: MainButton {
        objectName: "sendTokenButton"
        label: Tr.w3Send
        enabled: page.addressValid && !send.busy
        pressHandler: () => {
            if (!address.validate()) { page.addressValid = false; return null }
            return send.send(address.text, quantity.text)
        }
    }
}
