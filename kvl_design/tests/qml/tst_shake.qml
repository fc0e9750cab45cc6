import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 300
    height: 200

    ShakeWidgetController { id: controller }
    ShakeWidgetController { id: orphan }

    ShakeWidget {
        id: shake
        x: 50; y: 50
        width: 100; height: 40
        controller: controller
        seed: 11
        horizontal: 2.6; vertical: 2.6; rotationAmplitude: 2.4
        Rectangle { objectName: "shaken"; anchors.fill: parent; color: "tomato" }
    }

    Component {
        id: shakeComponent
        ShakeWidget { width: 10; height: 10 }
    }

    KorvellaTestCase {
        name: "Shake"
        when: windowShown

        function test_a_shake_runs_rest_to_rest_within_its_amplitude() {
            let peak = 0
            let tilt = 0
            const watch = () => {
                peak = Math.max(peak, Math.abs(shake.frames.dx), Math.abs(shake.frames.dy))
                tilt = Math.max(tilt, Math.abs(shake.frames.rotation))
            }
            shake.frames.frameChanged.connect(watch)
            const started = Date.now()
            controller.shake()
            compare(shake.frames.count, 24)
            verify(shake.shaking)
            tryVerify(() => !shake.shaking, 10000)
            const took = Date.now() - started
            shake.frames.frameChanged.disconnect(watch)
            verify(took >= 280, "took " + took)
            compare(shake.frames.dx, 0)
            compare(shake.frames.dy, 0)
            compare(shake.frames.rotation, 0)
            verify(peak > 0 && peak <= 10.4, "peak " + peak)
            verify(tilt <= 0.048, "tilt " + tilt)
        }

        function test_two_shakes_use_different_frames() {
            controller.shake()
            shake.frames.progress = 0.5
            const first = [shake.frames.dx, shake.frames.dy]
            controller.stop()
            controller.shake()
            shake.frames.progress = 0.5
            verify(first[0] !== shake.frames.dx || first[1] !== shake.frames.dy)
            controller.stop()
        }

        function test_stop_puts_the_child_back_at_rest() {
            controller.shake()
            wait(60)
            controller.stop()
            verify(!shake.shaking)
            compare(shake.frames.dx, 0)
            compare(shake.frames.rotation, 0)
        }

        function test_controller_without_widget_does_nothing() {
            orphan.shake()
            orphan.stop()
            const w = shakeComponent.createObject(root, { controller: orphan })
            verify(orphan.shakeAction !== null)
            w.destroy()
            wait(0)
            compare(orphan.shakeAction, null)
            orphan.shake()
        }
    }
}
