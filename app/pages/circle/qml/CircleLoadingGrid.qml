// What a circle feed shows before its first page: twenty placeholder cards in the feed's columns, pulsing
// between full and half opacity.
import QtQuick
import Korvella.Design

Item {
    id: grid
    property int columns: 4
    property real spacing: 24
    property bool mobileBrowser: false
    readonly property real cellWidth: (width - (columns - 1) * spacing) / Math.max(1, columns)
    clip: true

    SequentialAnimation on opacity {
        loops: Animation.Infinite
        running: grid.visible
        NumberAnimation { from: 1.0; to: 0.5; duration: 1000 }
        NumberAnimation { from: 0.5; to: 1.0; duration: 1000 }
    }

    Row {
        spacing: grid.spacing
        Repeater {
            model: grid.columns
            delegate: Column {
                id: column
                required property int index
                width: grid.cellWidth
                spacing: grid.spacing
                // Cells are dealt to the columns in turn: twenty in all.
                Repeater {
                    model: Math.ceil((20 - column.index) / grid.columns)
                    delegate: Rectangle {
                        required property int index
                        readonly property int cell: index * grid.columns + column.index
                        objectName: "circleLoadingCell"
                        width: grid.cellWidth
                        height: blocks.height
                        radius: 12
                        clip: true
                        color: "transparent"
                        Column {
                            id: blocks
                            width: parent.width
                            Rectangle {
                                width: parent.width
                                height: width / (grid.mobileBrowser ? (cell % 2 ? 1.35 : 1.0) : (cell % 2 ? 1.46 : 0.82))
                                radius: 12
                                color: Theme.tokens.colors.fill02
                            }
                            Item { width: 1; height: grid.mobileBrowser ? 10 : 0 }
                            Rectangle {
                                visible: grid.mobileBrowser
                                x: 8; width: parent.width - 16; height: 16; radius: 4
                                color: Theme.tokens.colors.fill02
                            }
                            Item { width: 1; height: 7 }
                            Rectangle { x: 8; width: parent.width - 16; height: 16; radius: 4; color: Theme.tokens.colors.fill02 }
                            Item { width: 1; height: 7 }
                            Rectangle { x: 8; width: 70; height: 16; radius: 4; color: Theme.tokens.colors.fill02 }
                            Item { width: 1; height: grid.mobileBrowser ? 10 : 0 }
                            Row {
                                visible: grid.mobileBrowser
                                x: 8
                                spacing: 6
                                Rectangle { width: 20; height: 20; radius: 10; color: Theme.tokens.colors.fill02 }
                                Rectangle { width: 60; height: 16; radius: 4; color: Theme.tokens.colors.fill02 }
                            }
                        }
                    }
                }
            }
        }
    }
}
