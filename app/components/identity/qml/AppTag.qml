// The bot label: "APP", with the official glyph and its tooltip for the service's own applications. It is the
// tag itself, not an item around one: it is beside many names.
import QtQuick
import Korvella.Design
import Korvella.L10n

Tag {
    id: root
    property bool isOfficial: false
    property bool showLabel: true
    objectName: "appTag"
    text: showLabel ? "APP" : ""
    icon: isOfficial ? 0xF196 : 0
    textColor: Theme.tokens.colors.schemesOnTertiaryContainer
    backgroundColor: Theme.tokens.colors.schemesTertiaryContainer

    Loader {
        anchors.fill: parent
        active: root.isOfficial
        sourceComponent: KvlTooltip {
            objectName: "officialTooltip"
            message: Tr.officialApp
            direction: KvlTooltip.Up
            delay: 0
            maxWidth: 256
            Item { width: root.width; height: root.height }
        }
    }
}
