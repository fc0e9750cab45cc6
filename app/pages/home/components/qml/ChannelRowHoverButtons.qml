// A channel row's invite and settings buttons, while hovered or selected. Made by the row's PaintedChannelRow only
// while shown, in the row's context, from which it reads `row` and `surface`.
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
