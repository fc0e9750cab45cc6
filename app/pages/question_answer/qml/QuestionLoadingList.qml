// A question list's first page on its way: six pulsing placeholder cards, never wider than the given width.
import QtQuick
import Korvella.Design

Item {
    id: loading
    objectName: "questionLoadingList"
    property real horizontalPadding: 16
    property real maxItemWidth: -1
    readonly property real cardWidth: maxItemWidth > 0 ? Math.min(maxItemWidth, width - 2 * horizontalPadding)
                                                       : width - 2 * horizontalPadding
    clip: true

    component Bar: Rectangle { height: 16; radius: 12; color: Theme.tokens.colors.fill02 }

    Column {
        id: cards
        y: 12
        width: parent.width
        spacing: 12
        opacity: 1
        SequentialAnimation on opacity {
            running: loading.visible
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.5; duration: 1000 }
            NumberAnimation { from: 0.5; to: 1; duration: 1000 }
        }
        Repeater {
            model: 6
            Rectangle {
                objectName: "questionLoadingCard"
                x: (cards.width - width) / 2
                width: loading.cardWidth
                height: 12 + 78 + 10 + 16 + 12
                radius: 12
                color: Theme.tokens.colors.background03
                Row {
                    x: 8
                    y: 12
                    width: parent.width - 16
                    spacing: 8
                    Column {
                        width: parent.width - 78 - 8
                        spacing: 7
                        Bar { width: parent.width }
                        Bar { width: parent.width }
                    }
                    Rectangle { width: 78; height: 78; radius: 12; color: Theme.tokens.colors.fill02 }
                }
                Item {
                    x: 8
                    y: 12 + 78 + 10
                    width: parent.width - 16
                    height: 16
                    Row { spacing: 6; Bar { width: 60 } Bar { width: 60 } }
                    Bar { width: 60; anchors.right: parent.right }
                }
            }
        }
    }
}
