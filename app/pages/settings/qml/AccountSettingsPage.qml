// The account settings as a full page (portrait layouts and mobile browsers).
import QtQuick
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    objectName: "accountSettingsPage"
    title: Tr.accountTitle
    AccountSettingsRows { width: parent.width }
}
