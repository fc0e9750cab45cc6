// The loading placeholder of a post detail: the picture block, twelve text bars and the action bar's shapes,
// pulsing between full and half opacity every second.
import QtQuick
import Korvella.Design

Item {
    id: loading
    objectName: "circleDetailLoading"
    property real bottomPadding: 0
    readonly property var barWidths: [-1, 180, -1, 150, -1, -1, 150, -1, -1, 180, -1, 180]
    readonly property color barColor: Theme.tokens.colors.fill02

    SequentialAnimation on opacity {
        loops: Animation.Infinite
        running: loading.visible
        NumberAnimation { from: 1; to: 0.5; duration: 1000 }
        NumberAnimation { from: 0.5; to: 1; duration: 1000 }
    }
    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: bottom.height
        contentHeight: bars.height
        clip: true
        interactive: false
        Column {
            id: bars
            width: parent.width
            spacing: 12
            Rectangle { width: parent.width; height: 281; color: loading.barColor }
            Repeater {
                model: loading.barWidths
                Rectangle {
                    required property var modelData
                    x: 16
                    width: modelData < 0 ? bars.width - 32 : modelData
                    height: 24
                    radius: 12
                    color: loading.barColor
                }
            }
        }
    }
    Item {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
        height: 64 + loading.bottomPadding
        Rectangle { x: 16; y: 14; width: parent.width - 128; height: 36; radius: 12; color: loading.barColor }
        Rectangle { x: parent.width - 96; y: 16; width: 32; height: 32; radius: 16; color: loading.barColor }
        Rectangle { x: parent.width - 48; y: 16; width: 32; height: 32; radius: 16; color: loading.barColor }
    }
}
