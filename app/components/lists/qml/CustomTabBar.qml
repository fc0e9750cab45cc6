// The application's tab bar, 40 high: an underline under the selected label, or a rounded pill behind the
// selected tab on a stadium background.
import QtQuick
import Korvella.Design

Item {
    id: bar
    // "underline" or "rounded"
    property string tabStyle: "underline"
    property var tabs: []
    property int currentIndex: 0
    property var onTap: null
    property real dividerHeight: 0.5
    property color dividerColor: Theme.tokens.colors.line03
    property real indicatorWidth: 3
    property color indicatorColor: Theme.tokens.colors.primary03
    property int tabAlignment: Qt.AlignLeft
    readonly property bool rounded: tabStyle === "rounded"

    implicitHeight: 40
    implicitWidth: run.implicitWidth

    Rectangle {
        anchors.fill: run
        visible: bar.rounded
        radius: height / 2
        color: Theme.tokens.colors.fill01
    }
    Row {
        id: run
        height: 40
        x: bar.tabAlignment === Qt.AlignHCenter ? (bar.width - width) / 2 : 0
        Repeater {
            model: bar.tabs
            delegate: Item {
                id: tab
                required property var modelData
                required property int index
                objectName: "customTab" + index
                readonly property bool selected: index === bar.currentIndex
                width: label.implicitWidth + 32
                height: 40
                Rectangle {
                    // The pill: 32 high, centred, 4 in from each side.
                    visible: bar.rounded && tab.selected
                    x: 4
                    y: tab.height / 2 - 16
                    width: tab.width - 8
                    height: 32
                    radius: 100
                    color: Theme.tokens.colors.fill04
                }
                Text {
                    id: label
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: bar.rounded ? 0 : 1
                    text: tab.modelData
                    font.pixelSize: 16
                    font.weight: !bar.rounded && tab.selected ? Font.DemiBold : Font.Normal
                    color: bar.rounded ? (tab.selected ? Theme.tokens.colors.primary02 : Theme.tokens.colors.text03)
                                       : (tab.selected ? Theme.tokens.colors.primary03 : Theme.tokens.colors.text04)
                }
                Rectangle {
                    visible: !bar.rounded && tab.selected
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: label.implicitWidth
                    height: bar.indicatorWidth
                    color: bar.indicatorColor
                }
                TapHandler {
                    onTapped: {
                        bar.currentIndex = tab.index
                        if (typeof bar.onTap === "function") bar.onTap(tab.index)
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "tabDivider"
        visible: !bar.rounded && bar.dividerHeight > 0
        anchors.bottom: parent.bottom
        width: bar.width
        height: bar.dividerHeight
        color: bar.dividerColor
    }
}
