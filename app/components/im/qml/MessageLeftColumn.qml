// The left column of a row's body: the select box in multi-select, else an own message's sending or failure mark.
// The two exclude one another: one loader holds whichever applies.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

Loader {
    id: root
    required property imMessage message
    // As ImRows.leftColumn gives it: "checkbox", "spinner", "failure" or "none".
    property string column: "none"
    property bool selected: false
    // The height of the body it stands beside, which centres the marks.
    property real rowHeight: parent ? parent.height : 0
    signal toggled()
    // A tap on the failure mark: `resend` when the message can go again.
    signal resendRequested(bool resend)
    readonly property bool box: column === "checkbox"
    active: box || column === "spinner" || column === "failure"
    visible: active
    x: box ? 72 - 10 - width : 0
    y: box ? 10 : (rowHeight - height) / 2
    sourceComponent: box ? selectBox : sendStatus
    Component {
        id: selectBox
        AppCheckbox {
            objectName: "selectBox"
            value: root.selected
            changeHandler: function(v) { root.toggled() }
        }
    }
    Component {
        id: sendStatus
        SendStatusIndicator {
            objectName: "sendStatus"
            state_: root.column
            onFailureTapped: root.resendRequested(ImRows.canResend(root.message))
        }
    }
}
