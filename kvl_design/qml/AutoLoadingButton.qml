// A button whose tap may hand back a pending result (a Promise or a C++ Pending): it stays busy until the
// result settles and ignores taps meanwhile. Without a handler it is disabled. KvlButton declares the same state
// over the template itself (one QML layer less for every labelled button): keep the two alike.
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

    // The tap: `trigger()`; the handler's own exception reaches the caller. Functions made by the core when read,
    // not for every button: one declared here is. ButtonStyle.registerEnterKey makes the tap the nearest
    // OnEnterKey's Enter action.
    readonly property alias trigger: loadingCore.trigger
    // What a tap runs now (`tapAction()`): null when disabled, a no-op while busy, else the auto-loading handler.
    readonly property alias tapAction: loadingCore.tapAction

    hoverEnabled: true
    // The state's own flag: set by a pending tap or a change of `loading`, cleared by either.
    property alias autoLoading: loadingCore.autoLoading
}
