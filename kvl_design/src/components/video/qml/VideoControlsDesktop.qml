// The desktop controls: a bottom bar with the progress bar, play or pause, the position, mute and full screen.
// While the video plays it hides after the last pointer movement; it answers Space and the arrow keys.
import QtQuick
import Korvella.Design

FocusScope {
    id: root
    objectName: "videoControls"
    property var controller: null
    property bool fade: false
    property bool fullScreen: false
    property real videoWidth: 0
    property real videoHeight: 0
    property real fallbackDuration: -1
    property int hideDelay: 3000

    property bool hidden: false
    // A copy of the controller's value, refreshed while the controls are shown.
    property var latest: empty
    readonly property var empty: ({ duration: 0, position: 0, playing: false, buffering: false, initialized: false,
                                    volume: 1.0, videoWidth: 0, videoHeight: 0 })
    property real rememberedVolume: -1
    property var fullScreenUtils: null
    readonly property string positionText: VideoRules.positionText(latest.position, latest.duration,
                                                                   latest.initialized, fallbackDuration)

    anchors.fill: parent
    enabled: controller !== null

    function valueOf(c) {
        return { duration: c.duration, position: c.position, playing: c.playing, buffering: c.buffering,
                 initialized: c.initialized, volume: c.volume, videoWidth: c.videoWidth, videoHeight: c.videoHeight }
    }
    function updateState() {
        if (!hidden && controller) latest = valueOf(controller)
    }
    function startHideTimer() { hideTimer.restart() }
    function cancelAndRestartTimer() {
        if (!controller) return
        hideTimer.restart()
        hidden = false
        updateState()
    }
    function playPause() {
        if (!controller) return
        if (controller.playing) {
            hidden = false
            hideTimer.stop()
            controller.pause()
        } else {
            cancelAndRestartTimer()
            // Before initialisation the controller loads first and plays once loaded.
            controller.play()
        }
    }
    function seekRelative(offset) {
        if (!controller) return
        cancelAndRestartTimer()
        controller.seekTo(VideoRules.seekTarget(latest.position, latest.duration, offset))
    }
    function seekForward() { seekRelative(10000) }
    function seekBackward() { seekRelative(-10000) }
    function toggleMute() {
        if (!controller) return
        cancelAndRestartTimer()
        const step = VideoRules.toggleMute(latest.volume, rememberedVolume)
        if (latest.volume !== 0) rememberedVolume = controller.volume
        controller.setVolume(step.volume)
    }
    // Closes the full-screen page these controls sit on.
    function closePage() {
        for (let p = parent; p; p = p.parent) {
            if (p.objectName === "videoFullScreenPage") { p.close(); return }
        }
    }
    function onExpandCollapse() {
        if (!fullScreenUtils) return
        hidden = true
        if (fullScreen) {
            closePage()
        } else {
            fullScreenUtils.pushFullScreenWidget(root)
            reshowTimer.restart()
        }
    }
    function ensureUtils() {
        if (fullScreenUtils || !controller) return
        fullScreenUtils = utilsComponent.createObject(root, { controller: controller, videoWidth: videoWidth,
                                                              videoHeight: videoHeight })
    }

    Component { id: utilsComponent; VideoFullScreenUtils {} }
    Timer { id: hideTimer; interval: root.hideDelay; onTriggered: root.hidden = true }
    Timer { id: reshowTimer; interval: 300; onTriggered: root.cancelAndRestartTimer() }

    property var watched: null
    onControllerChanged: {
        ensureUtils()
        if (watched === controller) return
        watched = controller
        updateState()
        cancelAndRestartTimer()
    }
    Component.onCompleted: {
        ensureUtils()
        watched = controller
        forceActiveFocus()
        if (controller) {
            latest = valueOf(controller)
            if (controller.playing) startHideTimer()
        }
    }
    Component.onDestruction: { hideTimer.stop(); reshowTimer.stop() }
    Connections {
        target: root.controller
        function onValueChanged() { root.updateState() }
    }

    Keys.onPressed: (event) => {
        if (!controller) { event.accepted = false; return }
        switch (event.key) {
        case Qt.Key_Space: playPause(); break
        case Qt.Key_Right: seekForward(); break
        case Qt.Key_Left: seekBackward(); break
        case Qt.Key_Escape:
            if (!fullScreen) { event.accepted = false; return }
            closePage()
            break
        default: event.accepted = false; return
        }
        event.accepted = true
    }

    HoverHandler {
        id: hover
        // The scene re-sends hover while frames change under a resting pointer: only a real move counts.
        property point last: Qt.point(-1, -1)
        onPointChanged: {
            if (!hovered) return
            const p = point.position
            if (p.x === last.x && p.y === last.y) return
            last = p
            root.forceActiveFocus()
            root.cancelAndRestartTimer()
        }
    }
    // Taps while hidden: the layer below lets them through.
    MouseArea {
        objectName: "hiddenTapArea"
        anchors.fill: parent
        onClicked: { root.playPause(); root.cancelAndRestartTimer() }
    }
    Item {
        id: layer
        anchors.fill: parent
        enabled: !root.hidden
        MouseArea {
            objectName: "videoHitArea"
            anchors.fill: parent
            onClicked: {
                if (root.latest.playing) {
                    root.playPause()
                    root.cancelAndRestartTimer()
                } else {
                    root.playPause()
                    root.hidden = true
                }
            }
        }
        Rectangle {
            id: bar
            objectName: "videoBottomBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 96
            opacity: !root.fade || !root.hidden ? 1 : 0
            Behavior on opacity { enabled: root.fade; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 150 / 255) }
            }
            // Taps on the bar stay on the bar.
            MouseArea { anchors.fill: parent }
            Column {
                anchors { fill: parent; leftMargin: 16; topMargin: 24; rightMargin: 16; bottomMargin: 16 }
                spacing: 8
                VideoProgressBar {
                    objectName: "videoProgressBar"
                    width: parent.width
                    controller: root.controller
                    onDragStarted: hideTimer.stop()
                    onDragUpdated: hideTimer.stop()
                    onDragEnded: root.startHideTimer()
                }
                Item {
                    width: parent.width
                    height: 32
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        AppIconButton {
                            objectName: "videoPlayPause"
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: root.controller && root.controller.playing ? 0xF130 : 0xF1C6
                            iconSize: 24
                            backgroundColor: "transparent"
                            iconColor: "white"
                            tapHandler: () => root.playPause()
                        }
                        Text {
                            objectName: "videoPosition"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.positionText
                            color: "white"
                            font.pixelSize: 14
                            font.weight: Font.Medium
                            lineHeight: 1.43
                        }
                    }
                    Row {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 12
                        AppIconButton {
                            objectName: "videoMute"
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: root.latest.volume > 0 ? 0xF1AC : 0xF2D4
                            iconSize: 24
                            backgroundColor: "transparent"
                            iconColor: "white"
                            tapHandler: () => root.toggleMute()
                        }
                        AppIconButton {
                            objectName: "videoExpand"
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: root.fullScreen ? 0xF290 : 0xF294
                            iconSize: 24
                            backgroundColor: "transparent"
                            iconColor: "white"
                            tapHandler: () => root.onExpandCollapse()
                        }
                    }
                }
            }
        }
    }
}
