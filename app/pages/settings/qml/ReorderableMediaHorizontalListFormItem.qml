// A form field holding a list of pictures (absent at first) shown as reorderable tiles: removing and moving
// set a new list; adding runs the caller's pick, which appends to the field.
import QtQuick
import Korvella.PowerForm
import Korvella.Components

PowerFormItem {
    id: item
    property real itemSize: 76
    property var pick: null
    property bool canAdd: true
    readonly property var list: value ? Array.from(value) : []
    readonly property int count: list.length

    ReorderableMediaHorizontalList {
        id: strip
        width: item.width
        itemSize: item.itemSize
        attachments: item.list
        showAddButton: item.canAdd
        onAdd: function() { if (item.pick) item.pick() }
        onDelete: function(index) {
            const next = item.list.slice()
            next.splice(index, 1)
            item.didChange(next)
        }
        onReorder: function(from, to) {
            const next = item.list.slice()
            const moved = next.splice(from, 1)
            next.splice(to, 0, moved[0])
            item.didChange(next)
        }
    }
}
