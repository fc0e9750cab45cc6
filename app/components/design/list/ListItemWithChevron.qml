// A row with the chevron as its trailing view and a subtitle of weight 500.
import QtQuick
import Korvella.Components

ListItem {
    id: row
    property string trailingText: ""
    property bool showDot: false
    subtitleWeight: 500
    trailingReserve: chevron.width

    ListItemChevron {
        id: chevron
        objectName: "rowChevron"
        x: row.width - row.spacer - width
        anchors.verticalCenter: parent.verticalCenter
        trailingText: row.trailingText
        showDot: row.showDot
    }
}
