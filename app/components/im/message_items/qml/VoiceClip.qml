// One voice clip: play button (or the upload ring of an unsent clip), the waveform that fills as it plays,
// and the seconds; a red dot until the clip is first played.
import QtQuick
import Korvella.Design
import Korvella.Im

Item {
    id: clipRoot
    property var message
    property var audio: ({ index: 0, url: "", file: "", duration: 0, samples: [] })
    property bool own: false
    readonly property string messageId: message ? message.messageId : ""
    readonly property var samples: audio && audio.samples ? audio.samples : []
    readonly property var voice: ImVoicePlayer.version >= 0 ? ImVoicePlayer.state(messageId) : ({})
    readonly property bool playing: voice.isPlaying === true
    readonly property bool fetching: playing && voice.finishCache !== true
    // Read once for the life of the row; the dot never comes back.
    property bool unread: ImVoicePlayer.isUnread(messageId)
    readonly property real uploadProgress: ImItems.progressVersion >= 0 ? ImItems.uploadProgress(message, audio.index) : -1
    readonly property bool uploading: audio.url === "" && audio.file !== "" && uploadProgress >= 0 && uploadProgress < 1
        && message.sendStatus !== "failed" && message.sendStatus !== "sent"
    readonly property color unplayedColor: own ? Qt.rgba(1, 1, 1, 0.8)
        : Qt.rgba(Theme.tokens.colors.primary12.r, Theme.tokens.colors.primary12.g, Theme.tokens.colors.primary12.b, 0.3)
    readonly property color gradientFrom: own ? "white" : Theme.tokens.colors.primary03
    readonly property color gradientTo: own ? Theme.tokens.colors.yellowPrimary : Theme.tokens.colors.yellowSecondary
    objectName: "voiceClip" + audio.index
    implicitWidth: 240
    implicitHeight: 40
    onPlayingChanged: if (playing) unread = false
    // A clip only on the service is fetched ahead, so a tap plays it from the device.
    readonly property string source: audio ? audio.url + "\n" + audio.file : ""
    onSourceChanged: if (audio) ImVoicePlayer.preload(message, audio.index)
    Component.onCompleted: ImVoicePlayer.preload(message, audio.index)

    function togglePlay() {
        if (message.sendStatus === "failed") return
        const wasUnread = unread
        unread = false
        ImVoicePlayer.togglePlay(message, audio.index, wasUnread)
    }
    function playOrDelete() {
        if (uploading) ImVoicePlayer.cancelUpload(message, audio.index)
        else togglePlay()
    }
    Connections {
        target: ImVoicePlayer
        function onPlayNext(id) { if (clipRoot.unread && id === clipRoot.messageId) clipRoot.togglePlay() }
    }

    UIFeedback2 {
        anchors.fill: parent
        onTapped: clipRoot.togglePlay()
        Rectangle {
            width: clipRoot.width
            height: 40
            radius: 24
            color: clipRoot.own ? Theme.tokens.colors.schemesPrimary : Theme.tokens.colors.fill03
            Row {
                x: 4
                height: parent.height
                spacing: 0
                Item {
                    width: 30
                    height: 30
                    anchors.verticalCenter: parent.verticalCenter
                    ProgressRing {
                        anchors.fill: parent
                        visible: clipRoot.uploading || clipRoot.fetching
                        indeterminate: clipRoot.fetching
                        value: clipRoot.uploadProgress
                        color: clipRoot.own ? "white" : Theme.tokens.colors.primary03
                    }
                    AppIconButton {
                        objectName: "playButton"
                        anchors.centerIn: parent
                        glyph: clipRoot.uploading ? 61727 : (clipRoot.playing ? 61744 : 61894)
                        iconSize: 24
                        padding: 4
                        backgroundColor: "transparent"
                        iconColor: clipRoot.own ? "white" : Theme.tokens.colors.primary03
                        tapHandler: () => clipRoot.playOrDelete()
                    }
                    Rectangle {
                        objectName: "unreadDot"
                        visible: clipRoot.unread
                        anchors.right: parent.right
                        anchors.top: parent.top
                        width: 10
                        height: 10
                        radius: 5
                        color: Theme.tokens.colors.redPrimary
                    }
                }
                Item { width: 10; height: 1 }
                Item {
                    id: wave
                    objectName: "waveform"
                    width: clipRoot.width - 4 - 30 - 10 - 8 - 30 - 6
                    height: parent.height
                    readonly property int count: ImItems.visibleBarCount(width, clipRoot.samples.length)
                    readonly property real progress: clipRoot.playing && !clipRoot.fetching ? (clipRoot.voice.progress || 0) : 0
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        leftPadding: 2
                        Repeater {
                            model: wave.count
                            delegate: Rectangle {
                                required property int index
                                readonly property real fill: ImItems.barFill(wave.progress, index, wave.count)
                                objectName: "bar" + index
                                anchors.verticalCenter: parent.verticalCenter
                                width: 3
                                height: Math.max((clipRoot.samples[index] || 0) * 25, 25 / 3)
                                radius: 1.5
                                color: clipRoot.unplayedColor
                                Rectangle {
                                    width: 3 * parent.fill
                                    height: parent.height
                                    radius: 1.5
                                    color: ImItems.playedColor(wave.progress, index / wave.count, clipRoot.gradientFrom,
                                                               clipRoot.gradientTo, clipRoot.unplayedColor)
                                }
                            }
                        }
                    }
                }
                Item { width: 8; height: 1 }
                Text {
                    objectName: "seconds"
                    width: Math.max(30, implicitWidth)
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: ImItems.voiceDurationText(clipRoot.playing ? clipRoot.voice.remaining : clipRoot.audio.duration)
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: clipRoot.own ? "white" : Theme.tokens.colors.text01
                }
            }
        }
    }
}
