// One secret of a wallet, shown only once the identity check passed: the warnings, its QR code, the phrase's
// numbered words (or the key in full) and the copy button.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "viewSecretPage"
    title: secret.mnemonicTag ? Tr.w3ViewMnemonics : Tr.w3ViewPrivateKey
    WalletSecretView { id: secret }
    readonly property var colors: Theme.tokens.colors

    component Note: Text {
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
        font.family: Theme.controls.fontFamily
        font.pixelSize: 13
        color: page.colors.text02
    }
    Note { text: secret.mnemonicTag ? Tr.w3MnemonicWarning : Tr.w3KeyWarning }
    Note { text: secret.mnemonicTag ? Tr.w3MnemonicWarning1 : Tr.w3KeyWarning1 }
    Note { text: secret.mnemonicTag ? Tr.w3MnemonicWarning2 : Tr.w3KeyWarning2; color: page.colors.schemesError }
    AppQrImage {
        objectName: "secretQr"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: secret.shown
        size: 168
        qrData: secret.secret
        errorLevel: 2
    }
    Rectangle {
        id: wordGrid
        objectName: "mnemonicWords"
        visible: secret.mnemonicTag && secret.words.length > 0
        width: parent.width
        height: Math.ceil(secret.words.length / 3) * 72
        radius: 12
        color: page.colors.background03
        clip: true
        Grid {
            columns: 3
            Repeater {
                model: secret.words
                Item {
                    required property string modelData
                    required property int index
                    width: wordGrid.width / 3
                    height: 72
                    Text {
                        y: 8
                        width: parent.width
                        height: 24
                        horizontalAlignment: Text.AlignHCenter
                        text: String(parent.index + 1)
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: page.colors.text07
                    }
                    Text {
                        y: 32
                        width: parent.width
                        height: 32
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: parent.modelData
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: page.colors.text01
                    }
                }
            }
        }
    }
    WalletHeading {
        visible: !secret.mnemonicTag
        anchors.horizontalCenter: parent.horizontalCenter
        text: Tr.w3PrivateKeyAddress
    }
    Text {
        objectName: "privateKeyText"
        visible: !secret.mnemonicTag
        width: parent.width
        wrapMode: Text.WrapAnywhere
        horizontalAlignment: Text.AlignHCenter
        text: secret.secret
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: page.colors.text01
    }
    foot: MainButton {
        objectName: "copySecret"
        label: secret.mnemonicTag ? Tr.w3CopyMnemonic : Tr.w3CopyPrivateKey
        pressHandler: () => secret.copy()
    }
}
