// The wallet's welcome: the product's Web3 greeting over a decorative picture of four chains, then
// "Create Account" (the add-wallet sheet) and "Cancel".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Web3Wallet

Rectangle {
    id: page
    objectName: "welcomeWalletPage"
    color: "#FFFFFF"
    clip: true

    // Decoration: blurred colour fields behind the picture.
    Repeater {
        model: [{ x: -0.2, y: 0.05, c: "#CFE0FF" }, { x: 0.6, y: 0.0, c: "#E4D7FF" }, { x: 0.7, y: 0.45, c: "#D2F5EA" },
                { x: -0.15, y: 0.5, c: "#FFE7CF" }, { x: 0.25, y: 0.3, c: "#E0ECFF" }]
        Rectangle {
            required property var modelData
            x: page.width * modelData.x
            y: page.height * modelData.y
            width: page.width * 0.6
            height: width
            radius: width / 2
            color: modelData.c
            opacity: 0.55
        }
    }

    Column {
        id: head
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 72 }
        spacing: 8
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Tr.w3WelcomeTo
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            color: "#1F2329"
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Text {
                objectName: "welcomeLogo"
                text: "Korvella"
                font.family: Theme.controls.fontFamily
                font.pixelSize: 34
                font.weight: Font.Bold
                color: "#1F2329"
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: badge.implicitWidth + 12
                height: 20
                radius: 6
                color: "#3370FF"
                Text {
                    id: badge
                    anchors.centerIn: parent
                    text: "Web3"
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: "#FFFFFF"
                }
            }
        }
    }

    // The four chains and two frosted cards, easing into place once on first display.
    Item {
        id: art
        anchors { horizontalCenter: parent.horizontalCenter; top: head.bottom; topMargin: 32 }
        width: 320
        height: 300
        property real t: 0
        NumberAnimation on t { from: 0; to: 1; duration: 1000; easing.type: Easing.OutCubic; running: true }
        Repeater {
            model: [{ label: "ETH", c: "#627EEA", x: 40, y: 40 }, { label: "BTC", c: "#F7931A", x: 220, y: 20 },
                    { label: "DOT", c: "#E6007A", x: 30, y: 200 }, { label: "SOL", c: "#14F195", x: 230, y: 190 }]
            Rectangle {
                required property var modelData
                x: 140 + (modelData.x - 140) * art.t
                y: 120 + (modelData.y - 120) * art.t
                width: 56; height: 56; radius: 28
                color: modelData.c
                scale: 0.6 + 0.4 * art.t
                Text {
                    anchors.centerIn: parent
                    text: parent.modelData.label
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: "#FFFFFF"
                }
            }
        }
        Repeater {
            model: [{ x: 70, y: 95, r: -8 }, { x: 100, y: 130, r: 6 }]
            Rectangle {
                required property var modelData
                x: modelData.x
                y: modelData.y + 40 * (1 - art.t)
                width: 160; height: 96; radius: 16
                rotation: modelData.r * art.t
                color: "#B3FFFFFF"
                border.color: "#E6FFFFFF"
                border.width: 1
            }
        }
    }

    Column {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 }
        width: Math.min(360, page.width - 48)
        spacing: 12
        AppFilledButton {
            objectName: "welcomeCreateAccount"
            width: parent.width
            label: Tr.w3CreateAccount
            pressHandler: () => WalletScreens.showImportWalletSheet(true)
        }
        AppOutlinedButton {
            objectName: "welcomeCancel"
            width: parent.width
            label: Tr.w3Cancel
            pressHandler: () => DialogHost.popRoute(page)
        }
    }
}
