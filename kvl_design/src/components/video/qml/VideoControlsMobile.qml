// The plain row of controls for a mobile browser: play or pause, the position, a scrubbing bar, the duration.
import QtQuick
import Korvella.Design

Row {
    id: root
    objectName: "videoControlsMobile"
    property var controller: null
    property real fallbackDuration: -1
    readonly property bool ready: controller !== null && controller.initialized
    readonly property real duration: ready || fallbackDuration < 0 ? (controller ? controller.duration : 0) : fallbackDuration
    height: 40

    component TimeText: Text {
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: 14
        font.weight: Font.Medium
        lineHeight: 1.43
        color: Theme.tokens.colors.text05
    }

    AppIconButton {
        objectName: "mobilePlayPause"
        anchors.verticalCenter: parent.verticalCenter
        glyph: root.controller && root.controller.playing ? 0xF130 : 0xF1C6
        iconSize: 24
        padding: 8
        backgroundColor: "transparent"
        iconColor: "white"
        tapHandler: () => {
            if (!root.controller) return
            if (root.controller.playing) root.controller.pause()
            else root.controller.play()
        }
    }
    Item { width: 2; height: 1 }
    TimeText { objectName: "mobilePosition"; text: VideoRules.formatMmSs(root.controller ? root.controller.position : 0) }
    Item { width: 8; height: 1 }
    Item {
        id: track
        objectName: "mobileTrack"
        width: root.width - x - 8 - durationText.width
        height: root.height
        readonly property real fraction: VideoRules.playedFraction(root.controller ? root.controller.position : 0,
                                                                   root.duration, root.ready, -1)
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 4
            radius: 2
            color: Qt.rgba(1, 1, 1, 0.2)
        }
        Rectangle {
            visible: root.controller !== null
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * track.fraction
            height: 4
            radius: 2
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.ready
            onPressed: (m) => root.controller.seekTo(VideoRules.relativePosition(root.duration, m.x, width))
            onPositionChanged: (m) => root.controller.seekTo(VideoRules.relativePosition(root.duration, m.x, width))
        }
    }
    Item { width: 8; height: 1 }
    TimeText { id: durationText; objectName: "mobileDuration"; text: VideoRules.formatMmSs(root.duration) }
}
