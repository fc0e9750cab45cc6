// A button whose tap may hand back a pending result (a Promise or a C++ Pending): it stays busy until the
// result settles and ignores taps meanwhile. Without a handler it is disabled.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design

T.AbstractButton {
    id: control

    // The caller's own busy flag.
    property bool loading: false
    // Called on a tap; may return nothing, a Promise or a Pending.
    property var pressHandler: null
    // Used when the caller gives no handler (a sheet's own close, for example).
    property var fallbackHandler: null

    readonly property var handler: typeof pressHandler === "function" ? pressHandler
                                 : typeof fallbackHandler === "function" ? fallbackHandler : null
    readonly property bool busy: d.loading
    readonly property bool disabled: !enabled || handler === null
    readonly property int mouseCursor: disabled ? Qt.ForbiddenCursor : Qt.PointingHandCursor

    // The Enter action of the nearest OnEnterKey, once after the first frame.
    function setupEnterKeyTrigger() {
        const life = d.life
        Qt.callLater(function() {
            if (!life.alive)
                return
            for (let p = control.parent; p; p = p.parent) {
                if (p.kvlOnEnterKey === true) {
                    p.enterAction = function() { if (life.alive) control.trigger() }
                    return
                }
            }
        })
    }

    // What a tap runs now: nothing when disabled, a no-op while busy, else the auto-loading handler.
    function tapAction() {
        if (disabled)
            return null
        if (d.loading)
            return function() {}
        return d.run
    }

    function trigger() {
        const action = tapAction()
        if (action)
            action()
    }

    hoverEnabled: true
    focusPolicy: disabled ? Qt.NoFocus : Qt.StrongFocus
    onClicked: trigger()
    onLoadingChanged: d.loading = loading
    Component.onCompleted: d.loading = loading
    Component.onDestruction: d.life.alive = false

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                control.trigger()
        }
    }

    HoverHandler {
        cursorShape: control.mouseCursor
    }

    QtObject {
        id: d
        property bool loading: false
        // Shared with the callbacks, which outlive the item when it is destroyed before settlement.
        property var life: ({ alive: true })

        function run() {
            const result = control.handler()
            if (result === undefined || result === null || typeof result !== "object")
                return
            const life = d.life
            const end = function() { if (life.alive) d.loading = false }
            if (typeof result.then === "function") {
                d.loading = true
                result.then(end, function(error) {
                    end()
                    ButtonStyle.reportUncaught("tap handler", String(error))
                })
            } else if (result.settled !== undefined && typeof result.settled.connect === "function") {
                if (result.done) {
                    if (!result.succeeded)
                        ButtonStyle.reportUncaught("tap handler", result.error)
                    return
                }
                d.loading = true
                result.settled.connect(function(ok, error) {
                    end()
                    if (!ok)
                        ButtonStyle.reportUncaught("tap handler", error)
                })
            }
        }
    }
}
