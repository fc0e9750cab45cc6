// One wallet's detail: its name (saved when the field loses focus), its addresses, the verified views of
// its phrase and keys, how it is verified, and "Delete wallet".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.SignIn
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "walletDetailPage"
    title: Tr.w3WalletDetail
    WalletAccount { id: account }
    readonly property var colors: Theme.tokens.colors

    WalletHeading { text: Tr.w3WalletName }
    SignInTextField {
        id: nameField
        objectName: "walletNameField"
        width: parent.width
        hint: Tr.w3EnterWalletName
        text: account.name
        errorText: WalletScreens.walletNameError(text)
        input.onActiveFocusChanged: if (!input.activeFocus) account.rename(text)
        input.onAccepted: account.rename(text)
    }
    WalletHeading { text: Tr.w3WalletAddress }
    Rectangle {
        objectName: "walletAddressRow"
        width: parent.width
        height: 56
        radius: 12
        color: page.colors.background03
        Repeater {
            model: [{ label: "B", c: "#F7931A" }, { label: "D", c: "#E6007A" }, { label: "E", c: "#627EEA" },
                    { label: "S", c: "#14F195" }]
            Rectangle {
                required property var modelData
                required property int index
                x: 16 + index * 20
                anchors.verticalCenter: parent.verticalCenter
                width: 32; height: 32; radius: 16
                color: "#FFFFFF"
                Rectangle {
                    anchors.centerIn: parent
                    width: 28; height: 28; radius: 14
                    color: parent.modelData.c
                    Text {
                        anchors.centerIn: parent
                        text: parent.parent.modelData.label
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: "#FFFFFF"
                    }
                }
            }
        }
        KvlIcon {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            codePoint: 0xF1DC
            size: 16
            color: page.colors.icon03
        }
        TapHandler { onTapped: account.openAddressList() }
    }
    Rectangle {
        width: parent.width
        height: rows.implicitHeight
        radius: 12
        color: page.colors.background03
        clip: true
        Column {
            id: rows
            width: parent.width
            ListItemWithChevron {
                objectName: "viewMnemonicRow"
                visible: account.hasMnemonic
                width: parent.width
                title: Tr.w3ViewMnemonics
                tapHandler: () => account.openMnemonic()
            }
            ListItemWithChevron {
                objectName: "viewPrivateKeyRow"
                width: parent.width
                title: Tr.w3ViewPrivateKey
                tapHandler: () => account.openPrivateKeyList()
            }
            ListItemWithChevron {
                objectName: "passwordSettingRow"
                width: parent.width
                title: Tr.w3PasswordSetting
                trailingText: account.verifyKindLabel
                tapHandler: () => account.openPasswordSetting()
            }
        }
    }
    foot: MainButton {
        objectName: "deleteWalletButton"
        variant: ButtonStyle.FilledVariant.Dangerous
        label: Tr.w3DeleteWallet
        pressHandler: () => account.deleteWallet()
    }
}
