// The incoming call on a phone: a banner at the top with a countdown line, flicked upwards to dismiss; it slides
// out when dismissed.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: overlay
    objectName: "callOverlay"
    property QtObject prompt
    property real slide: prompt && prompt.dismissing ? 1 : 0
    Behavior on slide { NumberAnimation { duration: 200 } }

    Rectangle {
        id: card
        objectName: "callOverlayCard"
        x: 8
        width: parent.width - 16
        height: 72
        y: 8 - overlay.slide * (height + 80)
        radius: 12
        color: Theme.tokens.colors.background02
        clip: true

        DragHandler {
            id: drag
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            onActiveChanged: if (!active) overlay.prompt.dragEnded(centroid.velocity.y)
        }

        Row {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 12; rightMargin: 12 }
            spacing: 12
            Item {
                width: 44
                height: 44
                Avatar { anchors.fill: parent; size: 44; visible: overlay.prompt && overlay.prompt.group; url: overlay.prompt ? overlay.prompt.groupIcon : "" }
                Loader {
                    anchors.fill: parent
                    active: overlay.prompt && !overlay.prompt.group
                    sourceComponent: RealtimeAvatar { userId: overlay.prompt.callerId; size: 44; showUserInfoOnTap: false }
                }
            }
            Column {
                width: parent.width - 44 - 2 * 40 - 3 * 12
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    visible: overlay.prompt && overlay.prompt.group
                    font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                    text: overlay.prompt ? overlay.prompt.groupName : ""
                }
                RealtimeNickname {
                    visible: overlay.prompt && !overlay.prompt.group
                    width: Math.min(implicitWidth, parent.width)
                    userId: overlay.prompt ? overlay.prompt.callerId : ""
                    colorByRole: false
                    showUserInfoOnTap: false
                }
                Text {
                    objectName: "callOverlaySubtitle"
                    width: parent.width
                    elide: Text.ElideRight
                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                    color: Theme.tokens.colors.text02
                    text: overlay.prompt ? overlay.prompt.subtitle : ""
                }
            }
            AppIconButton3 {
                objectName: "callOverlayReject"
                anchors.verticalCenter: parent.verticalCenter
                variant: ButtonStyle.IconButtonVariant.Dangerous
                glyph: 0xF197
                pressHandler: () => overlay.prompt.reject()
            }
            AppIconButton3 {
                anchors.verticalCenter: parent.verticalCenter
                variant: ButtonStyle.IconButtonVariant.Primary
                glyph: 0xF19D
                pressHandler: () => overlay.prompt.accept()
            }
        }

        Rectangle {
            objectName: "callOverlayCountdown"
            anchors { left: parent.left; bottom: parent.bottom }
            height: 2
            color: Theme.tokens.colors.primary02
            width: parent.width
            NumberAnimation on width { from: card.width; to: 0; duration: 60000; running: overlay.prompt !== null }
        }
    }
}
