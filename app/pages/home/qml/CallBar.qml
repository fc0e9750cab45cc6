// Over the user bar while the user is in a call: "Connecting..." or "Voice connected" with the running time, the
// call's name that opens its channel, the camera and the hang-up.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home

Rectangle {
    id: bar
    objectName: "callBar"
    property alias visitor: model.visitor
    readonly property appColors colors: Theme.tokens.colors
    visible: model.shown
    height: visible ? 49 : 0
    color: colors.background05

    CallBarModel { id: model }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: bar.colors.line04
    }
    Column {
        anchors { left: parent.left; leftMargin: 16; right: buttons.left; rightMargin: 8
                  verticalCenter: parent.verticalCenter }
        spacing: 4
        Row {
            width: parent.width
            spacing: 8
            Text {
                objectName: "callBarStatus"
                text: model.connecting ? Tr.groupCallConnecting : Tr.homeCallVoiceConnected
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: bar.colors.primary02
                elide: Text.ElideRight
            }
            Text {
                objectName: "callBarTime"
                visible: model.time !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: model.time
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: bar.colors.text04
            }
        }
        Text {
            objectName: "callBarName"
            width: parent.width
            text: model.name
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: bar.colors.text07
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: model.openChannel() }
        }
    }
    Row {
        id: buttons
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 4
        // The camera's switch belongs to the call's control bar; until it lands the button only shows the state.
        KvlIcon {
            objectName: "callBarCamera"
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF1AB
            opacity: model.cameraOn ? 1 : 0.4
            size: 20
            color: bar.colors.schemesOnSurface
        }
        KvlIcon {
            objectName: "callBarHangUp"
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF197
            size: 20
            color: bar.colors.schemesError
            TapHandler { onTapped: model.hangUp() }
        }
    }
}
