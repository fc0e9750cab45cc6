// The backups in the user's cloud store to restore a wallet from; this device has no store, so it lists none.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "restoreWalletPage"
    title: Tr.w3ChooseCloudBackup
    WalletRestoreList { id: backups }

    WalletHeading { visible: backups.count > 0; text: Tr.w3BackupCount(String(backups.count)) }
    EmptyView {
        objectName: "restoreEmpty"
        visible: backups.count === 0
        width: parent.width
        height: 360
        size: "large"
        illustration: "EmptyGray"
        text: Tr.w3NoBackup
    }
}
