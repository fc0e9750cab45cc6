// A like toggle's change: the shown heart shrinks away in the first third while the new one grows with a slight
// overshoot. Made by the button at its first change.
import QtQuick

HeartIcon {
    id: outgoing
    required property Item button
    objectName: "likeOutgoing"
    // Under the new heart, as it was declared before it.
    z: -1
    anchors.centerIn: parent
    size: button.size
    outlineColor: button.color
    filledColor: button.filledColor
    visible: button.animating
    filled: button._from
    scale: button._out
    opacity: button._out

    function run() { animation.restart() }

    ParallelAnimation {
        id: animation
        SequentialAnimation {
            NumberAnimation { target: outgoing.button; property: "_out"; from: 1; to: 0; duration: outgoing.button.duration / 3 }
            PauseAnimation { duration: outgoing.button.duration * 2 / 3 }
        }
        // Cubic(0, 0, 0.66, 1.33): grows from nothing with a slight overshoot.
        NumberAnimation {
            target: outgoing.button; property: "_in"; from: 0; to: 1; duration: outgoing.button.duration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0, 0, 0.66, 1.33, 1, 1]
        }
        onFinished: {
            outgoing.button.animating = false
            outgoing.button._from = outgoing.button._to
        }
    }
}
