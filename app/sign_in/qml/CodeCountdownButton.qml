// The code row's send control: "Send Code", then the seconds left from 60 and
// "s", then "Resend". The countdown starts only when the send succeeded.
import QtQuick
import Korvella.Design
import Korvella.L10n

AppTextButton {
    id: control
    property var sendAction: null
    property int secondsLeft: 0
    property bool sentOnce: false
    label: secondsLeft > 0 ? Tr.secondsLeft(secondsLeft) : sentOnce ? Tr.resendCode : Tr.sendCode
    enabled: secondsLeft === 0
    pressHandler: sendAction === null ? null : function() {
        const pending = control.sendAction()
        if (pending && pending.settled)
            pending.settled.connect(function(ok) {
                if (ok) {
                    control.sentOnce = true
                    control.secondsLeft = 60
                    tick.start()
                }
            })
        return pending
    }
    Timer {
        id: tick
        interval: 1000
        repeat: true
        onTriggered: if (--control.secondsLeft <= 0) stop()
    }
}
