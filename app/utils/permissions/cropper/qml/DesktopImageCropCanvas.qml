// The crop canvas: the image editor filling a rounded, clipped box with the toolbar 12 above its bottom edge.
import QtQuick
import Korvella.Design
import Korvella.ImageCropper

Rectangle {
    id: canvas
    objectName: "cropCanvas"
    property alias editor: editor
    property alias source: editor.source
    property alias aspectRatio: editor.aspectRatio
    property var cropState: null
    property bool toolbarDisabled: false

    radius: 8
    color: Theme.tokens.colors.fill02
    clip: true

    CropEditorItem {
        id: editor
        objectName: "cropEditor"
        anchors.fill: parent
        frameColor: Theme.tokens.colors.text06
        frameThickness: 0.6
    }
    LoadingIndicator {
        anchors.centerIn: parent
        visible: editor.loading
    }
    CropToolbar {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        cropState: canvas.cropState
        disabled: canvas.toolbarDisabled
    }
}
