// The tick in a white circle at the scanned user's picture, drawn in once when the scan arrives.
import QtQuick
import Korvella.Design

Rectangle {
    id: mark
    objectName: "qrScanSuccess"
    property bool playing: false
    property real progress: 0
    width: 40; height: 40
    radius: 20
    color: "white"
    onPlayingChanged: if (playing) { progress = 0; grow.restart() } else grow.stop()
    NumberAnimation { id: grow; target: mark; property: "progress"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
    Rectangle {
        anchors.centerIn: parent
        width: 32 * (0.6 + 0.4 * mark.progress); height: width
        radius: width / 2
        color: Theme.tokens.colors.primary02
        opacity: mark.progress
        Canvas {
            id: tick
            anchors.fill: parent
            property real drawn: mark.progress
            onDrawnChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = "white"
                ctx.lineWidth = width / 9
                ctx.lineCap = "round"
                ctx.lineJoin = "round"
                ctx.beginPath()
                ctx.moveTo(width * 0.28, height * 0.52)
                ctx.lineTo(width * 0.44, height * 0.67)
                ctx.lineTo(width * (0.44 + 0.28 * drawn), height * (0.67 - 0.32 * drawn))
                ctx.stroke()
            }
        }
    }
}
