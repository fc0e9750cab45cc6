// The picked media of an editor as a strip of square thumbnails: each deletable and movable by dragging, the
// first optionally tagged "Cover", an add tile at the end. The editor owns the list and changes it in the hooks.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: strip
    // Each {id, url, file, thumbnail, localThumbnail, contentType}, or a local file path.
    property var attachments: []
    property var onDelete: null    // function(index)
    property var onReorder: null   // function(oldIndex, newIndex): newIndex is the place in the reordered list
    property var onAdd: null
    property real itemSize: 76
    property bool showAddButton: false
    property bool showCoverTag: false

    readonly property bool desktop: !DialogHost.mobileBrowser
    readonly property real radius: desktop ? 8 : 12
    readonly property real step: itemSize + 8
    readonly property alias contentX: flick.contentX
    readonly property real maxContentX: Math.max(0, flick.contentWidth - flick.width)
    // The item being dragged and the place it would drop at; -1 while nothing is dragged.
    property int dragFrom: -1
    property int dragTo: -1

    implicitHeight: itemSize
    height: itemSize

    function entryOf(a) { return typeof a === "string" ? { file: a, contentType: "image" } : (a || {}) }
    // An item keeps its delegate while it moves: the rows follow the attachments by identity.
    function identity(a) {
        const e = entryOf(a)
        return String(e.id || e.url || e.file || "")
    }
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

    // Where the dragged item drops: before the first other item whose middle lies right of the dragged middle.
    function dropIndex(from, middle) {
        let target = 0
        for (let j = 0; j < rows.count; ++j)
            if (j !== from && j * step + itemSize / 2 < middle) ++target
        return target
    }
    function slot(index) {
        if (dragFrom < 0 || index === dragFrom) return index
        if (dragFrom < dragTo && index > dragFrom && index <= dragTo) return index - 1
        if (dragTo < dragFrom && index >= dragTo && index < dragFrom) return index + 1
        return index
    }

    ListModel { id: rows }

    Flickable {
        id: flick
        objectName: "mediaStrip"
        anchors.fill: parent
        contentWidth: rows.count * strip.step + (strip.showAddButton ? strip.itemSize : 0)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        // With a mouse the strip scrolls by the wheel: a press belongs to the item drag.
        interactive: !strip.desktop && strip.dragFrom < 0
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Repeater {
            model: rows
            delegate: Item {
                id: item
                required property int index
                readonly property var entry: strip.entryOf(strip.attachments[index])
                readonly property bool dragged: strip.dragFrom === index
                property real dragX: 0
                objectName: "mediaItem_" + index
                width: strip.itemSize
                height: strip.itemSize
                x: dragged ? dragX : strip.slot(index) * strip.step
                z: dragged ? 2 : 1
                scale: dragged ? 1.06 : 1
                // Only the others make room while a drag goes on; a change of the list lands at once.
                Behavior on x { enabled: !item.dragged && strip.dragFrom >= 0; NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
                Behavior on scale { NumberAnimation { duration: 120 } }

                MediaStripTile {
                    anchors.fill: parent
                    entry: item.entry
                    radius: strip.radius
                    cover: strip.showCoverTag && item.index === 0
                    deleteShown: typeof strip.onDelete === "function" && (!strip.desktop || grab.containsMouse || item.dragged)
                    onDeleteTapped: strip.onDelete(item.index)
                }
                MouseArea {
                    id: grab
                    anchors.fill: parent
                    z: -1
                    hoverEnabled: strip.desktop
                    cursorShape: Qt.SizeAllCursor
                    preventStealing: strip.dragFrom >= 0
                    pressAndHoldInterval: 500
                    property real grabOffset: 0
                    function begin(mouse) {
                        grabOffset = mouse.x
                        item.dragX = item.x
                        strip.dragTo = item.index
                        strip.dragFrom = item.index
                    }
                    onPressed: (mouse) => { grabOffset = mouse.x }
                    onPressAndHold: (mouse) => { if (!strip.desktop) begin(mouse) }
                    onPositionChanged: (mouse) => {
                        if (!pressed) return
                        if (strip.dragFrom < 0) {
                            if (!strip.desktop || Math.abs(mouse.x - grabOffset) < 2) return
                            begin(mouse)
                        }
                        const pos = mapToItem(flick.contentItem, mouse.x, mouse.y)
                        item.dragX = Math.max(0, Math.min(pos.x - grabOffset, (rows.count - 1) * strip.step))
                        strip.dragTo = strip.dropIndex(item.index, item.dragX + strip.itemSize / 2)
                    }
                    function finish(drop) {
                        if (strip.dragFrom !== item.index) return
                        const from = strip.dragFrom, to = strip.dragTo
                        strip.dragFrom = -1
                        strip.dragTo = -1
                        if (drop && from !== to && typeof strip.onReorder === "function") strip.onReorder(from, to)
                    }
                    onReleased: finish(true)
                    onCanceled: finish(false)
                }
            }
        }

        UIFeedback2 {
            objectName: "mediaAdd"
            visible: strip.showAddButton
            x: rows.count * strip.step
            width: strip.itemSize
            height: strip.itemSize
            onTapped: if (typeof strip.onAdd === "function") strip.onAdd()
            Rectangle {
                width: strip.itemSize
                height: strip.itemSize
                radius: strip.radius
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

    // The vertical wheel scrolls the strip sideways; turned down it moves right, up to the end.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => {
            const delta = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y
            flick.contentX = Math.max(0, Math.min(flick.contentX - delta, strip.maxContentX))
        }
    }
}
