import QtQuick
import Korvella.Design

// Pan, pinch and wheel-zoom one piece of content; flings coast. The content is the child turned by
// `quarterTurns` quarter turns, laid out at its own size at the top-left corner.
Item {
    id: root

    default property alias content: turned.data
    property int quarterTurns: 0
    // The caller's controller; none: the viewer's own.
    property KvlTransformationController controller: null
    readonly property KvlInteractiveViewerState viewerState: state_
    // Wheel notches arrive as multiples of 120; one notch scrolls this many pixels.
    readonly property real _notchPixels: 50

    clip: true

    KvlInteractiveViewerState {
        id: state_
        controller: root.controller
        viewportSize: Qt.size(root.width, root.height)
        contentSize: Qt.size(box.width, box.height)
    }

    Item {
        id: box
        readonly property bool odd: Math.abs(root.quarterTurns) % 2 === 1
        width: odd ? turned.height : turned.width
        height: odd ? turned.width : turned.height
        transform: Matrix4x4 { matrix: state_.matrix }

        Item {
            id: turned
            width: childrenRect.width
            height: childrenRect.height
            anchors.centerIn: parent
            rotation: 90 * root.quarterTurns
        }
    }

    onQuarterTurnsChanged: Qt.callLater(() => { if (root.visible) state_.adjustForRotation() })

    MouseArea {
        id: area
        objectName: "viewerArea"
        anchors.fill: parent
        property var samples: []
        property bool pinching: pinch.active

        function track(x, y) {
            const now = Date.now()
            samples.push({ t: now, x: x, y: y })
            while (samples.length > 0 && now - samples[0].t > 100) samples.shift()
        }
        function velocity() {
            if (samples.length < 2) return Qt.point(0, 0)
            const a = samples[0], b = samples[samples.length - 1]
            const dt = (b.t - a.t) / 1000
            return dt > 0 ? Qt.point((b.x - a.x) / dt, (b.y - a.y) / dt) : Qt.point(0, 0)
        }

        onPressed: (mouse) => {
            samples = []
            track(mouse.x, mouse.y)
            state_.scaleStart(Qt.point(mouse.x, mouse.y))
        }
        onPositionChanged: (mouse) => {
            if (pinching) return
            track(mouse.x, mouse.y)
            state_.scaleUpdate(Qt.point(mouse.x, mouse.y), 1)
        }
        onReleased: (mouse) => {
            track(mouse.x, mouse.y)
            state_.scaleEnd(velocity(), 0)
        }
        onCanceled: state_.scaleEnd(Qt.point(0, 0), 0)
        onWheel: (wheel) => {
            const p = Qt.point(wheel.x, wheel.y)
            const trackpad = wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0
            if (trackpad)
                state_.scroll(p, Qt.point(-wheel.pixelDelta.x, -wheel.pixelDelta.y), true)
            else
                state_.scroll(p, Qt.point(-wheel.angleDelta.x / 120 * root._notchPixels,
                                          -wheel.angleDelta.y / 120 * root._notchPixels), false)
        }
    }

    PinchHandler {
        id: pinch
        target: null
        onActiveChanged: {
            if (active) state_.scaleStart(centroid.position)
            else state_.scaleEnd(Qt.point(0, 0), 0)
        }
        onActiveScaleChanged: if (active) state_.scaleUpdate(centroid.position, activeScale)
    }
}
