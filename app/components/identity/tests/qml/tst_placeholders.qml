import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components

Item {
    id: root
    width: 720
    height: 360

    ManualFeedbackClock { id: testClock }

    Rectangle {
        id: gallery
        width: 720
        height: 340
        color: Theme.tokens.colors.background02
        Column {
            x: 16; y: 16
            spacing: 16
            Row {
                spacing: 16
                SkeletonAnimation { width: 160; height: 24; clock: testClock }
                SkeletonAnimation { width: 40; height: 40; circle: true; clock: testClock }
                FlashAnimation {
                    id: flash
                    width: 160; height: 40
                    clock: testClock
                    Rectangle { anchors.fill: parent; color: Theme.tokens.colors.schemesSurfaceContainerHighest }
                }
                PhoneShakingAnimation { clock: testClock }
                VoiceCallAnimatedIcon { id: voice; size: 24; clock: testClock }
            }
            Row {
                spacing: 24
                Repeater {
                    model: [0, 0.25, 0.5, 0.75, 1]
                    Column {
                        required property real modelData
                        spacing: 8
                        RingPainter {
                            width: 40; height: 40
                            progress: modelData
                            trackColor: Theme.tokens.colors.fill02
                            progressColor: Theme.tokens.colors.primary02
                        }
                        TickPainter {
                            width: 40; height: 40
                            progress: modelData
                            color: Theme.tokens.colors.primary02
                        }
                    }
                }
                PulseCustomer {
                    id: pulse
                    width: 56; height: 56
                    clock: testClock
                    Rectangle { anchors.fill: parent; radius: 28; color: Theme.tokens.colors.primary02 }
                }
            }
            Row {
                spacing: 12
                Tag { text: "Tag"; textColor: Theme.tokens.colors.primary02; backgroundColor: "#3338C585" }
                AppTag {}
                AppTag { isOfficial: true }
                AppTag { isOfficial: true; showLabel: false }
                TransparencyCircleIcon { icon: 0xF18B; borderWidth: 1 }
                TransparencyCircleIcon { icon: 0xF18B; size: 16; iconSize: 12 }
                AllMemberIcon {}
            }
        }
    }

    Component {
        id: flashComponent
        FlashAnimation {
            width: 40; height: 20
            clock: testClock
            Rectangle { anchors.fill: parent }
        }
    }
    Component {
        id: skeletonComponent
        SkeletonAnimation { width: 40; height: 20; clock: testClock }
    }
    Component {
        id: rebuildComponent
        FrequencyRebuildWidget {
            period: 20
            content: Text { text: "t" }
        }
    }
    Component {
        id: pulseComponent
        PulseCustomer {
            clock: testClock
            Rectangle { width: 20; height: 20 }
        }
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "Placeholders"
        when: windowShown

        function test_flash_runs_once_and_ends_invisible() {
            const flash = createTemporaryObject(flashComponent, root)
            const box = findChild(flash, "flashBox")
            compare(box.opacity, 0)
            testClock.advance(250)
            compare(box.opacity, 0.5)
            testClock.advance(250)
            compare(box.opacity, 1)
            testClock.advance(1500)
            compare(box.opacity, 0)
            verify(!flash.driver.running)
            // A parent rebuild changes bindings, not the flash: it stays at rest.
            flash.width = 170
            flash.passDuration = 400
            testClock.advance(300)
            compare(box.opacity, 0)
        }

        function test_pulse_released_at_its_peak() {
            for (const repeating of [false, true]) {
                const p = createTemporaryObject(pulseComponent, root, { repeat: repeating })
                p.run = true
                wait(0)
                tryVerify(() => p.driver.running, 10000)
                testClock.advance(500)
                compare(p.scaleFactor, 1.2)
                p.run = false
                if (repeating) {
                    testClock.advance(300)
                    compare(p.scaleFactor, 1.2, "a repeating pulse stops where it is")
                    verify(!p.driver.running)
                } else {
                    testClock.advance(600)
                    compare(p.scaleFactor, 1, "a single pulse runs back to its start")
                }
            }
        }

        function test_skeleton_pulses_to_light_grey_and_back() {
            const skeleton = createTemporaryObject(skeletonComponent, root)
            const base = skeleton.color
            testClock.advance(1000)
            verify(Qt.colorEqual(skeleton.color, "#FFF5F5F5"), skeleton.color)
            testClock.advance(1000)
            verify(Qt.colorEqual(skeleton.color, base))
            skeleton.visible = false
            testClock.advance(500)
            verify(Qt.colorEqual(skeleton.color, base), "hidden, it does not move")
            skeleton.visible = true
        }

        function test_voice_level_moves() {
            const first = voice.level
            testClock.advance(300)
            verify(voice.level !== first)
        }

        function test_rebuilds_on_its_period_until_removed() {
            const w = createTemporaryObject(rebuildComponent, root)
            const first = w.children[0].item
            tryVerify(() => w.builds >= 2, 10000)
            verify(w.children[0].item !== first, "a new content each period")
        }

        function test_zz_screenshot() {
            testClock.advance(250)
            shots.save(gallery, "identity_placeholders.png")
        }
    }
}
