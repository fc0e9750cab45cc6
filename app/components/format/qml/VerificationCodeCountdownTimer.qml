// The "Send Code" / "Resend" control of a verification-code field. onObtainCode sends a code and answers
// true when it was sent (directly, or through a Promise or a Pending); only then does the countdown run.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: control
    property int seconds: 60
    property var onObtainCode: null
    property bool mobileLayout: false
    readonly property alias state: countdown

    implicitWidth: mobileLayout && countdown.isCounting ? plain.implicitWidth : button.implicitWidth
    implicitHeight: button.implicitHeight

    // Owners call this right after their first frame so a code is requested as soon as they open.
    function manualObtainCode() {
        if (typeof onObtainCode !== "function")
            return null
        const answer = onObtainCode()
        const settle = function(ok) { if (ok === true) countdown.startCountdownTimer() }
        if (answer && typeof answer.then === "function")
            answer.then(settle, function() {})
        else if (answer && answer.settled)
            answer.settled.connect(settle)
        else
            settle(answer)
        return answer
    }

    VerificationCodeCountdownState {
        id: countdown
        seconds: control.seconds
    }

    AppTextButton {
        id: button
        objectName: "countdownButton"
        visible: !(control.mobileLayout && countdown.isCounting)
        anchors.horizontalCenter: control.mobileLayout ? undefined : parent.horizontalCenter
        anchors.right: control.mobileLayout ? parent.right : undefined
        label: countdown.label
        enabled: !countdown.isCounting
        pressHandler: function() { return control.manualObtainCode() }
    }
    Text {
        id: plain
        objectName: "countdownText"
        visible: control.mobileLayout && countdown.isCounting
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: countdown.label
        font.pixelSize: 14
        color: Theme.tokens.colors.primary04
    }
}
