// A row of the media grid: three square cells, reused whole when the row scrolls out. Showing a row tells the
// results, which load the next page as the end comes near.
import QtQuick

Item {
    id: row
    required property int first
    required property var cells
    property QtObject results: null
    readonly property real cellSize: Math.floor(width / 3)
    width: ListView.view ? ListView.view.width : 0
    height: cellSize

    component Slot: SearchMediaCell {
        property int column
        readonly property var entry: column < row.cells.length ? row.cells[column] : null
        visible: entry !== null
        x: column * row.cellSize
        width: row.cellSize
        height: row.cellSize
        index: row.first + column
        key: entry ? entry.key : ""
        kind: entry ? entry.kind : ""
        url: entry ? entry.url : ""
        authorId: entry ? entry.authorId : ""
        messageId: entry ? entry.messageId : ""
        selfDestruct: entry ? entry.selfDestruct : false
        localFile: entry ? entry.localFile : ""
        results: row.results
    }
    Slot { column: 0 }
    Slot { column: 1 }
    Slot { column: 2 }

    function shown() { if (results && cells.length > 0) results.rowShown(first + cells.length - 1) }
    onCellsChanged: shown()
    Component.onCompleted: shown()
}
