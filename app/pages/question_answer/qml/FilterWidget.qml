// A wrap of option chips; a tap selects its chip and tells its position. The look follows the layout: rounded
// pills on the mobile layout, small framed chips on the desktop.
import QtQuick
import Korvella.Design

Flow {
    id: chips
    property var titles: []
    property int selectedIndex: -1
    property bool mobileBrowser: false
    property string prefix: "filterChip"
    signal selected(int position)
    spacing: 8

    Repeater {
        model: chips.titles
        Rectangle {
            id: chip
            required property string modelData
            required property int index
            readonly property bool on: index === chips.selectedIndex
            objectName: chips.prefix + index
            width: Math.min(label.implicitWidth + 2 * (chips.mobileBrowser ? 20 : 16), chips.width)
            height: label.implicitHeight + 12
            radius: chips.mobileBrowser ? 16 : 4
            border.width: chips.mobileBrowser ? 0.3 : 1
            color: chips.mobileBrowser ? (on ? Theme.tokens.colors.primary03 : Theme.tokens.colors.background03)
                                       : Theme.tokens.colors.background03
            border.color: chips.mobileBrowser ? (on ? Theme.tokens.colors.primary03 : Theme.tokens.colors.border03)
                                              : (on ? Theme.tokens.colors.primary03 : Theme.tokens.colors.border01)
            Text {
                id: label
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 8)
                text: chip.modelData
                elide: Text.ElideRight
                font.pixelSize: chips.mobileBrowser ? 14 : 12
                font.weight: chips.mobileBrowser ? Font.Medium : Font.Normal
                color: chips.mobileBrowser ? (chip.on ? Theme.tokens.colors.text05 : Theme.tokens.colors.text01)
                                           : (chip.on ? Theme.tokens.colors.primary03 : Theme.tokens.colors.text02)
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: chips.selected(chip.index)
            }
        }
    }
}
