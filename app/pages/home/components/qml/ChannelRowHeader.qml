// The circle or event row, over a channel row that stays hidden. Made by the row's PaintedChannelRow only while
// shown, in the row's context, from which it reads `row` and `surface`.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

HeaderRow {
    colors: row.style.colors
    fontFamily: row.style.fontFamily
    channelId: row.paneRow.channelId
    extent: row.paneRow.extent
    selected: row.paneRow.selected
    hasUnread: row.paneRow.hasUnread
    glyph: row.paneRow.kind === "circle" ? 0xF2A6 : 0xF164
    title: row.paneRow.kind === "circle" ? Tr.channelPaneCircle : Tr.channelPaneEvent
    eventCount: row.paneRow.kind === "event" ? row.paneRow.eventCount : 0
    eventState: row.paneRow.kind === "event" ? row.paneRow.eventState : 0
    eventTitle: row.paneRow.kind === "event" ? row.paneRow.eventTitle : ""
    onTapped: row.paneRow.kind === "circle" ? row.style.pane.openChannel(row.paneRow.channelId) : row.style.pane.openEvent()
}
