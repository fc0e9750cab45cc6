// How one wallet is verified: biometric identification or its password. A change the device or the user
// does not complete snaps back to the stored kind.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "passwordSettingPage"
    title: Tr.w3PasswordSetting
    WalletPasswordSetting { id: setting }

    Rectangle {
        width: parent.width
        height: choices.implicitHeight
        radius: 12
        color: Theme.tokens.colors.background03
        clip: true
        RadioGroup {
            id: choices
            objectName: "verifyKindGroup"
            width: parent.width
            groupValue: setting.kind
            changeHandler: function(v) { groupValue = v; setting.choose(v) }
            Column {
                RadioListItem { objectName: "kindBiometric"; width: parent.width; title: Tr.w3Biometric; value: "生物识别" }
                RadioListItem { objectName: "kindPassword"; width: parent.width; title: Tr.w3PasswordKind; value: "密码" }
            }
        }
        Connections {
            target: setting
            function onChanged() { choices.groupValue = setting.kind }
        }
    }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: Tr.w3BiometricNote
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.text07
    }
}
