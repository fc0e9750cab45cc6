// The full-screen page: the same video on black with full-screen controls.
import QtQuick
import Korvella.Design

Rectangle {
    id: page
    objectName: "videoFullScreenPage"
    property var controller: null
    property real videoWidth: 0
    property real videoHeight: 0
    property var utils: null
    anchors.fill: parent
    color: "black"
    focus: true

    function close() { if (utils) utils.close() }

    // The page takes every pointer event, as a page would.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: (w) => w.accepted = true }
    KvlVideoPlayer {
        objectName: "fullScreenPlayer"
        anchors.fill: parent
        controller: page.controller
        videoWidth: page.videoWidth
        videoHeight: page.videoHeight
        showControls: true
        fullScreen: true
        fade: true
        focus: true
    }
}
