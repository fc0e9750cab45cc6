// The circle or event row, over a channel row that stays hidden. Made by the row's PaintedChannelRow only while
// shown, which gives it the row and the list's style.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

HeaderRow {
    required property ChannelRowStyle style
    colors: style.colors
    fontFamily: style.fontFamily
    onTapped: paneRow.kind === "circle" ? style.pane.openChannel(paneRow.channelId) : style.pane.openEvent()
}
