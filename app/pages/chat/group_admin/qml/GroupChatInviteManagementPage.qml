// A group's invitation codes, one row each with its deadline, uses left, inviter and use count and the menu of
// "Share Link", "Copy Link" and "Revoke the invitation"; with none, the way to invite friends.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupAdmin
import Korvella.InvitationPage

Rectangle {
    id: page
    objectName: "groupChatInviteManagementPage"
    property string channelId
    property bool inDialog: false
    readonly property alias invites: invites
    readonly property var colors: Theme.tokens.colors
    implicitWidth: 480
    implicitHeight: 560
    color: colors.background01

    GroupChatSettings {
        id: group
        channelId: page.channelId
    }
    GroupInviteCodes {
        id: invites
        channelId: page.channelId
    }

    Text {
        id: title
        visible: invites.present
        x: 16
        y: 16
        text: Tr.groupInviteManageTitle
        font.family: Theme.controls.fontFamily
        font.pixelSize: 18
        font.weight: 600
        color: page.colors.text01
    }
    LoadingIndicator {
        visible: invites.present && invites.firstLoadPending
        anchors.centerIn: parent
        size: 32
    }
    EmptyView {
        objectName: "groupInviteEmpty"
        visible: invites.present && !invites.firstLoadPending && invites.count === 0
        anchors.centerIn: parent
        width: parent.width - 60
        size: "large"
        illustration: "EmptyGray"
        text: Tr.groupInviteNone
        buttonLabel: Tr.groupInviteManageInvite
        buttonAction: () => invites.invite()
    }
    ListView {
        id: list
        objectName: "groupInviteRows"
        visible: invites.present && invites.count > 0
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom
                  leftMargin: 16; rightMargin: 16; topMargin: 16 }
        spacing: 12
        clip: true
        model: invites
        onAtYEndChanged: if (atYEnd && invites.count > 0) invites.loadMore()
        // The invitation code row of the community pages, named after the group.
        delegate: InviteCodeItem {
            width: list.width
            givenChannelName: group.groupName
            onShare: invites.share(code)
            onCopy: invites.copy(code)
            onRevoke: invites.revoke(code)
        }
    }
}
