// The embedded cropper a screen places in its own layout: a square frame, the bytes (at most 400 by 400)
// asked for through its controller.
import QtQuick
import Korvella.ImageCropper

Item {
    id: root
    objectName: "desktopImageCropperView"
    property string sourcePath: ""
    property DesktopImageCropperViewController controller: null
    readonly property alias cropState: cropState
    readonly property alias editor: canvas.editor

    DesktopImageCropState {
        id: cropState
        editor: canvas.editor
        controller: root.controller
    }

    DesktopImageCropCanvas {
        id: canvas
        anchors.fill: parent
        source: root.sourcePath
        aspectRatio: 1.0
        cropState: cropState
        toolbarDisabled: cropState.busy
    }
}
