// The back arrow that asks before leaving unsaved changes: with a form, when the form differs from its initial
// values or `pendingOutsideForm` is set (a picked picture); without one, unless `unchanged`.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

AppIconButton {
    id: button
    objectName: "conditionalBackButton"
    property bool unchanged: false
    property var onConfirm: null
    // The form's state (its dataChanged(bool) reports whether it differs from the initial values).
    property var formState: null
    property bool formChanged: false
    property bool pendingOutsideForm: false
    readonly property bool mustConfirm: formState ? formChanged || pendingOutsideForm : !unchanged
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    glyph: 0xF104
    iconSize: 24
    tapHandler: function() { button.back() }

    Connections {
        target: button.formState
        ignoreUnknownSignals: true
        function onDataChanged(changed) { button.formChanged = changed }
    }

    function back() {
        if (!mustConfirm) {
            DialogHost.popRoutes(1)
            return
        }
        const life = button.life
        const host = DialogHost
        // Without onConfirm, confirming closes the prompt with true and then the page below it: the two routes,
        // one after the other, never from inside the prompt's own button.
        const confirm = typeof onConfirm === "function" ? onConfirm : null
        const result = DialogHost.showConfirmationRoute({ subtitle: Tr.modificationsNotSaved, showCancel: true,
                                                          barrierDismissible: true, dangerous: false,
                                                          onOk: confirm })
        result.finished.connect(function() {
            if (result.hasValue && result.value === true && life.alive) host.popRoutes(1)
        })
    }
}
