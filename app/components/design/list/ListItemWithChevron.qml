// A row with the chevron as its trailing view and a subtitle of weight 500. The face draws the chevron and its
// text (cut at 160); the unread dot above the chevron is made only when shown.
import QtQuick
import Korvella.Design
import Korvella.Components

ListItem {
    id: row
    property string trailingText: ""
    property bool showDot: false
    subtitleWeight: 500
    trailingReserve: _face.trailingWidth
    _face.chevron: true
    Component.onCompleted: ListItemParts.placeDot(row)
    onShowDotChanged: ListItemParts.placeDot(row)

    property Item _dot: null
}
