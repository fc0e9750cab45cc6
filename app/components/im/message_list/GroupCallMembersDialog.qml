// Who is in a group's call, and the button that joins it with the microphone on or off. A full call refuses the
// join and the dialog stays.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

T.Popup {
    id: dialog
    objectName: "groupCallMembersDialog"
    property alias channelId: call.channelId
    property bool microphoneOn: true
    property bool refused: false
    readonly property var colors: Theme.tokens.colors

    modal: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: 480
    height: Math.min(670, implicitContentHeight + topPadding + bottomPadding)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    padding: 24
    onOpened: { microphoneOn = true; refused = false; call.fetch() }

    GroupCallState { id: call }

    T.Overlay.modal: Rectangle { color: Theme.tokens.colors.scrimScrimBlack60 }
    background: Rectangle { radius: 16; color: dialog.colors.fill04 }

    contentItem: Column {
        spacing: 16
        Text {
            text: Tr.msgListJoinGroupCall
            font.pixelSize: 18
            font.weight: Font.Medium
            color: dialog.colors.text01
        }
        Text {
            objectName: "groupCallCount"
            text: Tr.msgListGroupCallParticipants + ": " + call.count
            font.pixelSize: 14
            color: dialog.colors.text03
        }
        Rectangle {
            width: parent.width
            height: call.count === 0 ? 120 : Math.min(400, members.contentHeight + 16)
            radius: 8
            color: "transparent"
            border.width: 0.5
            border.color: dialog.colors.line03
            Text {
                objectName: "groupCallEmpty"
                visible: call.count === 0
                anchors.centerIn: parent
                text: Tr.msgListNoCallMembers
                font.pixelSize: 14
                color: dialog.colors.text03
            }
            ListView {
                id: members
                objectName: "groupCallMembers"
                anchors { fill: parent; margins: 8 }
                clip: true
                model: call.attendees
                delegate: Item {
                    required property var modelData
                    width: members.width
                    height: 48
                    RealtimeAvatar {
                        id: avatar
                        anchors.verticalCenter: parent.verticalCenter
                        userId: modelData.userId
                        size: 32
                        showUserInfoOnTap: false
                    }
                    // The display name, and the user name under it unless member profiles are private here.
                    Column {
                        anchors { left: avatar.right; leftMargin: 12; right: icons.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        RealtimeNickname {
                            width: parent.width
                            userId: modelData.userId
                            showUserInfoOnTap: false
                        }
                        RealtimeUsername {
                            objectName: "groupCallUsername"
                            width: parent.width
                            visible: modelData.showUsername
                            userId: modelData.userId
                            font.pixelSize: 12
                            color: dialog.colors.text04
                        }
                    }
                    Row {
                        id: icons
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 8
                        KvlIcon { objectName: "video"; codePoint: modelData.video ? 0xF151 : 0xF2BA; size: 20; color: dialog.colors.icon02 }
                        KvlIcon { objectName: "audio"; codePoint: modelData.audio ? 0xF27F : 0xF2A3; size: 20; color: dialog.colors.icon02 }
                    }
                }
            }
        }
        Text {
            objectName: "groupCallFull"
            visible: dialog.refused
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.msgListCallFull
            font.pixelSize: 14
            color: dialog.colors.redSecondary
        }
        Text {
            objectName: "groupCallMicrophoneLine"
            width: parent.width
            wrapMode: Text.Wrap
            text: dialog.microphoneOn ? Tr.callGroupMicOnWhenJoining : Tr.callGroupMicOffWhenJoining
            font.pixelSize: 14
            color: dialog.colors.text02
        }
        Row {
            width: parent.width
            spacing: 12
            AppIconButton3 {
                id: mic
                objectName: "groupCallMicrophone"
                anchors.verticalCenter: parent.verticalCenter
                variant: ButtonStyle.IconButtonVariant.Standard
                glyph: dialog.microphoneOn ? 0xF27F : 0xF2A3
                pressHandler: () => dialog.microphoneOn = !dialog.microphoneOn
            }
            AppFilledButton {
                objectName: "groupCallStart"
                width: parent.width - mic.width - 12
                size: ButtonStyle.ButtonSize.ExtraLarge
                label: Tr.msgListStartGroupCall
                pressHandler: () => {
                    if (call.join(dialog.microphoneOn)) dialog.close()
                    else dialog.refused = true
                }
            }
        }
    }
}
