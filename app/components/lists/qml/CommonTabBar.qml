// The plain tab bar of the desktop forms: a centred run of titles, the selected one underlined.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: bar
    // [{title, selected, onTap}]
    property var items: []
    property real barHeight: 40
    property real lineThickness: 3
    implicitHeight: barHeight
    implicitWidth: run.implicitWidth

    Row {
        id: run
        anchors.horizontalCenter: parent.horizontalCenter
        Repeater {
            model: bar.items
            delegate: Item {
                id: entry
                required property var modelData
                required property int index
                objectName: "tab" + index
                readonly property real margin: ListDecisions.tabMargin(index, bar.items.length)
                width: title.implicitWidth + margin
                height: bar.barHeight
                Text {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: entry.modelData.selected ? Theme.tokens.colors.primary03 : Theme.tokens.colors.text04
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: title.width
                    height: bar.lineThickness
                    color: entry.modelData.selected ? Theme.tokens.colors.primary03 : "transparent"
                }
                MouseArea {
                    width: title.width
                    height: parent.height
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (entry.modelData.onTap) entry.modelData.onTap()
                }
            }
        }
    }
}
