// The phone's list of who is in a group's or a voice channel's call, as a bottom sheet over a scrim: the title,
// the caption while the call runs, the members with their camera and microphone, and the microphone choice beside
// the join button. A tap on the scrim closes it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.VideoRoom

Item {
    id: sheet
    objectName: "voiceMemberListSheet"
    property alias channelId: sheetState.channelId
    signal closed()
    anchors.fill: parent
    z: 700000
    readonly property var colors: Theme.tokens.colors

    function close() { sheet.closed(); sheet.destroy() }
    function titleLocation() { return sheetState.titleLocation() }

    VoiceMemberListSheetState { id: sheetState }

    Rectangle {
        anchors.fill: parent
        color: sheet.colors.scrimScrimBlack60
        TapHandler { onTapped: sheet.close() }
    }

    Rectangle {
        id: panel
        objectName: "voiceMemberListPanel"
        width: parent.width
        height: parent.height * 0.6
        anchors.bottom: parent.bottom
        radius: 16
        color: sheet.colors.background01
        TapHandler {}  // taps on the panel stay on it

        Row {
            id: header
            objectName: "voiceMemberListTitleRow"
            x: 16
            y: 16
            spacing: 6
            KvlIcon { codePoint: 0xF27F; size: 20; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "voiceMemberListTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, panel.width - 120)
                text: sheetState.title
                elide: Text.ElideRight
                font { family: Theme.controls.fontFamily; pixelSize: 17; weight: Font.DemiBold }
                color: sheet.colors.text01
            }
            KvlIcon { codePoint: 0xF1DC; size: 16; anchors.verticalCenter: parent.verticalCenter }
            // The sheet closes first; then the call's details or the channel's member list.
            TapHandler {
                onTapped: {
                    const state_ = sheetState
                    sheet.close()
                    state_.openTitle()
                }
            }
        }
        AppIconButton3 {
            objectName: "voiceMemberListInvite"
            visible: sheetState.inviteShown
            anchors { right: parent.right; rightMargin: 12; verticalCenter: header.verticalCenter }
            size: ButtonStyle.ButtonSize.Large
            variant: ButtonStyle.IconButtonVariant.Standard
            glyph: 0xF16C
            pressHandler: () => sheetState.invite()
        }
        Text {
            objectName: "voiceMemberListCaption"
            x: 16
            anchors.top: header.bottom
            anchors.topMargin: 4
            visible: text !== ""
            text: sheetState.caption
            font { family: Theme.controls.fontFamily; pixelSize: 13 }
            color: sheet.colors.text03
        }

        Text {
            objectName: "voiceMemberListEmpty"
            anchors.centerIn: parent
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: sheetState.members.length === 0
            text: sheetState.group ? Tr.callNoOneInGroupCall : Tr.callVoiceChannelEmpty
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: sheet.colors.text03
        }

        ListView {
            objectName: "voiceMemberListRows"
            x: 16
            width: parent.width - 32
            anchors { top: header.bottom; topMargin: 32; bottom: bottomBar.top; bottomMargin: 12 }
            clip: true
            interactive: contentHeight > height
            model: sheetState.members
            delegate: Rectangle {
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 56
                color: sheet.colors.fill04
                readonly property int corners: sheetState.corners(index)
                radius: corners !== 0 ? 8 : 0
                // A rectangle rounds all four corners: the half of the row whose corners stay square is covered.
                Rectangle {
                    visible: parent.corners === 1 || parent.corners === 2
                    y: parent.corners === 1 ? parent.height / 2 : 0
                    width: parent.width
                    height: parent.height / 2
                    color: parent.color
                }
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    RealtimeAvatar { userId: modelData.userId; size: 36; showUserInfoOnTap: false }
                    RealtimeNickname {
                        anchors.verticalCenter: parent.verticalCenter
                        userId: modelData.userId
                        showUserInfoOnTap: false
                    }
                }
                Row {
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    spacing: 8
                    KvlIcon { objectName: "memberCamera"; codePoint: modelData.video ? 0xF151 : 0xF2BA; size: 18 }
                    KvlIcon { objectName: "memberMicrophone"; codePoint: modelData.audio ? 0xF27F : 0xF2A3; size: 18 }
                }
                Rectangle {
                    objectName: "memberDivider"
                    visible: index < sheetState.members.length - 1
                    anchors.bottom: parent.bottom
                    x: 60
                    width: parent.width - 60
                    height: 0.5
                    color: sheet.colors.line03
                }
            }
        }

        Row {
            id: bottomBar
            x: 16
            width: parent.width - 32
            anchors { bottom: parent.bottom; bottomMargin: 24 }
            spacing: 12
            AppIconButton3 {
                id: micButton
                objectName: "voiceMemberListMicrophone"
                variant: ButtonStyle.IconButtonVariant.Secondary
                glyph: sheetState.microphoneOn ? 0xF27F : 0xF2A3
                pressHandler: () => { sheetState.microphoneOn = !sheetState.microphoneOn }
            }
            AppFilledButton {
                objectName: "voiceMemberListJoin"
                width: parent.width - micButton.width - parent.spacing
                label: sheetState.group ? Tr.callEnterGroupVoiceCall : Tr.callJoinVoice
                pressHandler: function() { if (sheetState.join()) sheet.close() }
            }
        }
    }
}
