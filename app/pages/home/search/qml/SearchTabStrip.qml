// The tab titles of a search page: the selected one larger, in the primary colour and underlined.
import QtQuick
import Korvella.Design

Row {
    id: strip
    property var labels: []
    // objectName of a title: prefix + its key (or its index without keys).
    property var keys: []
    property string namePrefix: "searchTab_"
    property int currentIndex: 0
    signal picked(int index)
    spacing: 24
    Repeater {
        model: strip.labels
        delegate: Item {
            id: tab
            required property int index
            required property string modelData
            readonly property bool selected: index === strip.currentIndex
            objectName: strip.namePrefix + (strip.keys.length > index ? strip.keys[index] : index)
            width: label.implicitWidth
            height: strip.height
            Text {
                id: label
                anchors.centerIn: parent
                text: tab.modelData
                font.family: Theme.controls.fontFamily
                font.pixelSize: tab.selected ? 16 : 14
                font.weight: tab.selected ? Font.Medium : Font.Normal
                color: tab.selected ? Theme.tokens.colors.primary03 : Theme.tokens.colors.text02
            }
            Rectangle {
                visible: tab.selected
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: 20; height: 3; radius: 1.5
                color: Theme.tokens.colors.primary03
            }
            TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: strip.picked(tab.index) }
        }
    }
}
