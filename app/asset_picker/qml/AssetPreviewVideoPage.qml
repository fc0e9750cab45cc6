// A video page of the picker's preview: its player is made with the page, plays only when asked (a finished
// video starts again from the beginning), pauses when paged away from, and is released with the page. A video
// that cannot be loaded says so.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: page
    objectName: "previewVideoPage"
    required property QtObject picker
    required property string path
    // The preview, whose bars playback hides.
    property var preview: null
    property bool current: false
    property var video: null
    readonly property var player: video && video.isReady ? video.player : null
    Accessible.role: Accessible.Graphic
    // A long press plays or pauses.
    Accessible.description: Tr.pickerPlay
    readonly property bool failed: video === null || !video.isReady || (player !== null && player.errorText !== "")

    Component.onCompleted: {
        video = picker.videoPlayer(path)
        if (video) video.startInitialize()
    }
    Component.onDestruction: if (video) video.startDispose()
    onCurrentChanged: if (!current && player && player.playing) player.pause()
    readonly property bool playing: player !== null && player.playing
    function playAction() {
        if (!player) return
        if (player.playing) {
            player.pause()
            return
        }
        if (preview) preview.detailsShown = false
        if (player.endOfMedia || (player.duration > 0 && player.position >= player.duration)) player.seekTo(0)
        player.play()
    }
    // The button plays and pauses; elsewhere on the page a tap pauses a playing video and shows or hides the
    // bars of a paused one. One handler, so one tap is one action.
    TapHandler {
        onTapped: (point) => {
            const p = playButton.mapFromItem(page, point.position.x, point.position.y)
            if (playButton.visible && playButton.contains(p)) page.playAction()
            else if (page.playing) page.playAction()
            else if (page.preview) page.preview.detailsShown = !page.preview.detailsShown
        }
        onLongPressed: page.playAction()
    }

    KvlVideoPlayer {
        id: surface
        objectName: "previewVideoPlayer"
        anchors.fill: parent
        visible: !page.failed
        controller: page.player
        videoWidth: page.player ? page.player.videoWidth : 0
        videoHeight: page.player ? page.player.videoHeight : 0
        showControls: false
    }
    TransparencyCircleIcon {
        id: playButton
        objectName: "previewVideoPlay"
        anchors.centerIn: parent
        visible: !page.failed
        opacity: page.playing ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 200 } }
        icon: page.playing ? 0xF130 : 0xF1C6
        size: 56
        iconSize: 28
        backgroundColor: Qt.rgba(0, 0, 0, 0.4)
    }
    Text {
        objectName: "previewVideoFailed"
        anchors.centerIn: parent
        visible: page.failed
        text: Tr.pickerLoadFailed
        color: "white"
        font.family: Theme.controls.fontFamily
        font.pixelSize: 16
    }
}
