// The glow over the comment a jump brought to the top: three seconds, then the detail forgets the jump so that
// rows built later do not glow again.
import QtQuick
import Korvella.Design

Rectangle {
    id: glow
    property var detail: null
    property string commentId
    property bool on: false
    color: Theme.tokens.colors.primary03
    opacity: on ? 0.12 : 0
    Behavior on opacity { NumberAnimation { duration: 300 } }
    Component.onCompleted: check()
    // A row built, or reused for another entry: it glows only for the entry a jump brought up.
    function check() {
        timer.stop()
        on = detail !== null && detail.jumpCommentId !== "" && detail.jumpCommentId === commentId
        if (on) timer.start()
    }
    Timer {
        id: timer
        interval: 3000
        onTriggered: {
            glow.on = false
            if (glow.detail) glow.detail.clearJump()
        }
    }
}
