// The heading of a settings page whose content scrolls by itself, placed as SettingsPageFrame places its own.
import QtQuick
import Korvella.Design

Text {
    objectName: "settingsHeading"
    x: parent ? Math.max(32, (parent.width - 764) / 2) : 32
    y: 20
    textFormat: Text.PlainText
    font.family: Theme.controls.fontFamily
    font.pixelSize: 20
    font.weight: Font.DemiBold
    color: Theme.tokens.colors.text01
}
