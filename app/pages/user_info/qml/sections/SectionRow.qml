// One row of a card section: an icon and a title, red for a destructive action, an optional switch at the end.
import QtQuick
import Korvella.Design
import Korvella.Components

ListItem {
    id: row
    property bool danger: false
    property int glyph: 0
    property bool hasSwitch: false
    property bool switchOn: false
    readonly property color tone: danger ? Theme.tokens.colors.redPrimary : row.colors.text01
    leading: Component {
        KvlIcon { codePoint: row.glyph; size: 20; color: row.danger ? Theme.tokens.colors.redPrimary : row.colors.icon02 }
    }
    titleItem: Component {
        Text {
            text: row.title
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: 600
            color: row.tone
        }
    }
    trailing: hasSwitch ? switchComponent : null
    Component {
        id: switchComponent
        DesignSwitch { objectName: "sectionRowSwitch"; checked: row.switchOn; onClicked: row.tapHandler() }
    }
}
