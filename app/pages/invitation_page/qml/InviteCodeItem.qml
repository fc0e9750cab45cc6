// One invite code: the code with its menu, the channel, the deadline, the uses left and who made it. Half
// opacity and no input while `enabled` is false.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: row
    required property string code
    required property string channelName
    required property int channelType
    required property string deadlineValue
    required property string remaining
    required property string inviterId
    required property string used
    property bool enabled: true
    // Replaces the record's channel name and hides the channel icon (a group chat's page).
    property string givenChannelName: ""
    signal share()
    signal copy()
    signal revoke()
    readonly property var colors: Theme.tokens.colors

    objectName: "inviteCodeItem_" + code
    height: column.implicitHeight + 32
    radius: 8
    color: colors.fill04
    opacity: enabled ? 1 : 0.5

    function entries() {
        return [ { key: "share", label: Tr.invitationShareLink, onTap: () => row.share() },
                 { key: "copy", label: Tr.invitationCopyLink, onTap: () => row.copy() },
                 { key: "revoke", label: Tr.invitationRevoke, dangerous: true, onTap: () => row.revoke() } ]
    }

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
        Item {
            width: parent.width
            height: 24
            Text {
                objectName: "inviteCode"
                anchors.verticalCenter: parent.verticalCenter
                text: row.code
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: row.colors.text01
            }
            AppContextMenu {
                id: menu
                objectName: "inviteCodeMenu"
                anchors.right: parent.right
                width: 24
                height: 24
                direction: 4
                menuWidth: 170
                items: row.entries()
                Item {
                    objectName: "inviteCodeMenuButton"
                    width: 24
                    height: 24
                    Text { anchors.centerIn: parent; text: "\u22EF"; font.pixelSize: 20; font.weight: Font.Bold; color: row.colors.text02 }
                    TapHandler { enabled: row.enabled; onTapped: menu.toggle() }
                }
            }
        }
        Row {
            spacing: 6
            KvlIcon {
                visible: row.givenChannelName === ""
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Identity.channelGlyph(row.channelType, false, false)
                size: 24
                color: row.colors.text02
            }
            Text {
                objectName: "inviteChannel"
                anchors.verticalCenter: parent.verticalCenter
                width: column.width - 30
                elide: Text.ElideRight
                text: row.givenChannelName !== "" ? row.givenChannelName : row.channelName
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: row.colors.text01
            }
        }
        Row {
            Text { text: Tr.invitationDeadline(""); font.family: Theme.controls.fontFamily; font.pixelSize: 13; color: row.colors.text02 }
            Text {
                objectName: "inviteDeadline"
                text: row.deadlineValue
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: row.colors.primary01
            }
        }
        Row {
            Text { text: Tr.invitationRemainingValid(""); font.family: Theme.controls.fontFamily; font.pixelSize: 13; color: row.colors.text02 }
            Text {
                objectName: "inviteRemaining"
                text: row.remaining
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: row.colors.primary01
            }
        }
        Item {
            width: parent.width
            height: 32
            Row {
                spacing: 8
                RealtimeAvatar { userId: row.inviterId; size: 32; showUserInfoOnTap: false }
                RealtimeNickname {
                    anchors.verticalCenter: parent.verticalCenter
                    userId: row.inviterId
                    showUserInfoOnTap: false
                }
            }
            Text {
                objectName: "inviteUsed"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.invitationInvited(row.used)
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: row.colors.text03
            }
        }
    }
    // No input reaches the row during a pause.
    MouseArea {
        anchors.fill: parent
        visible: !row.enabled
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }
}
