// The title bar's icon buttons: the standard icon button's look, states and pending taps, drawn by one painted
// item; the spinner of a pending tap is made only while one is pending. The bar has three or four buttons, made
// with every conversation, and a control with a fill and a glyph item each cost several times as much.
import QtQuick
import Korvella.Design

KvlLightButton {
    id: control
    property int glyph: 0
    property int variant: ButtonStyle.IconButtonVariant.Standard
    // Called on a tap; may return nothing, a Promise or a Pending. Without one the button shows disabled.
    property var pressHandler: null

    readonly property var handler: typeof pressHandler === "function" ? pressHandler : null
    readonly property bool disabled: !enabled || handler === null
    // Set by a pending tap until its result settles; taps meanwhile do nothing.
    property bool busy: false

    codePoint: glyph
    glyphShown: !busy
    colors: ButtonStyle.icon(Theme.tokens, variant, disabled, hovered, visualFocus, pressed, false, busy)
    // Focus from the keyboard and from a press, while a tap does something.
    activeFocusOnTab: !disabled
    focusOnPress: !disabled
    onDisabledChanged: ButtonStyle.setCursor(control, disabled ? Qt.ForbiddenCursor : Qt.PointingHandCursor)
    Component.onCompleted: if (disabled) ButtonStyle.setCursor(control, Qt.ForbiddenCursor)
    onClicked: if (!disabled && !busy) run()

    // Shared with callbacks that may outlive the item.
    property var life: null
    Component.onDestruction: if (life) life.alive = false

    function run() {
        const result = control.handler()
        if (result === undefined || result === null || typeof result !== "object")
            return
        if (!life)
            life = { alive: true }
        const alive = life
        const end = function() { if (alive.alive) control.busy = false }
        if (typeof result.then === "function") {
            busy = true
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
            busy = true
            result.settled.connect(function(ok, error) {
                end()
                if (!ok)
                    ButtonStyle.reportUncaught("tap handler", error)
            })
        }
    }

    Loader {
        anchors.centerIn: parent
        active: control.busy
        sourceComponent: LoadingIndicator2 {
            objectName: "iconSpinner"
            size: ButtonStyle.iconButtonIconSize(control.size)
            color: control.colors.spinner
        }
    }
}
