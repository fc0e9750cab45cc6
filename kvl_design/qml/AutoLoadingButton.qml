// A button whose tap may hand back a pending result (a Promise or a C++ Pending): it stays busy until the
// result settles and ignores taps meanwhile. Without a handler it is disabled.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design

T.AbstractButton {
    id: control

    // The handler, the busy and disabled flags, the pointer's shape, the focus policy and the tap itself are kept
    // by the core: a binding or handler for each cost every button more than the control itself.
    KvlLoadingCore { id: loadingCore }

    // The caller's own busy flag.
    property alias loading: loadingCore.loading
    // Called on a tap; may return nothing, a Promise or a Pending.
    property alias pressHandler: loadingCore.pressHandler
    // Used when the caller gives no handler (a sheet's own close, for example).
    property alias fallbackHandler: loadingCore.fallbackHandler

    readonly property alias handler: loadingCore.handler
    readonly property alias busy: loadingCore.autoLoading
    // Not enabled, or no handler: a tap does nothing and the pointer says so.
    readonly property alias disabled: loadingCore.disabled
    readonly property alias mouseCursor: loadingCore.mouseCursor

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
    // The state's own flag: set by a pending tap or a change of `loading`, cleared by either.
    property alias autoLoading: loadingCore.autoLoading
    // Shared with callbacks that may outlive the item; `alive` reads undefined once the button is gone.
    property var life: null

    function lifeToken() {
        if (!life)
            life = loadingCore
        return life
    }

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
