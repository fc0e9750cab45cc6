import QtQuick
import QtQuick.Window
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.VideoTest

Item {
    id: root
    width: 640
    height: 480

    function shot(item, name) {
        let saved = false, ok = false
        item.grabToImage(function(result) { ok = result.saveToFile(TestVideo.path(name + ".png")); saved = true })
        suite.tryVerify(() => saved, 10000)
        suite.verify(ok, "saved " + name)
    }
    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        const kids = item.children
        for (let i = 0; i < kids.length; ++i) {
            const found = find(kids[i], name)
            if (found) return found
        }
        return null
    }

    Rectangle { anchors.fill: parent; color: "#20252B" }

    Component {
        id: playerComponent
        Item {
            width: 480
            height: 360
            property alias controller: c
            property alias player: p
            VideoController { id: c }
            KvlVideoPlayer {
                id: p
                anchors.fill: parent
                controller: c
                videoWidth: 320
                videoHeight: 240
                showControls: true
                hideDelay: 250
            }
        }
    }
    Component {
        id: bareControls
        Rectangle {
            width: 480
            height: 270
            color: "#404850"
            property alias controls: vc
            VideoControls { id: vc; anchors.fill: parent; fallbackDuration: 75000 }
        }
    }
    Component {
        id: mobileComponent
        Rectangle {
            width: 480
            height: 40
            color: "#404850"
            property alias controller: c
            property alias controls: m
            VideoController { id: c }
            VideoControlsMobile { id: m; width: parent.width; fallbackDuration: 75000 }
        }
    }
    Component {
        id: posterComponent
        Item {
            width: 320
            height: 240
            property alias controller: c
            property alias player: p
            VideoController { id: c }
            KvlVideoPlayer { id: p; anchors.fill: parent; controller: c; cover: "/nonexistent/poster.png" }
        }
    }

    KorvellaTestCase {
        id: suite
        name: "Video"
        when: windowShown

        function initTestCase() { verify(UiHost.install(root.Window.window)) }

        function make() {
            const view = createTemporaryObject(playerComponent, root)
            view.controller.source = TestVideo.clip()
            view.controller.initialize()
            tryVerify(() => view.controller.initialized, 15000)
            tryVerify(() => view.controller.duration > 2000, 10000)
            return view
        }
        function controlsOf(view) { return root.find(view, "videoControls") }

        function test_rulesBridgeMilliseconds_data() {
            return [
                { tag: "an hour and more", pos: 12000, dur: 3725000, init: true, fallback: -1, text: "00:00:12/01:02:05" },
                { tag: "under an hour", pos: 12000, dur: 75000, init: true, fallback: -1, text: "00:12/01:15" },
                { tag: "fallback before initialisation", pos: 0, dur: 0, init: false, fallback: 75000, text: "00:00/01:15" },
                { tag: "own duration once initialised", pos: 0, dur: 5000, init: true, fallback: 75000, text: "00:00/00:05" },
            ]
        }
        function test_rulesBridgeMilliseconds(d) {
            compare(VideoRules.positionText(d.pos, d.dur, d.init, d.fallback), d.text)
        }

        function test_noControllerShowsPlayAndIgnoresInput() {
            const box = createTemporaryObject(bareControls, root)
            const controls = root.find(box, "videoControls")
            verify(controls)
            compare(root.find(box, "videoPosition").text, "00:00/01:15")
            compare(root.find(root.find(box, "videoPlayPause"), "iconGlyph").codePoint, 0xF1C6)
            verify(!controls.enabled)
            mouseClick(box, 240, 100)
            keyClick(Qt.Key_Space)
            verify(!controls.hidden)
            compare(controls.fullScreenUtils, null)
            root.shot(box, "video_controls_empty")
        }

        function test_hitAreaPlaysAndHidesAtOnceThenAMoveShowsAndTheTimerHides() {
            const view = make()
            const controls = controlsOf(view)
            verify(!controls.hidden)
            mouseClick(view, 240, 100)
            tryVerify(() => view.controller.playing, 10000)
            verify(controls.hidden, "hidden at once after playing from the hit area")
            const start = view.controller.position
            tryVerify(() => view.controller.position > start + 300, 10000)
            mouseMove(view, 200, 120)
            mouseMove(view, 210, 125)
            verify(!controls.hidden)
            tryVerify(() => controls.hidden, 10000)
            // Pausing by the play button keeps the bar.
            mouseMove(view, 220, 130)
            verify(!controls.hidden)
            mouseClick(root.find(view, "videoPlayPause"))
            tryVerify(() => !view.controller.playing, 10000)
            wait(600)
            verify(!controls.hidden)
        }

        function test_keysSeekWithinTheVideoAndTheEndRewinds() {
            const view = make()
            const controls = controlsOf(view)
            controls.forceActiveFocus()
            view.controller.seekTo(1500)
            tryVerify(() => Math.abs(view.controller.position - 1500) < 100, 10000)
            mouseMove(view, 100, 100)
            keyClick(Qt.Key_Left)
            tryCompare(view.controller, "position", 0, 10000)
            keyClick(Qt.Key_Space)
            tryVerify(() => view.controller.playing, 10000)
            tryVerify(() => view.controller.position > 200, 10000)
            view.player.showPoster = false
            mouseMove(view, 110, 100)
            keyClick(Qt.Key_Right)
            // Past the end: the player rewinds and stops, showing replay.
            tryVerify(() => view.player.completed, 10000)
            tryVerify(() => !view.controller.playing && view.controller.position === 0, 10000)
            const centre = root.find(view, "videoCentreButton")
            tryVerify(() => centre.visible, 10000)
            compare(root.find(centre, "iconGlyph").codePoint, 0xF210)
            mouseClick(centre)
            tryVerify(() => view.controller.playing, 10000)
            tryVerify(() => view.controller.position > 200, 10000)
            verify(!view.player.completed)
        }

        function test_muteRemembersTheVolume() {
            const view = make()
            const controls = controlsOf(view)
            const mute = root.find(view, "videoMute")
            view.controller.setVolume(0.3)
            tryVerify(() => Math.abs(controls.latest.volume - 0.3) < 0.01, 10000)
            mouseClick(mute)
            tryCompare(view.controller, "volume", 0, 10000)
            compare(root.find(mute, "iconGlyph").codePoint, 0xF2D4)
            mouseClick(mute)
            tryVerify(() => Math.abs(view.controller.volume - 0.3) < 0.01, 10000)
            // Nothing remembered: 0.5.
            controls.rememberedVolume = -1
            view.controller.setVolume(0)
            tryVerify(() => controls.latest.volume === 0, 10000)
            mouseClick(mute)
            tryVerify(() => Math.abs(view.controller.volume - 0.5) < 0.01, 10000)
        }

        function test_dragPausesAndPlaysOnFromTheDrop() {
            const view = make()
            const bar = root.find(view, "videoProgressBar")
            view.controller.play()
            tryVerify(() => view.controller.playing, 10000)
            const y = bar.height / 2
            mousePress(bar, 10, y)
            mouseMove(bar, 40, y)
            mouseMove(bar, bar.width / 2, y)
            tryVerify(() => !view.controller.playing, 10000)
            verify(bar.dragX !== null)
            mouseRelease(bar, bar.width / 2, y)
            tryVerify(() => view.controller.playing, 10000)
            const half = view.controller.duration / 2
            tryVerify(() => view.controller.position >= half - 150, 10000)
            verify(bar.dragX === null)
            // Left of the bar: the start.
            view.controller.pause()
            mousePress(bar, bar.width / 2, y)
            mouseMove(bar, bar.width / 2 - 30, y)
            mouseMove(bar, -50, y)
            mouseRelease(bar, -50, y)
            tryCompare(view.controller, "position", 0, 10000)
        }

        function test_fullScreenHoldsTheWakeLockAndEscapeReleasesIt() {
            const view = make()
            const window = root.Window.window
            const before = window.visibility
            compare(TestVideo.heldWakeLocks(), 0)
            mouseMove(view, 100, 100)
            mouseClick(root.find(view, "videoExpand"))
            const page = root.find(UiHost.layer, "videoFullScreenPage")
            verify(page, "the full-screen page")
            compare(TestVideo.heldWakeLocks(), 1)
            compare(window.visibility, Window.FullScreen)
            const utils = controlsOf(view).fullScreenUtils
            compare(utils.preferredOrientations, ["landscapeLeft", "landscapeRight"])
            const big = root.find(page, "videoControls")
            verify(big.fullScreen)
            compare(root.find(root.find(page, "videoExpand"), "iconGlyph").codePoint, 0xF290)
            view.controller.play()
            tryVerify(() => view.controller.position > 300, 10000)
            root.shot(page, "video_full_screen")
            keyClick(Qt.Key_Escape)
            tryVerify(() => root.find(UiHost.layer, "videoFullScreenPage") === null, 10000)
            compare(TestVideo.heldWakeLocks(), 0)
            verify(window.visibility !== Window.FullScreen)
            // The small view draws the frames again.
            compare(view.controller.videoOutput, view.player.surface)
            // The button in full screen closes it too. The pointer keeps moving until the controls show: on a
            // loaded machine one move can land while the window is still leaving full screen.
            let step = 0
            tryVerify(() => {
                mouseMove(view, 100 + (step++ % 2), 100)
                return !root.find(view, "videoControls").hidden
            }, 10000)
            mouseClick(root.find(view, "videoExpand"))
            // The page comes a few frames later on a loaded machine.
            tryVerify(() => root.find(UiHost.layer, "videoFullScreenPage") !== null, 10000)
            const again = root.find(UiHost.layer, "videoFullScreenPage")
            const expand = root.find(again, "videoExpand")
            mouseMove(again, 100, 100)
            mouseClick(expand)
            tryVerify(() => root.find(UiHost.layer, "videoFullScreenPage") === null, 10000)
            compare(TestVideo.heldWakeLocks(), 0)
            compare(window.visibility, before)
        }

        function test_posterStaysUntilPlaybackAdvances() {
            const view = createTemporaryObject(posterComponent, root)
            view.controller.source = TestVideo.clip()
            view.controller.initialize()
            tryVerify(() => view.controller.initialized, 15000)
            const poster = root.find(view, "videoPoster")
            verify(poster.active)
            verify(!root.find(view, "videoCentreButton").visible, "no centred button before playback advanced")
            view.controller.play()
            tryVerify(() => !poster.active, 10000)
            view.controller.pause()
            tryVerify(() => root.find(view, "videoCentreButton").visible, 10000)
            verify(!poster.active, "the poster does not return")
        }

        function test_mobileRowWithoutAPlayerShowsTheFallbackAndIgnoresInput() {
            const box = createTemporaryObject(mobileComponent, root)
            compare(root.find(root.find(box, "mobilePlayPause"), "iconGlyph").codePoint, 0xF1C6)
            compare(root.find(box, "mobilePosition").text, "00:00")
            compare(root.find(box, "mobileDuration").text, "01:15")
            mouseClick(root.find(box, "mobilePlayPause"))
            const track = root.find(box, "mobileTrack")
            mouseClick(track, track.width / 2, track.height / 2)
            compare(root.find(box, "mobilePosition").text, "00:00")
        }

        function test_mobileRowPlaysPausesAndSeeksByTheTrack() {
            const box = createTemporaryObject(mobileComponent, root)
            box.controls.controller = box.controller
            const track = root.find(box, "mobileTrack")
            // Before the player is ready: the fallback duration, and the track takes no seeks.
            compare(root.find(box, "mobileDuration").text, "01:15")
            mouseClick(track, track.width / 2, track.height / 2)
            compare(box.controller.position, 0)
            box.controller.source = TestVideo.clip()
            box.controller.initialize()
            tryVerify(() => box.controller.initialized && box.controller.duration > 2000, 15000)
            compare(root.find(box, "mobileDuration").text, VideoRules.formatMmSs(box.controller.duration))

            const button = root.find(box, "mobilePlayPause")
            mouseClick(button)
            tryVerify(() => box.controller.playing, 10000)
            compare(root.find(button, "iconGlyph").codePoint, 0xF130)
            mouseClick(button)
            tryVerify(() => !box.controller.playing, 10000)
            compare(root.find(button, "iconGlyph").codePoint, 0xF1C6)

            mouseClick(track, track.width / 2, track.height / 2)
            const half = box.controller.duration / 2
            tryVerify(() => Math.abs(box.controller.position - half) < 250, 10000)
            compare(root.find(box, "mobilePosition").text, VideoRules.formatMmSs(box.controller.position))
            // A drag scrubs as it moves.
            mousePress(track, track.width / 4, track.height / 2)
            mouseMove(track, track.width / 2, track.height / 2)
            mouseMove(track, track.width * 3 / 4, track.height / 2)
            tryVerify(() => Math.abs(box.controller.position - box.controller.duration * 3 / 4) < 250, 10000)
            mouseRelease(track, track.width * 3 / 4, track.height / 2)
            root.shot(box, "video_controls_mobile")
        }

        function test_screenshotOfTheControls() {
            const view = make()
            view.controller.play()
            tryVerify(() => view.controller.position > 800, 10000)
            view.controller.pause()
            const bar = root.find(view, "videoProgressBar")
            mouseMove(bar, bar.width / 3, bar.height / 2)
            const controls = controlsOf(view)
            verify(!controls.hidden)
            tryVerify(() => bar.handleRadius > 7.9, 10000)
            root.shot(view, "video_controls")
        }
    }
}
