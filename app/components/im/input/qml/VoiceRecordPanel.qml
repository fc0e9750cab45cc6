// Over the field while a voice message is held: the red dot, the time and what releasing will do.
import QtQuick
import Korvella.Design
import Korvella.L10n

Rectangle {
    id: root

    property var recorder: null
    readonly property bool cancelling: recorder !== null && recorder.cancelling

    objectName: "voiceRecordPanel"
    visible: recorder !== null && recorder.recording
    radius: 8
    readonly property color red: Theme.tokens.colors.redPrimary
    color: Theme.tokens.colors.background02
    border.color: cancelling ? red : Theme.tokens.colors.border01

    // Tinted while the release would discard; the field under the panel stays hidden.
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        visible: root.cancelling
        color: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.1)
    }

    Rectangle {
        id: dot
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 5
        color: Theme.tokens.colors.redPrimary
        SequentialAnimation on opacity {
            running: root.visible
            loops: Animation.Infinite
            NumberAnimation { to: 0.3; duration: 500 }
            NumberAnimation { to: 1; duration: 500 }
        }
    }
    Text {
        id: time
        objectName: "voiceRecordTime"
        anchors.left: dot.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.recorder ? root.recorder.timeText : ""
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    Text {
        objectName: "voiceRecordHint"
        anchors.left: time.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignRight
        text: root.cancelling ? Tr.voiceRecordReleaseToCancel : Tr.voiceRecordReleaseToSend
        font.pixelSize: 13
        color: root.cancelling ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text03
    }
}
