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
    // Tap-region group of the panel: presses in any region of the same group are not outside taps. A menu
    // opened inside the panel joins it.
    property var groupId: undefined
    // Show the panel on the UiHost's modal stack instead of the popup layer: Escape pops it, and the popover
    // then asks to close.
    property bool useRoute: false
    // Built with the properties effectivePosition and arrowOffset when present.
    property Component popup
    default property alias content: holder.data

    readonly property int effectivePosition: _layout ? _layout.position : position
    readonly property real arrowOffset: _layout ? _layout.arrowOffset : 0
    readonly property real arrowCrossAxisOffset: arrowOffset
    readonly property Item panel: _overlay ? _overlay.box : null

    property var _layout: null
    property Item _overlay: null
    property bool _hoveringChild: false
    property bool _hoveringPopover: false
    property bool _measureScheduled: false
    readonly property var _groupKey: groupId !== undefined && groupId !== null ? groupId : pop

    // The target is no outside: it toggles on its own.
    TapRegion { anchors.fill: parent; groupId: pop._groupKey }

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

    // The pending hover opening; tests fire it instead of waiting.
    readonly property alias _hoverTimer: hoverTimer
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

    // Deferred work runs from one child timer, not Qt.callLater: a queued call into a row that a list has already
    // released runs its compiled functions on a cleared context and crashes. The timer goes with the popover, and
    // it is stopped as soon as it is torn down. `_later` holds what is due: 1 apply, 2 schedule a measure, 4 measure.
    property int _later: 0
    function _defer(work) { _later |= work; later.start() }
    Timer {
        id: later
        interval: 0
        onTriggered: {
            const due = pop._later
            pop._later = 0
            if (due & 1) pop._apply()
            if (due & 2) pop._scheduleMeasure()
            if (due & 4) pop._measure()
        }
    }

    onIsOpenChanged: {
        hoverTimer.stop()
        _defer(1)
    }
    Component.onCompleted: if (isOpen) _defer(1)
    Component.onDestruction: {
        later.stop()
        _later = 0
        _measureScheduled = false
        _remove()
    }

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
        if (useRoute) {
            _overlay = overlayComponent.createObject(UiHost.layer.modalLayer, { onRoute: true })
            UiHost.pushModal(_overlay)
        } else {
            _overlay = overlayComponent.createObject(UiHost.layer.popupLayer)
            // A panel that an outside press closes is closed by Escape too.
            if (dismissOnOutsideTap)
                UiHost.pushPopup(_overlay)
        }
        _scheduleMeasure()
    }
    function _remove() {
        hoverTimer.stop()
        _hoveringPopover = false
        if (!_overlay)
            return
        if (_overlay.onRoute)
            UiHost.removeModal(_overlay)
        else
            UiHost.removePopup(_overlay)
        _overlay.destroy()
        _overlay = null
        _layout = null
    }
    // The route was popped (Escape): the panel is gone already; tell the caller.
    Connections {
        target: UiHost
        function onModalPopped(item) {
            if (!pop._overlay || item !== pop._overlay)
                return
            hoverTimer.stop()
            pop._hoveringPopover = false
            pop._overlay = null
            pop._layout = null
            pop.openChanged(false)
        }
        function onPopupEscaped(item) { if (pop._overlay && item === pop._overlay) pop.close() }
    }
    function _scheduleMeasure() {
        if (!isOpen || !_overlay)
            return
        _measureScheduled = true
    }
    // At most one measurement per frame, after the frame that showed the change.
    Connections {
        target: pop._measureScheduled && pop.Window.window ? pop.Window.window : null
        function onFrameSwapped() { pop._defer(4) }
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
    onPositionChanged: _defer(2)
    onOffsetChanged: _defer(2)
    onScreenPaddingLeftChanged: _defer(2)
    onScreenPaddingTopChanged: _defer(2)
    onScreenPaddingRightChanged: _defer(2)
    onScreenPaddingBottomChanged: _defer(2)

    Component {
        id: overlayComponent
        Item {
            id: overlay
            objectName: "popoverOverlay"
            anchors.fill: parent
            property alias box: box
            property alias animation: anim
            property real progress: 0
            property bool onRoute: false
            onWidthChanged: pop._scheduleMeasure()
            onHeightChanged: pop._scheduleMeasure()


            // Without outside interaction: a catcher that takes the tap, so it does not reach the page.
            MouseArea {
                objectName: "popoverCatcher"
                anchors.fill: parent
                enabled: pop.dismissOnOutsideTap && !pop.allowOutsideInteraction
                visible: enabled
                acceptedButtons: Qt.AllButtons
                onClicked: pop.close()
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
                // For content that looks for its popover (a menu joins the panel's group).
                readonly property Item popoverOwner: pop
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
                // Outside taps close on press or on release; a panel on a route has no outside handlers.
                TapRegion {
                    anchors.fill: parent
                    groupId: pop._groupKey
                    onTapOutside: if (!overlay.onRoute && pop.dismissOnOutsideTap && pop.dismissMode === Popover.TapDown) pop.close()
                    onTapUpOutside: if (!overlay.onRoute && pop.dismissOnOutsideTap && pop.dismissMode === Popover.TapUp) pop.close()
                }
                // Presses inside do not reach the catcher.
                MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
                // A tap handler inside takes only a passive grab, which would let the press on to tap handlers
                // under the panel; this one takes it for the panel.
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; acceptedButtons: Qt.AllButtons }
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
