// The circle or event row, over a channel row that stays hidden. Made by the row's PaintedChannelRow only while
// shown, in the row's context, from which it reads `row` and `surface`.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

HeaderRow {
    paneRow: row.paneRow
    colors: row.style.colors
    fontFamily: row.style.fontFamily
    onTapped: row.paneRow.kind === "circle" ? row.style.pane.openChannel(row.paneRow.channelId) : row.style.pane.openEvent()
}
