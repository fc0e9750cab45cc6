// A page that slides in from the right and closes when dragged to the right,
// from anywhere on it, by touch or by mouse. value: 1 fully shown, 0 gone.
import QtQuick

Item {
    id: swipe
    objectName: "swipeablePage"
    property QtObject host
    property bool first: false
    property bool fullscreenDialog: false
    property bool covered: false
    property bool rightToLeft: Qt.application.layoutDirection === Qt.RightToLeft
    property alias content: body.data
    property real value: first ? 1 : 0
    // The page's own say: off leaves every drag to the page (a tab other than the first); a drag that starts inside
    // `excludedRect` (window coordinates: a horizontal strip of the page) never starts a swipe.
    property bool backSwipeEnabled: true
    property rect excludedRect: Qt.rect(0, 0, 0, 0)
    // The duration of the last settle after a release, for whoever watches it.
    property int lastSettleMs: 0
    readonly property bool dragging: drag.active
    readonly property bool settling: settle.running || entrance.running
    signal popRequested()

    // Fast ease in, slow ease out.
    readonly property var curve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
    NumberAnimation {
        id: entrance
        running: !swipe.first
        target: swipe; property: "value"; from: 0; to: 1; duration: 300
        easing.type: Easing.Bezier; easing.bezierCurve: swipe.curve
    }
    NumberAnimation {
        id: settle
        target: swipe; property: "value"
        easing.type: Easing.Bezier; easing.bezierCurve: swipe.curve
        property bool popAfter: false
        onFinished: if (popAfter) { popAfter = false; swipe.popRequested() }
    }

    Item {
        id: surface
        width: parent.width
        height: parent.height
        // The page tracks the finger without a curve while dragged.
        x: (swipe.rightToLeft ? -1 : 1) * (1 - swipe.value) * width
        // The soft shadow at the leading edge.
        Rectangle {
            objectName: "swipeEdgeShadow"
            visible: swipe.value < 1
            width: 12
            height: parent.height
            x: swipe.rightToLeft ? parent.width : -width
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: swipe.rightToLeft ? 1 : 0; color: "transparent" }
                GradientStop { position: swipe.rightToLeft ? 0 : 1; color: Qt.rgba(0, 0, 0, 4 / 255) }
            }
        }
        Item {
            id: body
            anchors.fill: parent
        }
    }

    // Where the current press went down, read before the drag can start.
    PointHandler {
        id: press
        target: null
        readonly property bool inExcluded: active && swipe.excludedRect.width > 0
            && point.scenePressPosition.x >= swipe.excludedRect.x
            && point.scenePressPosition.x < swipe.excludedRect.x + swipe.excludedRect.width
            && point.scenePressPosition.y >= swipe.excludedRect.y
            && point.scenePressPosition.y < swipe.excludedRect.y + swipe.excludedRect.height
    }
    DragHandler {
        id: drag
        objectName: "swipeDrag"
        target: null
        yAxis.enabled: false
        enabled: swipe.host !== null && (active || (swipe.backSwipeEnabled && !press.inExcluded))
                 && swipe.host.swipeAllowed(swipe.first, swipe.fullscreenDialog, !swipe.covered && !entrance.running,
                                            settle.running)
        property real startValue: 1
        property real velocity: 0
        onActiveChanged: {
            if (active) {
                startValue = swipe.value
                velocity = 0
                return
            }
            const perSecond = (swipe.rightToLeft ? -velocity : velocity) / Math.max(1, swipe.width)
            const end = swipe.host.swipeRelease(swipe.value, perSecond, !swipe.covered, true)
            swipe.lastSettleMs = end.durationMs
            settle.to = end.stays ? 1 : 0
            settle.duration = end.durationMs
            settle.popAfter = end.pop
            settle.restart()
        }
        onTranslationChanged: {
            if (!active) return
            const dx = swipe.rightToLeft ? -translation.x : translation.x
            swipe.value = Math.max(0, Math.min(1, startValue - dx / Math.max(1, swipe.width)))
        }
        onCentroidChanged: if (active) velocity = centroid.velocity.x
    }
}
