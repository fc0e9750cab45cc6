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
    Component.onCompleted: _placeDot()
    onShowDotChanged: _placeDot()

    property Item _dot: null
    function _placeDot() {
        if (showDot && !_dot)
            _dot = ListItemParts.chevronDot.createObject(_face.chevronItem)
        if (_dot)
            _dot.visible = showDot
    }
}
