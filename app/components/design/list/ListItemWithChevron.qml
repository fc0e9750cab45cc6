// A row with the chevron as its trailing view and a subtitle of weight 500.
import QtQuick
import Korvella.Components

ListItem {
    id: row
    property string trailingText: ""
    subtitleWeight: 500
    trailing: Component { ListItemChevron { trailingText: row.trailingText } }
}
