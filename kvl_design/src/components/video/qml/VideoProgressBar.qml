// The scrubbing bar of the desktop controls: grows while hovered, seeks on a press, and while dragged pauses
// the video, follows the pointer and plays on from where it is dropped.
import QtQuick
import Korvella.Design

Item {
    id: root
    property var controller: null
    property bool draggable: controller !== null
    signal dragStarted()
    signal dragUpdated()
    signal dragEnded()

    property bool wasPlaying: false
    // The pointer's x during a drag, in this bar's coordinates; null outside a drag.
    property var dragX: null
    property bool dragging: false
    property real hover: 0
    readonly property real barHeight: 2 + 4 * hover
    readonly property real handleRadius: 8 * hover
    readonly property bool ready: controller !== null && controller.initialized
    readonly property real duration: controller ? controller.duration : 0
    readonly property real fraction: VideoRules.playedFraction(controller ? controller.position : 0, duration, ready,
                                                               dragX === null ? -1 : VideoRules.relativePosition(duration, dragX, width))
    readonly property real played: fraction * width

    implicitWidth: 200
    implicitHeight: 16

    Behavior on hover { NumberAnimation { duration: 300; easing.type: Easing.Bezier; easing.bezierCurve: [0.18, 1.0, 0.04, 1.0, 1, 1] } }

    // The played colour is the light set's whatever the theme.
    Item { id: lightSet; Theme.mode: Theme.Light }

    Rectangle {
        objectName: "progressBackground"
        y: root.height / 2 - root.barHeight / 2
        width: root.width
        height: root.barHeight
        radius: 4
        color: Qt.rgba(1, 1, 1, 0.2)
    }
    Rectangle {
        objectName: "progressPlayed"
        visible: root.ready
        y: root.height / 2 - root.barHeight / 2
        width: root.played
        height: root.barHeight
        radius: 4
        color: lightSet.Theme.tokens.colors.primary03
    }
    Rectangle {
        objectName: "progressHandleShadow"
        visible: root.ready && root.handleRadius > 0
        x: root.played - width / 2
        y: root.height / 2 - height / 2 + 0.5
        width: 2 * root.handleRadius + 1
        height: width
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    Rectangle {
        objectName: "progressHandle"
        visible: root.ready && root.handleRadius > 0
        x: root.played - width / 2
        y: root.height / 2 - height / 2
        width: 2 * root.handleRadius
        height: width
        radius: width / 2
        color: "#FFE3E3E3"
    }

    MouseArea {
        id: area
        objectName: "progressArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        enabled: root.draggable && root.controller !== null
        property real pressX: 0
        onEntered: root.hover = 1
        onExited: root.hover = 0
        onPressed: (mouse) => {
            pressX = mouse.x
            if (root.ready) root.controller.seekTo(VideoRules.relativePosition(root.duration, mouse.x, root.width))
        }
        onPositionChanged: (mouse) => {
            if (!pressed || !root.ready) return
            if (!root.dragging) {
                if (Math.abs(mouse.x - pressX) < 4) return
                root.dragging = true
                root.wasPlaying = root.controller.playing
                if (root.wasPlaying) root.controller.pause()
                root.dragStarted()
            }
            root.dragX = mouse.x
            root.dragUpdated()
        }
        onReleased: root.finishDrag()
        onCanceled: root.finishDrag()
    }

    function finishDrag() {
        if (!dragging) return
        dragging = false
        if (wasPlaying) controller.play()
        if (dragX !== null) {
            controller.seekTo(VideoRules.relativePosition(duration, dragX, width))
            dragX = null
        }
        dragEnded()
    }
}
