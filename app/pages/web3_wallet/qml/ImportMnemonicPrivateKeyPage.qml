// Import a wallet from a phrase (laid out four words a line as typed) or a private key, typed, pasted or
// scanned; with the wallet password fields when the device cannot verify its user.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.SignIn
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "importWalletPage"
    title: form.mnemonic ? Tr.w3ImportMnemonicTitle : Tr.w3ImportKeyTitle
    WalletImport { id: form }
    readonly property var colors: Theme.tokens.colors

    function putSecret(text) {
        secret.text = form.format(text)
        secret.cursorPosition = secret.length
        form.validateSecret(secret.text)
    }

    Text {
        visible: form.mnemonic
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Tr.w3MnemonicWordsHint
        font.family: Theme.controls.fontFamily
        font.pixelSize: 13
        color: page.colors.text07
    }
    Item {
        width: parent.width
        height: 32
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: form.mnemonic ? Tr.w3EnterMnemonic : Tr.w3EnterPrivateKey
            font.family: Theme.controls.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
        Row {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 4
            AppIconButton {
                objectName: "importPaste"
                glyph: 0xF100
                iconSize: 18
                tapHandler: function() { page.putSecret(form.clipboardText()) }
            }
            AppIconButton {
                objectName: "importScan"
                glyph: 0xF1A2
                iconSize: 18
                tapHandler: function() { form.scan(text => page.putSecret(text)) }
            }
        }
    }
    Rectangle {
        width: parent.width
        height: 5 * 22 + 24
        radius: 8
        color: page.colors.background03
        border.width: form.secretError !== "" ? 1 : 0
        border.color: page.colors.schemesError
        TextEdit {
            id: secret
            objectName: "importSecretField"
            anchors { fill: parent; margins: 12 }
            wrapMode: TextEdit.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: 15
            color: page.colors.text01
            selectByMouse: true
            property bool formatting: false
            onTextChanged: {
                if (formatting) return
                let next = form.format(text)
                if (next.length > 500) next = next.substring(0, 500)
                if (next === text) return
                const at = cursorPosition
                formatting = true
                text = next
                cursorPosition = Math.min(at, length)
                formatting = false
            }
            Text {
                visible: secret.length === 0
                text: form.mnemonic ? Tr.w3MnemonicPlaceholder : Tr.w3PrivateKeyPlaceholder
                font: secret.font
                color: page.colors.text07
            }
        }
    }
    Text {
        objectName: "importSecretError"
        visible: text !== ""
        text: form.secretError
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: page.colors.schemesError
    }
    WalletHeading {
        visible: form.needSetPwd
        text: Tr.w3SetPassword
    }
    WalletPasswordField {
        id: password
        objectName: "importPasswordField"
        visible: form.needSetPwd
        errorText: form.passwordError
    }
    WalletHeading {
        visible: form.needSetPwd
        text: Tr.w3ConfirmPassword
    }
    WalletPasswordField {
        id: confirm
        objectName: "importConfirmField"
        visible: form.needSetPwd
        errorText: form.confirmError
    }
    AgreementLine { type: 2 }
    foot: MainButton {
        objectName: "importSubmit"
        label: Tr.w3Import
        pressHandler: () => form.submit(secret.text, password.text, confirm.text)
    }
}
