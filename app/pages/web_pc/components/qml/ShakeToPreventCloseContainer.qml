// Wraps a settings dialog or page: while a bar inside reports unsaved changes, leaving is refused with a shake
// that grows with each refusal.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components

Item {
    id: root
    // What bars and close buttons below look for (see BottomPanel.findGuard).
    readonly property ShakeGuardState shakeGuard: guardState
    readonly property bool closeable: guardState.closeable
    readonly property alias shakeWidget: shakeBox
    property alias seed: shakeBox.seed
    default property alias content: shakeBox.content

    function tryPop() { return guardState.tryPop() }
    function shake() { guardState.shake() }

    ShakeGuardState {
        id: guardState
        onShakeRequested: controller.shake()
    }
    ShakeWidgetController { id: controller }

    ShakeWidget {
        id: shakeBox
        anchors.fill: parent
        controller: controller
        horizontal: guardState.horizontal
        vertical: guardState.vertical
        rotationAmplitude: guardState.rotationAmplitude
        duration: 300
        translationFactor: 4
        rotationFactor: 0.02
    }

    Component.onDestruction: controller.stop()
}
