// A group's invitation codes, one card each with its channel, expiry, uses and inviter, and "Copy Link" and
// "Revoke the invitation"; with none, the way to invite friends.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupAdmin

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
        delegate: Rectangle {
            id: card
            required property string code
            required property string link
            required property string channelName
            required property string expiry
            required property string usesLeft
            required property string used
            required property string inviter
            objectName: "groupInvite_" + code
            width: list.width
            height: 132
            radius: 12
            color: page.colors.fill02
            Column {
                x: 16; y: 12
                width: parent.width - 32
                spacing: 4
                Text {
                    width: parent.width
                    text: card.link
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: 600
                    color: page.colors.text01
                }
                Text {
                    text: card.channelName + "  ·  " + card.inviter
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: page.colors.text03
                }
                Text {
                    text: card.expiry + "  ·  " + card.usesLeft + "  ·  " + card.used
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: page.colors.text04
                }
            }
            Row {
                anchors { right: parent.right; rightMargin: 16; bottom: parent.bottom; bottomMargin: 12 }
                spacing: 12
                AppTextButton {
                    objectName: "groupInviteCopy_" + card.code
                    size: ButtonStyle.ButtonSize.Small
                    label: Tr.groupInviteCopy
                    pressHandler: () => invites.copy(card.code)
                }
                AppTextButton {
                    objectName: "groupInviteRevoke_" + card.code
                    size: ButtonStyle.ButtonSize.Small
                    variant: ButtonStyle.TextVariant.Dangerous
                    label: Tr.groupInviteRevoke
                    pressHandler: () => invites.revoke(card.code)
                }
            }
        }
    }
}
