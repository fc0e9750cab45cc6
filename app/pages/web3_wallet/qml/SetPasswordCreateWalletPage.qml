// The wallet password: a warning strip, "Set password" and "Confirm Password", the import agreement and the
// mode's button ("Create Wallet", "Restore Wallet" or "OK" when only the password is set).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "setPasswordCreateWalletPage"
    title: Tr.w3SetPassword
    WalletSetPassword { id: form }

    Rectangle {
        objectName: "keepPasswordSafe"
        width: parent.width
        height: 36
        radius: 8
        color: Theme.tokens.colors.yellowTertiary
        Text {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: Tr.w3KeepPasswordSafe
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.extendedColorsSecondaryColorsYellow
        }
    }
    WalletHeading {
        text: Tr.w3SetPassword
    }
    WalletPasswordField {
        id: password
        objectName: "setPasswordField"
        errorText: form.passwordError
    }
    WalletHeading {
        text: Tr.w3ConfirmPassword
    }
    WalletPasswordField {
        id: confirm
        objectName: "confirmPasswordField"
        hint: Tr.w3PasswordHint
        errorText: form.confirmError
    }
    AgreementLine { type: 2 }
    foot: MainButton {
        objectName: "setPasswordSubmit"
        label: form.buttonText
        pressHandler: () => form.submit(password.text, confirm.text)
    }
}
