// A rounded box of four equal square cells in a row, the first `count` made from `cell` (given cellIndex).
import QtQuick
import Korvella.Design

Rectangle {
    id: root
    property int count: 0
    property Component cell: null
    readonly property real side: (width - 24 - 3 * 8) / 4
    implicitHeight: side + 24
    radius: 12
    color: Theme.tokens.colors.background01
    Row {
        x: 12
        y: 12
        spacing: 8
        Repeater {
            model: 4
            Item {
                required property int index
                width: root.side
                height: root.side
                Loader {
                    anchors.fill: parent
                    active: parent.index < root.count && root.cell !== null
                    sourceComponent: root.cell
                    onLoaded: item.cellIndex = parent.index
                }
            }
        }
    }
}
