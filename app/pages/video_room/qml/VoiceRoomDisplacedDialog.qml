// The phone's prompt after this account joined voice on another device: the reason, "Connect" to join this call
// again and "Cancel". A swipe down or a tap on the scrim closes it too; it closes by itself, without animation, as
// soon as any call is current again.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.VideoRoom

Item {
    id: sheet
    objectName: "voiceRoomDisplacedDialog"
    readonly property alias displaced: displacedState
    anchors.fill: parent
    z: 700000
    readonly property var colors: Theme.tokens.colors

    function close() { sheet.visible = false; sheet.destroy() }

    VoiceRoomDisplacedState {
        id: displacedState
        onCallCurrentChanged: if (callCurrent) Qt.callLater(sheet.close)
    }
    Component.onCompleted: if (displacedState.callCurrent) Qt.callLater(sheet.close)

    Rectangle {
        anchors.fill: parent
        color: sheet.colors.scrimScrimBlack60
        TapHandler { onTapped: sheet.close() }
    }

    Rectangle {
        id: panel
        objectName: "voiceRoomDisplacedPanel"
        width: parent.width
        height: column.implicitHeight + 48
        y: parent.height - height + Math.max(0, swipe.translation.y)
        radius: 16
        color: sheet.colors.background01
        TapHandler {}  // taps on the panel stay on it
        DragHandler {
            id: swipe
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            onActiveChanged: if (!active && translation.y > panel.height / 3) sheet.close()
        }

        Column {
            id: column
            x: 16
            y: 24
            width: parent.width - 32
            spacing: 16
            Text {
                objectName: "voiceRoomDisplacedText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Tr.topTipsVoiceDisplaced
                font { family: Theme.controls.fontFamily; pixelSize: 15 }
                color: sheet.colors.text01
            }
            AppFilledButton {
                objectName: "voiceRoomDisplacedConnect"
                width: parent.width
                label: Tr.callDisplacedConnect
                pressHandler: function() {
                    displacedState.connectAgain()
                    sheet.close()
                }
            }
            AppOutlinedButton {
                objectName: "voiceRoomDisplacedCancel"
                width: parent.width
                label: Tr.cancel
                pressHandler: function() { sheet.close() }
            }
        }
    }
}
