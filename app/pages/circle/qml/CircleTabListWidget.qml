// The desktop row of the circle home's tabs: the titles side by side with an underline under the selected one;
// when they do not fit, the row scrolls and shows a button at each end it can scroll towards, one viewport a press.
import QtQuick
import Korvella.Design

Item {
    id: bar
    objectName: "circleTabList"
    property var titles: []
    property int currentIndex: 0
    signal selected(int index)
    implicitHeight: 44

    readonly property bool canGoLeft: strip.contentX > 1
    readonly property bool canGoRight: strip.contentX + strip.width < strip.contentWidth - 1

    function scrollBy(delta) {
        strip.contentX = Math.max(0, Math.min(strip.contentWidth - strip.width, strip.contentX + delta))
    }

    Flickable {
        id: strip
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        clip: true
        contentWidth: row.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        Behavior on contentX { NumberAnimation { duration: 200 } }
        Row {
            id: row
            height: strip.height
            spacing: 24
            Repeater {
                model: bar.titles
                delegate: Item {
                    required property int index
                    required property string modelData
                    objectName: "circleTab_" + index
                    width: label.implicitWidth
                    height: row.height
                    Text {
                        id: label
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 16
                        font.weight: bar.currentIndex === parent.index ? Font.DemiBold : Font.Normal
                        color: bar.currentIndex === parent.index ? Theme.tokens.colors.text01 : Theme.tokens.colors.text03
                    }
                    TapHandler {
                        // The underline moves first, then the page follows.
                        onTapped: {
                            bar.currentIndex = parent.index
                            bar.selected(parent.index)
                        }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
        Rectangle {
            objectName: "circleTabUnderline"
            readonly property Item tab: row.children.length > bar.currentIndex ? row.children[bar.currentIndex] : null
            visible: tab !== null
            x: tab ? tab.x : 0
            width: tab ? tab.width : 0
            y: strip.height - 3
            height: 3
            radius: 1.5
            color: Theme.tokens.colors.primary03
            Behavior on x { NumberAnimation { duration: 150 } }
            Behavior on width { NumberAnimation { duration: 150 } }
        }
    }
    Repeater {
        model: [{ left: true }, { left: false }]
        delegate: Rectangle {
            required property var modelData
            objectName: modelData.left ? "circleTabLeft" : "circleTabRight"
            visible: modelData.left ? bar.canGoLeft : bar.canGoRight
            x: modelData.left ? 0 : bar.width - width
            width: 28
            height: bar.height
            color: Theme.tokens.colors.background05
            KvlIcon {
                anchors.centerIn: parent
                codePoint: 0xF1DC
                size: 16
                rotation: modelData.left ? 180 : 0
                color: Theme.tokens.colors.icon02
            }
            TapHandler { onTapped: bar.scrollBy(modelData.left ? -strip.width : strip.width) }
        }
    }
}
