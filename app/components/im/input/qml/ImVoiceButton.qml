// Hold to talk: pressing records, dragging away from the button turns the release into a cancel, releasing
// sends. The panel over the field shows the time while the button is held.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im.Input

Item {
    id: root

    property string channelId: ""
    readonly property alias recorder: recorder

    implicitWidth: 36
    implicitHeight: 32

    VoiceRecorder {
        id: recorder
        channelId: root.channelId
    }

    HoverTooltip {
        anchors.centerIn: parent
        message: Tr.voiceRecordHold
        direction: KvlTooltip.Up
        Rectangle {
            objectName: "voiceButton"
            width: 32
            height: 32
            radius: 16
            readonly property color red: Theme.tokens.colors.redPrimary
            color: recorder.recording ? (recorder.cancelling ? Qt.rgba(red.r, red.g, red.b, 0.2) : Theme.tokens.colors.primary03)
                 : (hover.containsMouse ? Theme.tokens.colors.fill03 : "transparent")
            Image {
                anchors.centerIn: parent
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                source: "qrc:/qt-project.org/imports/Korvella/Im/Input/mic.svg"
            }
            MouseArea {
                id: hover
                objectName: "voiceHoldArea"
                anchors.fill: parent
                hoverEnabled: true
                preventStealing: true
                cursorShape: Qt.PointingHandCursor
                onContainsMouseChanged: if (containsMouse) recorder.prepare()
                onPressed: (mouse) => recorder.press(mouse.x, mouse.y)
                onPositionChanged: (mouse) => { if (pressed) recorder.move(mouse.x, mouse.y, width, height) }
                onReleased: recorder.release()
                onCanceled: recorder.abort()
            }
        }
    }
}
