// The ring spinner: turns once a second, optionally above a caption.
import QtQuick
import Korvella.Design

Item {
    id: root
    property real size: 32
    // Unset: icon01 of the theme.
    property color color: Theme.tokens.colors.icon01
    property string progress: ""

    readonly property var geometry: Motion.spinner(size)

    implicitWidth: Math.max(spinner.width, caption.visible ? caption.implicitWidth : 0)
    implicitHeight: spinner.height + (caption.visible ? caption.implicitHeight : 0)

    Item {
        id: spinner
        objectName: "spinnerBox"
        width: root.geometry.outer
        height: root.geometry.outer
        anchors.horizontalCenter: parent.horizontalCenter
        y: caption.visible ? 0 : (root.height - height) / 2

        RingLoadingPainter {
            id: ring
            objectName: "ring"
            // Half a stroke outside the painted square, so the round caps are not cut.
            x: root.geometry.padding - strokeWidth / 2
            y: x
            width: root.geometry.square + strokeWidth
            height: width
            strokeWidth: root.geometry.strokeWidth
            color: root.color

            NumberAnimation on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: root.visible
            }
        }
    }

    Text {
        id: caption
        anchors.top: spinner.bottom
        width: root.width
        visible: root.progress.length > 0
        text: root.progress
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        lineHeight: 1.43
        color: Theme.tokens.colors.text04
    }
}
