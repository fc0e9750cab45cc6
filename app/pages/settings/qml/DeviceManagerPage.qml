// The devices the account signed in on: this one, the others with their removal.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    objectName: "deviceManagerPage"
    title: Tr.equipmentManagement
    DeviceManagerContent { width: parent.width }
}
