// The lines and buttons of one invitation kind: a user, a community or a group chat.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Components
import Korvella.InvitationPage

Item {
    id: card
    required property InvitationPageModel model
    property real avatarSize: 100
    property real cardTop: 50
    readonly property var colors: Theme.tokens.colors
    readonly property bool isUser: model.kind === "user"
    readonly property bool isGroup: model.kind === "group"

    // The avatar, centred on the card's top edge: only the kind's own is made.
    Loader {
        objectName: "invitationAvatar"
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.avatarSize
        height: card.avatarSize
        sourceComponent: card.isGroup ? groupIcon : card.isUser ? userAvatar : communityIcon
    }
    Component {
        id: groupIcon
        GroupChatIcon {
            size: card.avatarSize
            icon: card.model.groupIcon
            avatarMembers: card.model.groupAvatarMembers
        }
    }
    Component {
        id: communityIcon
        CommunityIcon {
            size: card.avatarSize
            radius: 24
            icon: card.model.communityIcon
            name: card.model.communityName
        }
    }
    Component {
        id: userAvatar
        Avatar {
            size: card.avatarSize
            url: card.model.inviterAvatar
        }
    }

    Column {
        x: 24
        y: card.cardTop + card.avatarSize / 2 + 14
        width: parent.width - 48
        spacing: 8

        // User: the live name, then the user name. Community: "Invite to join", then its name. A line the kind does not
    // show holds no text: a hidden text is still laid out, and the card is made in the frame that draws it.
        Text {
            objectName: "invitationHeadline"
            visible: !card.isUser
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: card.isUser ? "" : card.isGroup ? card.model.groupName : Tr.invitationInviteToJoin
            font.family: Theme.controls.fontFamily
            font.pixelSize: card.isGroup ? 18 : 14
            font.weight: card.isGroup ? Font.DemiBold : Font.Normal
            color: card.isGroup ? card.colors.text01 : card.colors.text02
        }
        // Only the user card follows the inviter's live name: any other card would look the inviter up for nothing.
        Loader {
            active: card.isUser
            visible: active
            width: parent.width
            height: active ? 24 : 0
            sourceComponent: Item {
                RealtimeNickname {
                    objectName: "invitationInviterName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    userId: card.model.inviterId
                    userName: card.model.inviterUserName
                    showUserInfoOnTap: false
                    font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 18, weight: Font.DemiBold })
                }
            }
        }
        Text {
            objectName: "invitationTitle"
            visible: !card.isGroup
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: card.isGroup ? "" : card.isUser ? card.model.inviterUserName : card.model.communityName
            font.family: Theme.controls.fontFamily
            font.pixelSize: card.isUser ? 14 : 18
            font.weight: card.isUser ? Font.Normal : Font.DemiBold
            color: card.isUser ? card.colors.text03 : card.colors.text01
        }
        Row {
            objectName: "invitationMembers"
            visible: card.model.kind === "community"
            anchors.horizontalCenter: parent.horizontalCenter
            Text {
                objectName: "invitationMemberCount"
                text: parent.visible ? card.model.memberCountText : ""
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: card.colors.primary01
            }
            Text {
                text: parent.visible ? Tr.invitationMembersPublic : ""
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: card.colors.text03
            }
        }
        Text {
            objectName: "invitationNote"
            visible: card.isUser || card.isGroup
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: card.isGroup ? 2 : 1
            text: !visible ? "" : card.isGroup ? card.model.inviterName + Tr.invitationInvitedYouGroup
                : card.model.inviterIsSelf ? Tr.invitationSelfNote : Tr.invitationFriendsNote
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: card.colors.text03
        }
    }

    Row {
        x: 24
        y: card.cardTop + 258 - 24 - 40
        width: parent.width - 48
        spacing: 16
        readonly property bool single: card.isUser && card.model.userButton === ""
        AppOutlinedButton {
            objectName: card.isUser ? "invitationClose" : "invitationThinkAgain"
            width: parent.single ? parent.width : (parent.width - 16) / 2
            height: 40
            label: card.isUser ? Tr.invitationClose : Tr.invitationThinkAgain
            pressHandler: () => card.model.close()
        }
        AppFilledButton {
            objectName: card.isUser ? "invitationMainButton" : "invitationAccept"
            visible: !parent.single
            width: (parent.width - 16) / 2
            height: 40
            label: !card.isUser ? Tr.invitationAccept
                : card.model.userButton === "sendMessage" ? Tr.invitationSendMessage
                : card.model.userButton === "requestSent" ? Tr.invitationRequestSent : Tr.invitationAddFriend
            enabled: card.model.userButton !== "requestSent"
            loading: card.model.busy
            pressHandler: () => card.isUser ? card.model.mainAction() : card.model.accept()
        }
    }
}
