// A tick in a circle, drawn once when it first shows: the short leg, then the long one, while the circle runs
// round from twelve o'clock.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Quest

Item {
    id: tick
    objectName: "tickAnimation"
    property color color: Theme.tokens.colors.primary02
    property real strokeWidth: 2
    property int duration: 400
    property AnimationClock clock: null
    readonly property alias shownProgress: draw.value
    implicitWidth: 18
    implicitHeight: 18

    GuideAnimation {
        id: draw
        clock: tick.clock
        duration: tick.duration
        target: 1
    }
    TickPainter {
        anchors.fill: parent
        progress: draw.value
        color: tick.color
        strokeWidth: tick.strokeWidth
    }
}
