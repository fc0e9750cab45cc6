// Where the debug page will be: an empty page with its title until that page exists.
import QtQuick
import Korvella.Design
import Korvella.L10n

Rectangle {
    objectName: "debugPagePlaceholder"
    color: Theme.tokens.colors.background01
    Text {
        anchors.centerIn: parent
        text: Tr.debugPageTitle
        font.pixelSize: 16
        color: Theme.tokens.colors.text03
    }
}
