// "Equipment Management": the signed-in devices, turned by the dialog's full-height scrollbar.
import QtQuick
import Korvella.Settings
import Korvella.L10n
import Korvella.WebPc.Settings

SettingsPageFrame {
    objectName: "devicesManagerWebPage"
    heading: Tr.wpsEquipmentManagement
    headingGap: 40
    DeviceManagerContent { width: parent.width }
}
