// In place of a settings page that a later version brings: its name, so the entry is not a dead end.
import QtQuick
import Korvella.Design
import Korvella.L10n

SettingsPageFrame {
    objectName: "pendingSettingsPage"
    property QtObject dialogModel: null
    heading: dialogModel ? dialogModel.pendingName : ""
    Text {
        objectName: "pendingSettingsText"
        width: parent.width
        wrapMode: Text.Wrap
        text: Tr.wpsPendingPage(dialogModel ? dialogModel.pendingName : "")
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text03
    }
}
