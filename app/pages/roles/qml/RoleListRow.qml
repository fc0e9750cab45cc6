// A role row: the role icon in the role's colour, name and member count, and a chevron.
import QtQuick
import Korvella.Design
import Korvella.Components

ListItem {
    id: row
    property color roleColor: "white"
    property bool badge: false
    rounded: false
    leading: Component {
        Rectangle {
            width: 32
            height: 32
            radius: 16
            color: row.badge ? Theme.tokens.colors.fill02 : "transparent"
            KvlIcon { anchors.centerIn: parent; codePoint: 61849; size: 20; color: row.roleColor }
        }
    }
    trailing: Component { ListItemChevron {} }
}
