// A panel anchored to a target in the popup layer. The caller owns isOpen; the popover asks through openChanged.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design

Item {
    id: pop
    enum Trigger { Tap, Hover, Manual }
    enum DismissMode { TapDown, TapUp }

    property bool isOpen: false
    signal openChanged(bool value)
    // top = 0 ... rightBottom = 11, as in PopoverPlacement.
    property int position: 3
    property real offset: 0
    property real screenPadding: 0
    property real screenPaddingLeft: screenPadding
    property real screenPaddingTop: screenPadding
    property real screenPaddingRight: screenPadding
    property real screenPaddingBottom: screenPadding
    property bool dismissOnOutsideTap: true
    property int dismissMode: Popover.TapUp
    property int trigger: Popover.Manual
    property int hoverOpenDelay: 0
    property bool allowOutsideInteraction: true
    property int animationDuration: 200
    // Built with the properties effectivePosition and arrowOffset when present.
    property Component popup
    default property alias content: holder.data

    readonly property int effectivePosition: _layout ? _layout.position : position
    readonly property real arrowOffset: _layout ? _layout.arrowOffset : 0
    readonly property Item panel: _overlay ? _overlay.box : null

    property var _layout: null
    property Item _overlay: null
    property bool _hoveringChild: false
    property bool _hoveringPopover: false
    property bool _measureScheduled: false

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item { id: holder; anchors.fill: parent }

    TapHandler {
        enabled: pop.trigger === Popover.Tap
        onTapped: pop.openChanged(!pop.isOpen)
    }
    HoverHandler {
        enabled: pop.trigger === Popover.Hover
        onHoveredChanged: pop._setHoveringChild(hovered)
    }

    Timer {
        id: hoverTimer
        interval: pop.hoverOpenDelay
        onTriggered: if (pop.trigger === Popover.Hover && pop._hoveringChild) pop.openChanged(true)
    }

    function toggle() { openChanged(!isOpen) }
    function close() { openChanged(false) }

    function _setHoveringChild(value) {
        if (value === _hoveringChild)
            return
        _hoveringChild = value
        _updateHoverOpenState()
    }
    function _setHoveringPopover(value) {
        if (value && !_overlay)
            return
        if (value === _hoveringPopover)
            return
        _hoveringPopover = value
        _updateHoverOpenState()
    }
    function _updateHoverOpenState() {
        hoverTimer.stop()
        if (trigger !== Popover.Hover)
            return
        const want = _hoveringChild || (!!_overlay && _hoveringPopover)
        if (want && !_overlay && hoverOpenDelay > 0) {
            hoverTimer.restart()
            return
        }
        if (want !== isOpen)
            openChanged(want)
    }

    onIsOpenChanged: {
        hoverTimer.stop()
        Qt.callLater(pop._apply)
    }
    Component.onCompleted: if (isOpen) Qt.callLater(pop._apply)
    Component.onDestruction: _remove()

    function _apply() {
        if (isOpen)
            _show()
        else
            _remove()
    }
    function _show() {
        if (_overlay || !UiHost.installed)
            return
        _layout = null
        _overlay = overlayComponent.createObject(UiHost.layer.popupLayer)
        _scheduleMeasure()
    }
    function _remove() {
        hoverTimer.stop()
        _hoveringPopover = false
        if (!_overlay)
            return
        _overlay.destroy()
        _overlay = null
        _layout = null
    }
    function _scheduleMeasure() {
        if (!isOpen || !_overlay)
            return
        _measureScheduled = true
    }
    // At most one measurement per frame, after the frame that showed the change.
    Connections {
        target: pop._measureScheduled && pop.Window.window ? pop.Window.window : null
        function onFrameSwapped() { Qt.callLater(pop._measure) }
    }
    function _measure() {
        if (!_measureScheduled)
            return
        _measureScheduled = false
        if (!_overlay)
            return
        const content = _overlay.box.contentItem
        const layer = _overlay.parent
        if (!content || !layer || pop.width <= 0 && pop.height <= 0)
            return
        const p = pop.mapToItem(layer, 0, 0)
        const r = PopoverPlacement.calculate(Qt.size(_overlay.box.width, _overlay.box.height),
                                             Qt.rect(p.x, p.y, pop.width, pop.height),
                                             Qt.size(layer.width, layer.height), screenPaddingLeft, screenPaddingTop,
                                             screenPaddingRight, screenPaddingBottom, offset, position)
        const old = _layout
        if (old && old.x === r.x && old.y === r.y && old.position === r.position && old.maxWidth === r.maxWidth
                && old.maxHeight === r.maxHeight && old.arrowOffset === r.arrowOffset)
            return
        _layout = r
        if (!old)
            _overlay.animation.restart()
    }
    onPositionChanged: Qt.callLater(pop._scheduleMeasure)
    onOffsetChanged: Qt.callLater(pop._scheduleMeasure)

    Component {
        id: overlayComponent
        Item {
            id: overlay
            objectName: "popoverOverlay"
            anchors.fill: parent
            property alias box: box
            property alias animation: anim
            property real progress: 0
            onWidthChanged: pop._scheduleMeasure()
            onHeightChanged: pop._scheduleMeasure()

            function inside(x, y) { return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height }
            // The target toggles on its own; a press on it is not an outside tap.
            function onTarget(x, y) {
                const t = pop.mapFromItem(overlay, x, y)
                return t.x >= 0 && t.x < pop.width && t.y >= 0 && t.y < pop.height
            }

            // Without outside interaction: a catcher that takes the tap, so it does not reach the page.
            MouseArea {
                objectName: "popoverCatcher"
                anchors.fill: parent
                enabled: pop.dismissOnOutsideTap && !pop.allowOutsideInteraction
                visible: enabled
                acceptedButtons: Qt.AllButtons
                onClicked: pop.close()
            }
            // With outside interaction the page gets the event as well; the panel closes on press or release.
            PointerWatch {
                window: pop.Window.window
                enabled: pop.dismissOnOutsideTap && pop.allowOutsideInteraction
                onPressed: (p) => {
                    const at = overlay.mapFromItem(null, p.x, p.y)
                    if (pop.dismissMode === Popover.TapDown && !overlay.inside(at.x, at.y) && !overlay.onTarget(at.x, at.y))
                        pop.close()
                }
                onReleased: (p) => {
                    const at = overlay.mapFromItem(null, p.x, p.y)
                    if (pop.dismissMode === Popover.TapUp && !overlay.inside(at.x, at.y) && !overlay.onTarget(at.x, at.y))
                        pop.close()
                }
            }

            NumberAnimation {
                id: anim
                target: overlay
                property: "progress"
                from: 0
                to: 1
                duration: pop.animationDuration
            }

            Item {
                id: box
                objectName: "popoverPanel"
                readonly property Item contentItem: loader.item
                readonly property bool measured: pop._layout !== null
                x: measured ? pop._layout.x : 0
                y: measured ? pop._layout.y : 0
                width: loader.item ? Math.min(loader.item.implicitWidth, measured ? pop._layout.maxWidth : Infinity) : 0
                height: loader.item ? Math.min(loader.item.implicitHeight, measured ? pop._layout.maxHeight : Infinity) : 0
                onWidthChanged: pop._scheduleMeasure()
                onHeightChanged: pop._scheduleMeasure()
                opacity: measured ? overlay.progress : 0
                enabled: measured
                scale: 0.8 + 0.2 * (1 - Math.pow(1 - overlay.progress, 3))
                HoverHandler { onHoveredChanged: pop._setHoveringPopover(hovered) }
                // Presses inside do not reach the catcher.
                MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
                Loader {
                    id: loader
                    anchors.fill: parent
                    sourceComponent: pop.popup
                    onLoaded: {
                        if ("effectivePosition" in item)
                            item.effectivePosition = Qt.binding(() => pop.effectivePosition)
                        if ("arrowOffset" in item)
                            item.arrowOffset = Qt.binding(() => pop.arrowOffset)
                    }
                }
            }
        }
    }
}
