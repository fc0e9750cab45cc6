// One toolbar action: an 18-pixel glyph in a 24-pixel box, light on the dark bar whatever the theme, with its
// tooltip above. No action while the toolbar is disabled.
import QtQuick
import Korvella.Design

KvlTooltip {
    id: root
    property int glyph: 0
    property var action: null
    readonly property bool active: typeof action === "function"
    direction: KvlTooltip.Up
    cursorShape: active ? Qt.PointingHandCursor : Qt.ArrowCursor

    Item {
        objectName: "cropToolbarButton"
        width: 24
        height: 24
        KvlIcon {
            anchors.centerIn: parent
            codePoint: root.glyph
            size: 18
            color: ThemeSwitcher.darkTheme.colors.icon02
            opacity: root.active ? 1 : 0.5
        }
        TapHandler {
            enabled: root.active
            onTapped: root.action()
        }
    }
}
