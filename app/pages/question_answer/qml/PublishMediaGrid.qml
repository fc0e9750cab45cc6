// The phone editors' picked media: square tiles three to a row, wrapping, each deletable and movable by holding
// and dragging it, the add tile after them. The editor owns the list and changes it in the hooks.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: grid
    property var attachments: []
    property var onDelete: null    // function(index)
    property var onReorder: null   // function(oldIndex, newIndex)
    property var onAdd: null
    property bool showAddButton: false
    // The question editor leaves a tile's room after a lone item, so its add tile sits third.
    property bool gapAfterSingle: false
    readonly property int columns: 3
    readonly property real spacing: 8
    readonly property real tileSize: Math.max(0, (width - (columns - 1) * spacing) / columns)
    readonly property real step: tileSize + spacing
    readonly property int addSlot: rows.count + (gapAfterSingle && rows.count === 1 ? 1 : 0)
    readonly property int slots: showAddButton ? addSlot + 1 : rows.count
    property int dragFrom: -1
    property int dragTo: -1

    implicitHeight: slots > 0 ? Math.ceil(slots / columns) * step - spacing : 0
    height: implicitHeight

    function entryOf(a) { return typeof a === "string" ? { file: a, contentType: "image" } : (a || {}) }
    function identity(a) {
        const e = entryOf(a)
        return String(e.id || e.url || e.file || "")
    }
    // The rows follow the attachments by identity, so a moved tile keeps its delegate.
    function sync() {
        const list = attachments || []
        const keys = list.map(identity)
        for (let i = rows.count - 1; i >= 0; --i)
            if (keys.indexOf(rows.get(i).key) < 0) rows.remove(i)
        for (let i = 0; i < list.length; ++i) {
            let at = -1
            for (let j = i; j < rows.count; ++j)
                if (rows.get(j).key === keys[i]) { at = j; break }
            if (at < 0) rows.insert(i, { key: keys[i] })
            else if (at !== i) rows.move(at, i, 1)
        }
        while (rows.count > list.length) rows.remove(rows.count - 1)
    }
    onAttachmentsChanged: sync()
    Component.onCompleted: sync()

    function slotX(slot) { return (slot % columns) * step }
    function slotY(slot) { return Math.floor(slot / columns) * step }
    // The slot under a point of the grid, clamped to the items.
    function slotAt(px, py) {
        const col = Math.max(0, Math.min(columns - 1, Math.floor(px / step)))
        const row = Math.max(0, Math.floor(py / step))
        return Math.max(0, Math.min(rows.count - 1, row * columns + col))
    }
    function slot(index) {
        if (dragFrom < 0 || index === dragFrom) return index
        if (dragFrom < dragTo && index > dragFrom && index <= dragTo) return index - 1
        if (dragTo < dragFrom && index >= dragTo && index < dragFrom) return index + 1
        return index
    }

    ListModel { id: rows }

    Repeater {
        model: rows
        delegate: Item {
            id: item
            required property int index
            readonly property var entry: grid.entryOf(grid.attachments[index])
            readonly property bool dragged: grid.dragFrom === index
            property real dragX: 0
            property real dragY: 0
            objectName: "mediaItem_" + index
            width: grid.tileSize
            height: grid.tileSize
            x: dragged ? dragX : grid.slotX(grid.slot(index))
            y: dragged ? dragY : grid.slotY(grid.slot(index))
            z: dragged ? 2 : 1
            scale: dragged ? 1.06 : 1
            Behavior on x { enabled: !item.dragged && grid.dragFrom >= 0; NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
            Behavior on y { enabled: !item.dragged && grid.dragFrom >= 0; NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
            Behavior on scale { NumberAnimation { duration: 120 } }

            MediaStripTile {
                anchors.fill: parent
                entry: item.entry
                radius: 12
                deleteShown: typeof grid.onDelete === "function"
                onDeleteTapped: grid.onDelete(item.index)
            }
            MouseArea {
                anchors.fill: parent
                z: -1
                preventStealing: grid.dragFrom >= 0
                pressAndHoldInterval: 500
                property point grabOffset
                onPressAndHold: (mouse) => {
                    grabOffset = Qt.point(mouse.x, mouse.y)
                    item.dragX = item.x
                    item.dragY = item.y
                    grid.dragTo = item.index
                    grid.dragFrom = item.index
                }
                onPositionChanged: (mouse) => {
                    if (!pressed || grid.dragFrom !== item.index) return
                    const pos = mapToItem(grid, mouse.x, mouse.y)
                    item.dragX = Math.max(0, Math.min(pos.x - grabOffset.x, grid.width - grid.tileSize))
                    item.dragY = Math.max(0, Math.min(pos.y - grabOffset.y, grid.height - grid.tileSize))
                    grid.dragTo = grid.slotAt(item.dragX + grid.tileSize / 2, item.dragY + grid.tileSize / 2)
                }
                function finish(drop) {
                    if (grid.dragFrom !== item.index) return
                    const from = grid.dragFrom, to = grid.dragTo
                    grid.dragFrom = -1
                    grid.dragTo = -1
                    if (drop && from !== to && typeof grid.onReorder === "function") grid.onReorder(from, to)
                }
                onReleased: finish(true)
                onCanceled: finish(false)
            }
        }
    }

    UIFeedback2 {
        objectName: "mediaAdd"
        visible: grid.showAddButton
        x: grid.slotX(grid.addSlot)
        y: grid.slotY(grid.addSlot)
        width: grid.tileSize
        height: grid.tileSize
        onTapped: if (typeof grid.onAdd === "function") grid.onAdd()
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: Theme.tokens.colors.border05
            KvlIcon {
                anchors.centerIn: parent
                codePoint: 0xF1F8
                size: 24
                color: Theme.tokens.colors.icon03
            }
        }
    }
}
