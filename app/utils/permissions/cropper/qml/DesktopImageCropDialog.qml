// The crop dialog's body: the canvas, then cancel and confirm side by side. Closes its dialog route with the
// JPEG bytes, or with nothing when cancelled; `finished` tells a host that is not a route.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.ImageCropper

Column {
    id: root
    objectName: "desktopImageCropDialog"
    property string sourcePath: ""
    // 0 and 0: a free frame.
    property real ratioX: 0
    property real ratioY: 0
    property int maxWidth: 0
    property int maxHeight: 0
    readonly property alias cropState: cropState
    readonly property alias editor: canvas.editor
    signal finished(var result)

    spacing: 24
    width: 536

    DesktopImageCropState {
        id: cropState
        editor: canvas.editor
        maxWidth: root.maxWidth
        maxHeight: root.maxHeight
        onClosed: function(result) {
            root.finished(result)
            DialogHost.popRoute(root, result)
        }
    }

    DesktopImageCropCanvas {
        id: canvas
        width: 536
        height: 414
        source: root.sourcePath
        aspectRatio: root.ratioX > 0 && root.ratioY > 0 ? root.ratioX / root.ratioY : 0
        cropState: cropState
        toolbarDisabled: cropState.busy
    }

    Row {
        objectName: "cropButtons"
        spacing: 12
        width: parent.width
        AppOutlinedButton {
            objectName: "cropCancel"
            width: (parent.width - 12) / 2
            label: Tr.cancel
            pressHandler: function() { cropState.cancel() }
        }
        AppFilledButton {
            objectName: "cropConfirm"
            width: (parent.width - 12) / 2
            label: Tr.ok
            loading: cropState.busy
            pressHandler: cropState.busy ? null : function() { cropState.finishCrop() }
        }
    }
}
