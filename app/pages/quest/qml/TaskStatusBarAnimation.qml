// The guide's progress ring: sweeps to `progress` (0 to 1) from where it stands, a full sweep in 1 s (0.7 s when it
// starts at 1); the track alone at 0.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Quest

Item {
    id: ring
    objectName: "taskStatusBar"
    property real progress: 0
    property AnimationClock clock: null
    readonly property alias shownProgress: sweep.value
    readonly property alias running: sweep.running
    implicitWidth: 48
    implicitHeight: 48

    GuideAnimation {
        id: sweep
        clock: ring.clock
        duration: 1000
        durationAtFull: 700
        target: ring.progress
    }
    RingPainter {
        objectName: "taskStatusRing"
        anchors.fill: parent
        progress: sweep.value
        trackColor: Theme.tokens.colors.line03
        progressColor: Theme.tokens.colors.primary02
        strokeWidth: 4
    }
}
