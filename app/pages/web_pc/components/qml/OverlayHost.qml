// A pop-up of a desktop control in the window's popup layer, at (panelX, panelY) in window coordinates. With
// `barrier`, a transparent layer under it takes every press that misses the panel (it reaches nothing below)
// and reports it through `outsidePressed`.
import QtQuick
import Korvella.Design

Item {
    id: host
    property bool shown: false
    property bool barrier: true
    property Component content
    property real panelX: 0
    property real panelY: 0
    readonly property Item panel: _frame ? _frame.panel : null
    // Presses in these items are no outside presses (the control that owns the pop-up).
    property var passThrough: []
    signal outsidePressed()

    property Item _frame: null
    onShownChanged: _sync()
    Component.onCompleted: _sync()
    Component.onDestruction: _drop()

    function _layer() {
        if (UiHost.installed && UiHost.layer.Window.window === host.Window.window)
            return UiHost.layer.popupLayer
        return host.Window.window ? host.Window.window.contentItem : null
    }
    function _sync() {
        if (shown && !_frame) {
            const layer = _layer()
            if (layer)
                _frame = frame.createObject(layer)
        } else if (!shown) {
            _drop()
        }
    }
    function _drop() {
        if (!_frame)
            return
        // Out of the window at once: a field in it gives up the keyboard before the frame goes.
        _frame.visible = false
        _frame.parent = null
        _frame.destroy()
        _frame = null
    }

    Component {
        id: frame
        Item {
            id: f
            anchors.fill: parent
            readonly property Item panel: loader.item
            MouseArea {
                objectName: "overlayBarrier"
                anchors.fill: parent
                enabled: host.barrier
                acceptedButtons: Qt.AllButtons
                // Closed once the press is over: removed while it is held, the release would go on to the page.
                onPressed: (mouse) => { mouse.accepted = true }
                onReleased: host.outsidePressed()
                onCanceled: host.outsidePressed()
                onWheel: (wheel) => { wheel.accepted = true }
            }
            Loader {
                id: loader
                x: host.panelX
                y: host.panelY
                sourceComponent: host.content
            }
        }
    }
}
