// The camera page of the picker: a tap on the shutter takes a photo, a long press records a video of 1 to 15
// seconds, both written into the library folder. Ends with the file, or with nothing.
import QtQuick
import QtMultimedia
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: page
    objectName: "cameraPage"
    property string libraryRoot: ""
    property QtObject picker: null
    // The orientation the page holds; the capture layer reports no device orientation, so it stays upright.
    property int orientation: Qt.PortraitOrientation
    readonly property point previewOffset: picker ? picker.previewOffset(orientation, 0, 0, 0, 0) : Qt.point(0, 0)
    // Stands in for the device (tests): function(root, video) giving the file it wrote, "" for nothing.
    property var captureOverride: null
    readonly property bool available: captureOverride !== null || hasDevice
    readonly property bool recording: capture.item !== null && capture.item.recorder.recorderState === MediaRecorder.RecordingState
    signal finished(string path, bool isVideo)   // an empty path: nothing was captured

    color: "black"

    // Over the window: nothing reaches what lies below.
    MouseArea { anchors.fill: parent; hoverEnabled: true; onWheel: (wheel) => { wheel.accepted = true } }

    function fileFor(video) {
        return page.libraryRoot + (video ? "/VID_" : "/IMG_") + Date.now() + (video ? ".mp4" : ".jpg")
    }
    function takePhoto() {
        if (page.captureOverride !== null) {
            const path = page.captureOverride(page.libraryRoot, false)
            if (path.length > 0) page.finished(path, false)
            return
        }
        if (capture.item && capture.item.still.readyForCapture) capture.item.still.captureToFile(fileFor(false))
    }
    function startVideo() {
        if (!capture.item || page.recording) return
        capture.item.recorder.outputLocation = "file://" + fileFor(true)
        capture.item.recorder.record()
        longest.start()
    }
    function stopVideo() {
        longest.stop()
        if (page.recording) capture.item.recorder.stop()
    }

    MediaDevices { id: devices }
    readonly property bool hasDevice: devices.videoInputs.length > 0
    // The capture session and its viewfinder exist only over a real device.
    Loader {
        id: capture
        anchors.fill: parent
        active: page.captureOverride === null && page.hasDevice
        sourceComponent: Item {
            property alias still: still
            property alias recorder: recorder
            CaptureSession {
                camera: Camera { cameraDevice: devices.defaultVideoInput; active: true }
                imageCapture: ImageCapture {
                    id: still
                    onImageSaved: (requestId, path) => page.finished(path, false)
                }
                recorder: MediaRecorder {
                    id: recorder
                    quality: MediaRecorder.NormalQuality
                    onRecorderStateChanged: {
                        if (recorderState !== MediaRecorder.StoppedState) return
                        // Shorter than a second is no video.
                        const path = String(actualLocation).replace(/^file:\/\//, "")
                        if (duration >= 1000 && path.length > 0) page.finished(path, true)
                    }
                }
                videoOutput: viewfinder
            }
            VideoOutput {
                id: viewfinder
                anchors.fill: parent
                fillMode: VideoOutput.PreserveAspectCrop
                transform: Translate { x: page.previewOffset.x; y: page.previewOffset.y }
            }
        }
    }
    Timer { id: longest; interval: 15000; onTriggered: page.stopVideo() }

    Text {
        objectName: "cameraUnavailable"
        visible: !page.available
        anchors.centerIn: parent
        text: Tr.pickerCameraUnavailable
        font.pixelSize: 16
        color: "white"
    }

    UIFeedback2 {
        objectName: "cameraClose"
        anchors { left: parent.left; top: parent.top; margins: 12 }
        width: 40; height: 40
        onTapped: { page.stopVideo(); page.finished("", false) }
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF1F2; size: 22; color: "white" }
    }
    Text {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: shutter.top; bottomMargin: 16 }
        visible: page.available
        text: Tr.pickerCameraHint
        font.pixelSize: 13
        color: "white"
    }
    Rectangle {
        id: shutter
        objectName: "cameraShutter"
        visible: page.available
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 32 }
        width: 72; height: 72; radius: 36
        color: page.recording ? Theme.tokens.colors.primary03 : "white"
        border.width: 4
        border.color: Qt.rgba(1, 1, 1, 0.5)
        MouseArea {
            anchors.fill: parent
            pressAndHoldInterval: 500
            onClicked: page.takePhoto()
            onPressAndHold: page.startVideo()
            onReleased: if (page.recording) page.stopVideo()
        }
    }
}
