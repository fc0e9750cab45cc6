// A question detail on its way: fifteen pulsing bars and, at the bottom, a bar standing for the input.
import QtQuick
import Korvella.Design

Item {
    id: loading
    objectName: "questionDetailLoading"
    property bool mobileBrowser: false
    property real bottomInset: 0
    readonly property real side: mobileBrowser ? 16 : 24
    // [width (-1: full), height, space above].
    readonly property var bars: [[180, 24, 12], [-1, 24, 24], [-1, 281, 12], [-1, 24, 24], [180, 24, 12],
        [-1, 24, 12], [150, 24, 12], [-1, 24, 12], [-1, 24, 12], [150, 24, 12], [-1, 24, 12], [-1, 24, 12],
        [180, 24, 12], [-1, 24, 12], [180, 24, 12]]

    SequentialAnimation on opacity {
        running: loading.visible
        loops: Animation.Infinite
        NumberAnimation { from: 1; to: 0.5; duration: 1000 }
        NumberAnimation { from: 0.5; to: 1; duration: 1000 }
    }
    Flickable {
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: inputBar.top }
        contentHeight: column.height + 16
        clip: true
        Column {
            id: column
            x: loading.side
            width: parent.width - 2 * loading.side
            Repeater {
                model: loading.bars
                Item {
                    required property var modelData
                    width: column.width
                    height: modelData[2] + modelData[1]
                    Rectangle {
                        objectName: "questionDetailBar"
                        y: modelData[2]
                        width: modelData[0] < 0 ? parent.width : modelData[0]
                        height: modelData[1]
                        radius: 12
                        color: Theme.tokens.colors.fill02
                    }
                }
            }
        }
    }
    Item {
        id: inputBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: loading.bottomInset + 64
        Row {
            x: loading.side
            y: (64 - 42) / 2
            width: parent.width - 2 * loading.side
            spacing: 8
            Rectangle { width: parent.width - 2 * (32 + 8); height: 42; radius: 24; color: Theme.tokens.colors.fill02 }
            Rectangle { width: 32; height: 32; radius: 16; y: 5; color: Theme.tokens.colors.fill02 }
            Rectangle { width: 32; height: 32; radius: 16; y: 5; color: Theme.tokens.colors.fill02 }
        }
    }
}
