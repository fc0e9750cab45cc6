// The bot label: "APP", with the official glyph and its tooltip for the service's own applications.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: root
    property bool isOfficial: false
    property bool showLabel: true
    readonly property alias tag: tag
    implicitWidth: tag.implicitWidth
    implicitHeight: tag.implicitHeight

    Tag {
        id: tag
        objectName: "appTag"
        text: root.showLabel ? "APP" : ""
        icon: root.isOfficial ? 0xF196 : 0
        textColor: Theme.tokens.colors.schemesOnTertiaryContainer
        backgroundColor: Theme.tokens.colors.schemesTertiaryContainer
    }
    Loader {
        anchors.fill: parent
        active: root.isOfficial
        sourceComponent: KvlTooltip {
            objectName: "officialTooltip"
            message: Tr.officialApp
            direction: KvlTooltip.Up
            delay: 0
            maxWidth: 256
            Item { width: tag.width; height: tag.height }
        }
    }
}
