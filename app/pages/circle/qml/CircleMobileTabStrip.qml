// The circle home's tab strip in a phone's browser: labels from 35 to 140 px wide, the selected one semibold over
// its underline, scrolling sideways over a thin divider. Once scrolled past 40 px a cell at its left edge leads
// back: to the first tab, or, already there, to the strip's start.
import QtQuick
import Korvella.Design

Item {
    id: strip
    objectName: "circleHomeTabStrip"
    property var titles: []
    property int currentIndex: 0
    readonly property bool scrolled: labels.contentX + labels.leftMargin > 40
    readonly property alias labels: labels
    signal selected(int index)

    onCurrentIndexChanged: labels.positionViewAtIndex(currentIndex, ListView.Contain)

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 1392)
        height: parent.height
        ListView {
            id: labels
            objectName: "circleHomeTabLabels"
            anchors.fill: parent
            leftMargin: 16
            rightMargin: 16
            orientation: ListView.Horizontal
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: strip.titles
            highlightMoveDuration: 200
            delegate: Item {
                id: tab
                required property int index
                required property string modelData
                readonly property bool current: index === strip.currentIndex
                objectName: "circleHomeTab_" + index
                width: Math.max(35, Math.min(140, label.implicitWidth)) + 24
                height: labels.height
                Text {
                    id: label
                    anchors.centerIn: parent
                    width: Math.max(35, Math.min(140, implicitWidth))
                    text: tab.modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 15
                    font.weight: tab.current ? Font.DemiBold : Font.Normal
                    color: tab.current ? Theme.tokens.colors.text01 : Theme.tokens.colors.text03
                }
                Rectangle {
                    visible: tab.current
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 4 }
                    width: 16
                    height: 3
                    radius: 1.5
                    color: Theme.tokens.colors.primary02
                }
                TapHandler { onTapped: strip.selected(tab.index) }
            }
        }
        Rectangle {
            objectName: "circleHomeTabBack"
            visible: strip.scrolled
            width: 36
            height: parent.height
            color: Theme.tokens.colors.background02
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 0.3
                color: Theme.tokens.colors.line04
            }
            KvlIcon {
                anchors.centerIn: parent
                codePoint: 0xF104
                size: 20
                color: Theme.tokens.colors.icon02
            }
            TapHandler {
                onTapped: {
                    if (strip.currentIndex !== 0) strip.selected(0)
                    else backToStart.restart()
                }
            }
        }
        NumberAnimation {
            id: backToStart
            target: labels; property: "contentX"; to: -labels.leftMargin; duration: 200; easing.type: Easing.OutCubic
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 0.5
        color: Theme.tokens.colors.line04
    }
}
