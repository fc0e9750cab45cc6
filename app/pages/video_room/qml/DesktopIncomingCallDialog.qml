// The desktop's incoming call: a card over a scrim that takes every click, shown once the conversation is known.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: dialog
    objectName: "desktopIncomingCallDialog"
    property QtObject prompt
    readonly property bool shown: prompt !== null && prompt.known
    visible: shown

    Rectangle {
        objectName: "incomingCallScrim"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.7)
        MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons; onWheel: (wheel) => wheel.accepted = true }
    }

    Rectangle {
        id: card
        objectName: "incomingCallCard"
        anchors.centerIn: parent
        width: 300
        height: 388
        radius: 16
        color: Theme.tokens.colors.background02

        Column {
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 48; leftMargin: 24; rightMargin: 24 }
            spacing: 0

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 120
                height: 120
                Avatar {
                    objectName: "incomingGroupIcon"
                    visible: dialog.shown && dialog.prompt.group
                    anchors.fill: parent
                    size: 120
                    url: dialog.prompt ? dialog.prompt.groupIcon : ""
                }
                Loader {
                    anchors.fill: parent
                    active: dialog.shown && !dialog.prompt.group
                    sourceComponent: RealtimeAvatar { userId: dialog.prompt.callerId; size: 120; showUserInfoOnTap: false }
                }
            }
            Item { width: 1; height: 20 }
            Item {
                width: parent.width
                height: 28
                Text {
                    objectName: "incomingGroupName"
                    visible: dialog.shown && dialog.prompt.group
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                    text: dialog.prompt ? dialog.prompt.groupName : ""
                }
                RealtimeNickname {
                    objectName: "incomingCallerName"
                    visible: dialog.shown && !dialog.prompt.group
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    userId: dialog.prompt ? dialog.prompt.callerId : ""
                    channelId: dialog.prompt ? dialog.prompt.channelId : ""
                    colorByRole: false
                    showUserInfoOnTap: false
                    font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 20, weight: Font.DemiBold })
                }
            }
            Item { width: 1; height: 8 }
            Text {
                objectName: "incomingCallSubtitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text02
                text: dialog.prompt ? dialog.prompt.subtitle : ""
            }
        }

        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 }
            spacing: 56
            KvlTooltip {
                objectName: "rejectTip"
                direction: KvlTooltip.Up
                message: dialog.prompt ? dialog.prompt.rejectTip : ""
                AppIconButton3 {
                    objectName: "rejectCallButton"
                    variant: ButtonStyle.IconButtonVariant.Dangerous
                    size: ButtonStyle.ButtonSize.Large
                    glyph: dialog.prompt ? dialog.prompt.rejectGlyph : 0xF197
                    pressHandler: () => dialog.prompt.reject()
                }
            }
            KvlTooltip {
                objectName: "acceptTip"
                direction: KvlTooltip.Up
                message: Tr.callJoinTheCall
                AppIconButton3 {
                    objectName: "acceptCallButton"
                    variant: ButtonStyle.IconButtonVariant.Primary
                    size: ButtonStyle.ButtonSize.Large
                    glyph: 0xF19D
                    pressHandler: () => dialog.prompt.accept()
                }
            }
        }
    }
}
