// A channel row's invite and settings buttons, while hovered or selected. Loaded by the row's Loader, whose context
// it reads the row (`row`, `surface`) from: made this way, a row that shows none of these parts carries no component
// of them.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

Row {
    objectName: "hoverButtons"
    spacing: 8
    AppIconButton {
        objectName: "inviteButton"
        visible: surface.canInvite
        glyph: 0xF1C0
        iconSize: 16
        tapHandler: () => row.style.pane.runMenuAction(row.paneRow.channelId, 3)
    }
    AppIconButton {
        objectName: "settingsButton"
        visible: surface.canManage
        glyph: 0xF182
        iconSize: 16
        tapHandler: () => row.style.pane.runMenuAction(row.paneRow.channelId, 12)
    }
}
