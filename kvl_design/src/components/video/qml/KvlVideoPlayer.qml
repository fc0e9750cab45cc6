// One video of a controller: the surface, a poster until playback really starts, a centred play or replay
// button while it stands still, and optionally the controls. A video that reaches its end is rewound and paused.
import QtQuick
import QtMultimedia
import Korvella.Design

FocusScope {
    id: root
    objectName: "kvlVideoPlayer"
    // The player neither creates nor disposes it.
    property var controller: null
    property string cover: ""
    // [width, height], either may be null.
    property var posterSize: null
    property real videoWidth: 0
    property real videoHeight: 0
    property bool showControls: false
    property bool fullScreen: false
    property bool fade: false
    property var cacheManager: null
    property int hideDelay: 3000

    property bool showPoster: true
    property bool playing: false
    property bool completed: false
    readonly property bool aspectKnown: videoWidth > 0 && videoHeight > 0
    readonly property alias surface: surface
    property var previousOutput: null

    function ended(c) {
        // The media player stops at the end instead of staying at "playing".
        return c.endOfMedia || VideoRules.hasEnded(c.position, c.duration)
    }
    function onValue() {
        const c = controller
        if (!c) return
        const end = ended(c)
        if ((c.playing || c.buffering || c.endOfMedia) && end) {
            c.seekTo(0)
            c.pause()
        }
        playing = c.playing
        if (end) completed = true
        else if (c.playing || (c.position > 0 && c.position < c.duration)) completed = false
        if (c.playing && showPoster && Math.floor(c.position) > 0) showPoster = false
    }
    function replayOrPlay() {
        if (!controller) return
        if (completed) controller.seekTo(0)
        controller.play()
    }
    function attach() {
        if (!controller || controller.videoOutput === surface) return
        previousOutput = controller.videoOutput
        controller.videoOutput = surface
        playing = controller.playing
        completed = ended(controller)
    }
    function detach(c) {
        if (c && c.videoOutput === surface) c.videoOutput = previousOutput
        previousOutput = null
    }
    property var attached: null
    onControllerChanged: {
        if (attached === controller) return
        detach(attached)
        attached = controller
        attach()
    }
    Component.onCompleted: {
        if (attached === controller) return
        attached = controller
        attach()
    }
    Component.onDestruction: detach(attached)
    Connections {
        target: root.controller
        function onValueChanged() { root.onValue() }
    }

    VideoOutput {
        id: surface
        objectName: "videoSurface"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit
    }
    Loader {
        objectName: "videoPoster"
        active: root.cover !== "" && root.showPoster
        anchors.centerIn: parent
        width: root.aspectKnown ? Math.min(parent.width, parent.height * root.videoWidth / root.videoHeight) : parent.width
        height: root.aspectKnown ? width * root.videoHeight / root.videoWidth : parent.height
        sourceComponent: AppImage {
            url: root.cover.startsWith("/") ? "" : root.cover
            file: root.cover.startsWith("/") ? root.cover : ""
            fit: AppImage.Contain
            cdnSize: root.posterSize
        }
    }
    AppIconButton {
        objectName: "videoCentreButton"
        visible: !root.playing && !root.showPoster
        anchors.centerIn: parent
        glyph: root.completed ? 0xF210 : 0xF1C6
        iconSize: Theme.isDesktop ? 32 : 40
        padding: Theme.isDesktop ? 12 : 4
        variant: "black60"
        z: 2
        tapHandler: () => root.replayOrPlay()
    }
    Loader {
        objectName: "videoControlsLoader"
        active: root.showControls
        focus: true
        z: 1
        // Off full screen the controls cover the video's own rectangle.
        readonly property rect area: !root.fullScreen && root.aspectKnown && surface.contentRect.width > 0
            ? surface.contentRect : Qt.rect(0, 0, root.width, root.height)
        x: area.x
        y: area.y
        width: area.width
        height: area.height
        sourceComponent: VideoControls {
            controller: root.controller
            fade: root.fade
            fullScreen: root.fullScreen
            videoWidth: root.videoWidth
            videoHeight: root.videoHeight
            hideDelay: root.hideDelay
            focus: true
        }
    }
}
