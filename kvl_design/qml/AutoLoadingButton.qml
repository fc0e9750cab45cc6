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
    // An alias, not a binding: one evaluation fewer on every button.
    readonly property alias busy: control.autoLoading
    readonly property bool disabled: !enabled || handler === null
    readonly property int mouseCursor: disabled ? Qt.ForbiddenCursor : Qt.PointingHandCursor

    // Called by the queued Enter-key walk (a filled button, or ButtonStyle.registerEnterKey) with the nearest OnEnterKey.
    function hookEnterKey(target) {
        const life = lifeToken()
        target.enterAction = function() { if (life.alive) control.trigger() }
    }

    // What a tap runs now: nothing when disabled, a no-op while busy, else the auto-loading handler.
    function tapAction() {
        if (disabled)
            return null
        if (autoLoading)
            return function() {}
        return run
    }

    function trigger() {
        const action = tapAction()
        if (action)
            action()
    }

    hoverEnabled: true
    focusPolicy: disabled ? Qt.NoFocus : Qt.StrongFocus
    onClicked: trigger()
    // The state's own flag: set by a pending tap or a change of `loading`, cleared by either.
    property bool autoLoading: loading
    onLoadingChanged: autoLoading = loading
    // Shared with callbacks that may outlive the item; made at the first pending tap.
    property var life: null
    Component.onDestruction: if (life) life.alive = false

    function lifeToken() {
        if (!life)
            life = { alive: true }
        return life
    }

    // The pointer's shape follows the control's own hover: a HoverHandler on every button was one more object.
    onHoveredChanged: ButtonStyle.setCursor(control, hovered ? mouseCursor : -1)
    onMouseCursorChanged: if (hovered) ButtonStyle.setCursor(control, mouseCursor)

    function run() {
        const result = control.handler()
        if (result === undefined || result === null || typeof result !== "object")
            return
        const life = lifeToken()
        const end = function() { if (life.alive) control.autoLoading = false }
        if (typeof result.then === "function") {
            autoLoading = true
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
            autoLoading = true
            result.settled.connect(function(ok, error) {
                end()
                if (!ok)
                    ButtonStyle.reportUncaught("tap handler", error)
            })
        }
    }
}
