// One row of the desktop channel list, as the list's delegate: a category header or a channel, with its unread
// badge, the invite and settings buttons while hovered or selected, a voice channel's running call; a right click
// asks the list's style for the channel menu, which the pane holds. The circle and event entries, the dividers and
// the favourites title load their own content over a channel row that stays hidden.
import QtQuick
import Korvella.Home.Components

// The holder takes the model's row and the list's style, and gives both, with its width less 16, to its painted row.
ChannelRowHolder {
    id: row
    width: ListView.view.width

    // The channel row proper, without the gap under it: its surface, glyph, name and badge drawn by one item,
    // which takes the pointer and sets its own height, name and visibility from the row, and this row's height
    // (with the gap) and name ("circleRow", "eventRow"). It also makes the parts a row shows only at times (the
    // ChannelRow*.qml files: hover and add buttons, call glyph, the content of rows that are no channel) in this
    // row's context, from which they read `row` and `surface`.
    PaintedChannelRow {
        id: surface
        x: 8
    }
}
