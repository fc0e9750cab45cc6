// The "more" actions under an editor's field: rounded 64 × 64 tiles with the
// icon and a one-line label; the grid has room for the first four.
import QtQuick
import Korvella.Design
import Korvella.Im.Input

Item {
    id: grid
    objectName: "moreTabGridView"
    // [{label, glyph, onTap}]
    property var items: []
    readonly property var metrics: MoreTabGridRules.layout(width, items.length)

    implicitWidth: 360
    implicitHeight: 2 * metrics.topPadding + metrics.cellHeight
                    + (metrics.shown > metrics.columns ? metrics.verticalGap + metrics.cellHeight : 0)

    Repeater {
        model: grid.items.slice(0, grid.metrics.shown)
        delegate: Item {
            id: tile
            required property var modelData
            required property int index
            objectName: "moreTab_" + index
            readonly property int column: index % grid.metrics.columns
            readonly property int line: Math.floor(index / grid.metrics.columns)
            x: grid.metrics.sidePadding + column * (64 + grid.metrics.horizontalGap)
            y: grid.metrics.topPadding + line * (grid.metrics.cellHeight + grid.metrics.verticalGap)
            width: 64
            height: grid.metrics.cellHeight
            Rectangle {
                width: 64
                height: 64
                radius: 16
                color: Theme.tokens.colors.fill02
                KvlIcon {
                    anchors.centerIn: parent
                    codePoint: tile.modelData.glyph
                    size: 32
                    color: Theme.tokens.colors.icon01
                }
            }
            Text {
                y: 70
                width: 64
                horizontalAlignment: Text.AlignHCenter
                text: tile.modelData.label
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                color: Theme.tokens.colors.text02
            }
            TapHandler {
                onTapped: { if (typeof tile.modelData.onTap === "function") tile.modelData.onTap() }
            }
        }
    }
}
