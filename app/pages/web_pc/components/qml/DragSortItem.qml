// A row that can be picked up by its handle or anywhere on it, and that is itself a drop target. The row is
// `rowComponent`, made with `sortItem` (this item) and `feedback` (true for the copy under the pointer); it
// places a DragSortHandle where it wants.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components

Item {
    id: root
    property var dragData
    property Component rowComponent: null
    // Instead of the raised copy of the row under the pointer; made with `availableWidth`.
    property Component feedbackComponent: null
    property bool dragEnabled: true
    property real handleWidth: 18
    property real handleSize: 18
    property color handleColor: Theme.tokens.colors.icon03
    property var canAccept: null
    // Given a value dropped on this row; without one the row is no drop target.
    property var acceptAction: null
    property real indicatorInset: 0
    property string dragKey: "dragSort"
    property bool hovered: false
    // On a touch screen the row is picked up only after a long press, so a swipe across the rows still scrolls.
    property bool pickUpOnLongPress: false
    readonly property bool dragging: handler.active || _held
    readonly property alias target: target

    implicitWidth: rowLoader.implicitWidth
    implicitHeight: rowLoader.implicitHeight

    DragSortTarget {
        id: target
        anchors.fill: parent
        acceptAction: root.acceptAction
        canAccept: root.canAccept
        targetEnabled: root.dragEnabled && typeof root.acceptAction === "function"
        indicatorInset: root.indicatorInset
        dragKey: root.dragKey
        // A drag passing over is no hover: the handle waits for a move after the release.
        onDragOverChanged: if (dragOver) root.hovered = false
        // Under the row, so that its own buttons keep their presses.
        MouseArea {
            id: holder
            anchors.fill: parent
            enabled: root.dragEnabled && root.pickUpOnLongPress
            onPressAndHold: (mouse) => {
                preventStealing = true
                root._held = true
                root._start(Qt.point(mouse.x, mouse.y), mapToItem(null, mouse.x, mouse.y))
            }
            onPositionChanged: (mouse) => {
                if (!root._held) return
                root._scene = mapToItem(null, mouse.x, mouse.y)
                root._follow()
            }
            onReleased: if (root._held) root._end(true)
            onCanceled: if (root._held) root._end(false)
        }
        Loader {
            id: rowLoader
            width: root.width
            height: root.height
            opacity: root.dragging ? 0.3 : 1
            sourceComponent: root.rowComponent
            onLoaded: item.sortItem = root
        }
    }

    HoverHandler {
        id: hover
        onHoveredChanged: if (!hovered) root.hovered = false
        // Entering with a button held shows nothing until the first move after its release.
        onPointChanged: {
            if (hover.hovered && !root.dragging && !target.dragOver && Number(hover.point.pressedButtons) === 0)
                root.hovered = true
        }
    }

    DragHandler {
        id: handler
        target: null
        enabled: root.dragEnabled && !root.pickUpOnLongPress
        // A surrounding list must not take the drag over to scroll.
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onActiveChanged: active ? root._start(handler.centroid.pressPosition, handler.centroid.scenePosition)
                                : root._finish(true)
        onCentroidChanged: if (active) { root._scene = handler.centroid.scenePosition; root._follow() }
    }

    // The copy under the pointer, lifted into the window so that it draws over every row.
    Item {
        id: proxy
        visible: root.dragging
        width: root.width
        height: root.height
        z: 1000000
        Drag.keys: [root.dragKey]
        Drag.source: root
        Loader {
            width: proxy.width
            height: proxy.height
            active: root.dragging
            sourceComponent: root.feedbackComponent ? root.feedbackComponent : raisedCopy
            onLoaded: if (item.hasOwnProperty("availableWidth")) item.availableWidth = proxy.width
        }
    }
    Component {
        id: raisedCopy
        Item {
            DragSortPicture {
                id: picture
                objectName: "dragSortFeedback"
                // Room for the shadow on every side, whichever way it is drawn; the picture leaves out what
                // stays clear.
                readonly property real lift: {
                    const s = Theme.tokens.effects.shadowCard
                    return Math.ceil(2 * s.blurRadius + Math.abs(s.spreadRadius)
                                     + Math.max(Math.abs(s.offset.x), Math.abs(s.offset.y))) + 1
                }
                x: -lift
                y: -lift
                width: parent.width + 2 * lift
                height: parent.height + 2 * lift
                source: live
                Item {
                    id: live
                    anchors.fill: parent
                    visible: !picture.taken
                    Loader {
                        x: picture.lift
                        y: picture.lift
                        width: parent.width - 2 * picture.lift
                        height: parent.height - 2 * picture.lift
                        active: !picture.taken
                        sourceComponent: KvlShadowBox {
                            id: box
                            color: Theme.tokens.colors.fill04
                            radius: 8
                            // Made in its final state: a row's own transitions have nothing to show here.
                            Component.onCompleted: {
                                const row = root.rowComponent.createObject(box, { sortItem: root, feedback: true })
                                row.width = Qt.binding(() => box.width)
                                row.height = Qt.binding(() => box.height)
                            }
                        }
                    }
                }
            }
        }
    }

    property Flickable _view: null
    property real _keptCache: -1
    property bool _nudge: false
    property bool _held: false
    // Where the row was taken, in its own coordinates, and where the pointer is now, in the window's.
    property point _grab
    property point _scene

    // The nearest view that can scroll: a list as tall as its rows leaves it to the page around it.
    function _enclosingView() {
        for (let p = parent; p; p = p.parent) {
            if (p.contentY !== undefined && p.flickableDirection !== undefined && p.contentHeight > p.height)
                return p
        }
        return null
    }
    function _start(grab, scene) {
        hovered = false
        _grab = Qt.point(grab.x, grab.y)
        _scene = Qt.point(scene.x, scene.y)
        proxy.parent = root.Window.contentItem
        _follow()
        proxy.Drag.hotSpot = _grab
        proxy.Drag.active = true
        _view = _enclosingView()
        if (_view && _view.cacheBuffer !== undefined)
            _keptCache = _view.cacheBuffer
    }
    // Keeps this row alive while the scroll carries it out of a lazily built list: the buffer grows only as far
    // as the row is from the view (building every row at once made each drag frame walk them all).
    function _keepAlive(contentY) {
        if (_keptCache < 0)
            return
        const top = root.mapToItem(_view.contentItem, 0, 0).y
        const away = Math.max(contentY - (top + root.height), top - (contentY + _view.height), 0)
        const needed = Math.ceil(away + root.height)
        if (needed > _view.cacheBuffer)
            _view.cacheBuffer = Math.max(_keptCache, needed * 2)
    }
    function _follow() {
        proxy.x = _scene.x - _grab.x + (_nudge ? 0.01 : 0)
        proxy.y = _scene.y - _grab.y
    }
    function _end(drop) {
        holder.preventStealing = false
        _held = false
        _finish(drop)
    }
    function _finish(drop) {
        if (drop && proxy.Drag.active)
            proxy.Drag.drop()
        proxy.Drag.active = false
        proxy.parent = root
        _release()
    }
    function _release() {
        if (_view && _keptCache >= 0)
            _view.cacheBuffer = _keptCache
        _keptCache = -1
        _view = null
    }

    Timer {
        interval: 16
        repeat: true
        running: root.dragging && root._view !== null
        onTriggered: {
            const view = root._view
            const pointer = view.mapFromItem(null, 0, root._scene.y).y
            const step = DragSortRules.scrollStep(pointer, 0, view.height)
            if (step === 0)
                return
            const top = view.originY
            const bottom = Math.max(top, view.originY + view.contentHeight - view.height)
            const next = Math.max(top, Math.min(bottom, view.contentY + step))
            if (next === view.contentY)
                return
            root._keepAlive(next)
            view.contentY = next
            // What lies under the pointer changed: let the drag see it.
            root._nudge = !root._nudge
            root._follow()
        }
    }

    Component.onDestruction: {
        proxy.Drag.active = false
        _release()
    }
}
