// "Appearance": the theme tiles under the page's heading and subheading.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Settings
import Korvella.WebPc.Settings

SettingsPageFrame {
    id: page
    objectName: "appearanceWebPage"
    property QtObject dialogModel: null
    heading: Tr.wpsAppearance
    Text {
        objectName: "appearanceSubtitle"
        width: parent.width
        wrapMode: Text.Wrap
        text: Tr.wpaAppearanceSubtitle
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
    ChangeThemePage { width: parent.width; portrait: false }
}
