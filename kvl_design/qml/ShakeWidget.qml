// A short run of random small offsets and tilts, from rest to rest, when its controller shakes it.
import QtQuick
import Korvella.Design

Item {
    id: root
    property ShakeWidgetController controller: null
    property real horizontal: 0.4
    property real vertical: 0.4
    property real rotationAmplitude: 0.3
    property int frameCount: 24
    property int duration: 300
    property real translationFactor: 4
    property real rotationFactor: 0.02
    property real intensity: 1
    property alias seed: frames.seed
    readonly property alias frames: frames
    readonly property bool shaking: animation.running
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    ShakeFrames {
        id: frames
        horizontal: root.horizontal
        vertical: root.vertical
        rotationAmplitude: root.rotationAmplitude
        frameCount: root.frameCount
        translationFactor: root.translationFactor
        rotationFactor: root.rotationFactor
        intensity: root.intensity
    }

    NumberAnimation {
        id: animation
        target: frames
        property: "progress"
        from: 0
        to: 1
        duration: root.duration
    }

    Item {
        id: holder
        objectName: "shakeContent"
        anchors.fill: parent
        transform: [
            Translate { x: frames.dx; y: frames.dy },
            Rotation {
                origin.x: holder.width / 2
                origin.y: holder.height / 2
                angle: frames.rotation * 180 / Math.PI
            }
        ]
    }

    function shake() {
        if (!root.visible && !root.parent)
            return
        frames.rebuild()
        animation.restart()
    }
    function stop() {
        animation.stop()
        frames.progress = 0
    }

    property ShakeWidgetController _bound: null
    function _bind() {
        if (_bound === controller)
            return
        if (_bound) {
            _bound.shakeAction = null
            _bound.stopAction = null
        }
        _bound = controller
        if (_bound) {
            _bound.shakeAction = root.shake
            _bound.stopAction = root.stop
        }
    }
    onControllerChanged: _bind()
    Component.onCompleted: _bind()
    Component.onDestruction: {
        if (_bound && _bound.shakeAction === root.shake) {
            _bound.shakeAction = null
            _bound.stopAction = null
        }
    }
}
