// The button row of a dialog card in one of six layouts. OK closes the dialog's route with true after onOk,
// cancel with false after onCancel; a failing callback leaves it open, and a route closed meanwhile is
// never closed twice.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: row
    objectName: "generalDialogButton"
    // oneOk, twoH, twoV, twoRight, twoBetween, oneCancel
    property string type: "oneOk"
    property var okText: undefined
    property var cancelText: undefined
    property bool dangerous: false
    // A function (may return a Promise or a Pending) or a C++ action.
    property var onOk: null
    property var onCancel: null
    property int size: ButtonStyle.ButtonSize.Medium
    property bool autoPopWhenOk: true
    property bool autoPopWhenCancel: true
    property var cancelBorderColor: undefined

    readonly property string okLabel: okText !== undefined && okText !== null ? okText : Tr.ok
    readonly property string cancelLabel: cancelText !== undefined && cancelText !== null ? cancelText : Tr.cancel
    readonly property bool hasOk: type !== "oneCancel"
    readonly property bool hasCancel: type !== "oneOk"
    readonly property var life: ({ alive: true })
    Component.onDestruction: life.alive = false

    // Runs a callback and settles when it does: a Promise, a Pending or nothing.
    function settle(callback) {
        return new Promise(function(resolve, reject) {
            let result
            try {
                result = typeof callback === "function" ? callback()
                       : callback && typeof callback.run === "function" ? callback.run() : undefined
            } catch (e) {
                reject(e)
                return
            }
            if (result && typeof result.then === "function") {
                result.then(resolve, reject)
            } else if (result && result.settled !== undefined && typeof result.settled.connect === "function") {
                if (result.done) {
                    if (result.succeeded) resolve(); else reject(result.error)
                } else {
                    result.settled.connect(function(ok, error) { if (ok) resolve(); else reject(error) })
                }
            } else {
                resolve()
            }
        })
    }
    // The handlers hold what they need themselves: the row may be gone when a callback ends, and then the
    // route is not closed in its name.
    readonly property var okHandler: autoPopWhenOk
        ? function() {
            const self = row, life = row.life, host = DialogHost
            return self.settle(self.onOk).then(function() { if (life.alive) host.popRoute(self, true) })
        }
        : (onOk ? function() { return row.settle(row.onOk) } : null)
    readonly property var cancelHandler: function() {
        const self = row, life = row.life, host = DialogHost, autoPop = row.autoPopWhenCancel
        return self.settle(self.onCancel).then(function() { if (autoPop && life.alive) host.popRoute(self, false) })
    }

    readonly property real gap: 16
    implicitHeight: type === "twoV" ? okButton.implicitHeight + gap + cancelButton.implicitHeight
                                    : Math.max(hasOk ? okButton.implicitHeight : 0,
                                               hasCancel ? (type === "twoBetween" ? textCancel.implicitHeight
                                                                                  : cancelButton.implicitHeight) : 0)

    AppFilledButton {
        id: okButton
        objectName: "dialogOkButton"
        visible: row.hasOk
        variant: row.dangerous ? ButtonStyle.FilledVariant.Dangerous : ButtonStyle.FilledVariant.Primary
        size: row.size
        label: row.okLabel
        pressHandler: row.okHandler
        width: row.type === "oneOk" || row.type === "twoV" ? row.width
             : row.type === "twoH" ? (row.width - row.gap) / 2 : implicitWidth
        x: row.type === "twoH" ? width + row.gap : row.type === "twoRight" || row.type === "twoBetween"
             ? row.width - width : 0
        y: 0
    }
    AppOutlinedButton {
        id: cancelButton
        objectName: "dialogCancelButton"
        visible: row.hasCancel && row.type !== "twoBetween"
        size: row.size
        label: row.cancelLabel
        borderColor: row.cancelBorderColor
        pressHandler: row.cancelHandler
        width: row.type === "twoH" ? (row.width - row.gap) / 2
             : row.type === "twoRight" ? implicitWidth : row.width
        x: row.type === "twoRight" ? okButton.x - row.gap - width : 0
        y: row.type === "twoV" ? okButton.implicitHeight + row.gap : 0
    }
    AppTextButton {
        id: textCancel
        objectName: "dialogTextCancelButton"
        visible: row.type === "twoBetween"
        size: row.size
        label: row.cancelLabel
        pressHandler: row.cancelHandler
        x: 0
    }
}
