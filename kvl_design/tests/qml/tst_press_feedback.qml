import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 400
    height: 300

    ManualFeedbackClock { id: manualClock }

    Component {
        id: scaleComponent
        UIFeedback2 {
            id: fb
            width: 200
            height: 50
            effect: UIFeedback2.Effect.Scale
            scale: 0.9
            clock: manualClock
            property var log: []
            onTapDown: log.push("down")
            onTapUp: log.push("up")
            onTapCancel: log.push("cancel")
            onTapped: log.push("tap")
            Rectangle { objectName: "box"; anchors.fill: parent; color: "steelblue" }
        }
    }

    Component {
        id: plainComponent
        UIFeedback2 {
            width: 100
            height: 30
            property int taps: 0
            onTapped: taps++
            Rectangle { anchors.fill: parent; color: "white" }
        }
    }

    Component {
        id: nestedComponent
        UIFeedback2 {
            width: 200
            height: 40
            property int taps: 0
            onTapped: taps++
            MouseArea {
                objectName: "inner"
                width: 40
                height: 40
                property int clicks: 0
                onClicked: clicks++
            }
        }
    }

    Component {
        id: splashComponent
        Rectangle {
            width: 120
            height: 40
            radius: 10
            color: "white"
        }
    }

    Component {
        id: galleryComponent
        Row {
            Repeater {
                model: [Theme.Light, Theme.Dark]
                GalleryPanel {
                    required property int modelData
                    mode: modelData
                    Column {
                        spacing: 12
                        Repeater {
                            model: [0, 0.5, 1]
                            Row {
                                required property real modelData
                                spacing: 16
                                UIFeedback2 {
                                    id: squeeze
                                    width: 160
                                    height: 40
                                    effect: UIFeedback2.Effect.Scale
                                    scale: 0.9
                                    clock: ManualFeedbackClock {}
                                    Rectangle {
                                        anchors.fill: parent
                                        radius: 8
                                        color: Theme.tokens.colors.primary03
                                        Text {
                                            anchors.centerIn: parent
                                            text: "Pressed " + Math.round(squeeze.value * 100) + "%"
                                            textFormat: Text.PlainText
                                            color: Theme.tokens.colors.text05
                                            font.family: Theme.controls.fontFamily
                                            font.pixelSize: 14
                                        }
                                    }
                                    Component.onCompleted: {
                                        if (parent.modelData > 0) { feedback.press(); clock.advance(250 * parent.modelData) }
                                    }
                                }
                                UIFeedback2 {
                                    id: iconFeedback
                                    width: 40
                                    height: 40
                                    effect: UIFeedback2.Effect.IconColor
                                    icon: "\uf1c0"
                                    iconSize: 24
                                    clock: ManualFeedbackClock {}
                                    Component.onCompleted: {
                                        if (parent.modelData > 0) { feedback.press(); clock.advance(250 * parent.modelData) }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "PressFeedback"
        when: windowShown

        function test_short_tap_holds_the_pressed_look() {
            const fb = createTemporaryObject(scaleComponent, root)
            mousePress(fb, 10, 10)
            manualClock.advance(50)
            mouseRelease(fb, 10, 10)
            compare(fb.log, ["down", "up", "tap"])
            fuzzyCompare(fb.value, 0.2, 1e-9)
            manualClock.advance(200)
            compare(fb.value, 1)
            manualClock.advance(125)
            fuzzyCompare(fb.value, 0.5, 1e-9)
            manualClock.advance(125)
            compare(fb.value, 0)
        }

        function test_long_press_reverses_at_once() {
            const fb = createTemporaryObject(scaleComponent, root)
            mousePress(fb, 10, 10)
            manualClock.advance(1000)
            compare(fb.value, 1)
            mouseRelease(fb, 10, 10)
            manualClock.advance(125)
            fuzzyCompare(fb.value, 0.5, 1e-9)
        }

        function test_cancel_calls_tap_cancel_not_tap_up() {
            const fb = createTemporaryObject(scaleComponent, root)
            mousePress(fb, 10, 10)
            mouseMove(fb, 350, 250)
            mouseRelease(fb, 350, 250)
            compare(fb.log, ["down", "cancel"])
            manualClock.advance(500)
            compare(fb.value, 0)
        }

        function test_closing_within_the_hold_raises_nothing() {
            failOnWarning(/.*/)
            const fb = scaleComponent.createObject(root)
            mousePress(fb, 10, 10)
            manualClock.advance(20)
            mouseRelease(fb, 10, 10)
            fb.destroy()
            wait(0)
            manualClock.advance(400)
        }

        function test_scale_narrows_the_width_only() {
            const fb = createTemporaryObject(scaleComponent, root)
            const box = findChild(fb, "box")
            mousePress(fb, 10, 10)
            manualClock.advance(300)
            const topLeft = box.mapToItem(root, 0, 0)
            const bottomRight = box.mapToItem(root, box.width, box.height)
            fuzzyCompare(bottomRight.x - topLeft.x, 180, 1e-6)
            fuzzyCompare(bottomRight.y - topLeft.y, 50, 1e-6)
            fuzzyCompare(topLeft.x, fb.x + 10, 1e-6)
            mouseRelease(fb, 10, 10)
        }

        function test_without_effect_taps_and_draws_nothing() {
            const fb = createTemporaryObject(plainComponent, root)
            mouseClick(fb, 10, 10)
            compare(fb.taps, 1)
            compare(fb.value, 0)
            compare(fb.cursorShape, Qt.PointingHandCursor)
        }

        function test_a_control_inside_takes_its_own_press() {
            const fb = createTemporaryObject(nestedComponent, root)
            const inner = findChild(fb, "inner")
            mouseClick(fb, 20, 20)
            compare(inner.clicks, 1)
            compare(fb.taps, 0)
            mouseClick(fb, 150, 20)
            compare(fb.taps, 1)
        }

        function test_linear_splash_starts_at_the_colour_opacity_and_fades() {
            const host = createTemporaryObject(splashComponent, root)
            const splash = Qt.createComponent("qrc:/qt-project.org/imports/Korvella/Design/LinearSplash.qml")
                .createObject(host, { splashColor: Qt.rgba(0, 0, 0, 0.12) })
            compare(splash.startAlpha, 31)
            compare(splash.alpha, 31)
            compare(splash.width, host.width)
            splash.confirm()
            let gone = false
            splash.Component.destruction.connect(() => gone = true)
            tryVerify(() => gone, 10000)
        }

        function test_gallery() {
            const g = createTemporaryObject(galleryComponent, root)
            waitForRendering(g, 250)
            shots.save(g, "press_feedback.png")
        }
    }
}
