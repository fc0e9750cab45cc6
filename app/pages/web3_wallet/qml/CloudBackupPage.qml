// One wallet's cloud backup: whether one was made, then "Go to Backup" (verified first) or "Delete backup".
// Without a cloud store on this device a backup ends in "Backup failed" and the status stays.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "cloudBackupPage"
    title: Tr.w3CloudBackup
    WalletCloudBackup { id: cloud }
    readonly property var colors: Theme.tokens.colors

    Rectangle {
        objectName: "backupStatus"
        width: parent.width
        height: 32
        radius: 6
        color: cloud.backedUp ? page.colors.background03 : page.colors.yellowTertiary
        Text {
            anchors.centerIn: parent
            text: cloud.backedUp ? Tr.w3BackedUp : Tr.w3NotBackedUp
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: cloud.backedUp ? page.colors.bluePrimary : page.colors.extendedColorsSecondaryColorsYellow
        }
    }
    KvlIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        codePoint: cloud.backedUp ? 0xF1B4 : 0xF224
        size: 96
        color: cloud.backedUp ? page.colors.bluePrimary : page.colors.yellowSecondary
    }
    WalletHeading { anchors.horizontalCenter: parent.horizontalCenter; text: cloud.walletName }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: Tr.w3CloudBackupNote
        font.family: Theme.controls.fontFamily
        font.pixelSize: 13
        color: page.colors.text07
    }
    LoadingIndicator { anchors.horizontalCenter: parent.horizontalCenter; visible: cloud.busy }
    foot: MainButton {
        objectName: "cloudBackupAction"
        variant: cloud.backedUp ? ButtonStyle.FilledVariant.Dangerous : ButtonStyle.FilledVariant.Primary
        label: cloud.backedUp ? Tr.w3DeleteBackup : Tr.w3GoToBackup
        pressHandler: () => cloud.act()
    }
}
