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

    // The lines under the avatar, drawn by one item. A line the kind does not show holds no text.
    InvitationCardLines {
        id: lines
        x: 24
        y: card.cardTop + card.avatarSize / 2 + 14
        width: parent.width - 48
        height: implicitHeight
        kind: card.model.kind
        // User: the live name (the item below), then the user name. Community: "Invite to join", then its name.
        headline: card.isUser ? "" : card.isGroup ? card.model.groupName : Tr.invitationInviteToJoin
        title: card.isGroup ? "" : card.isUser ? card.model.inviterUserName : card.model.communityName
        memberCount: card.model.kind === "community" ? card.model.memberCountText : ""
        membersLabel: card.model.kind === "community" ? Tr.invitationMembersPublic : ""
        note: card.isGroup ? card.model.inviterName + Tr.invitationInvitedYouGroup
            : !card.isUser ? "" : card.model.inviterIsSelf ? Tr.invitationSelfNote : Tr.invitationFriendsNote
        nameSlot: card.isUser ? 24 : 0
        colors: card.colors
        fontFamily: Theme.controls.fontFamily

        // The lines by name, for what reads the card.
        QtObject { objectName: "invitationHeadline"; readonly property string text: lines.headline }
        QtObject { objectName: "invitationTitle"; readonly property string text: lines.title }
        QtObject {
            objectName: "invitationMembers"
            readonly property bool visible: lines.kind === "community"
        }
        QtObject { objectName: "invitationMemberCount"; readonly property string text: lines.memberCount }
        QtObject { objectName: "invitationNote"; readonly property string text: lines.note }
    }
    // Only the user card follows the inviter's live name: any other card would look the inviter up for nothing.
    Loader {
        active: card.isUser
        x: lines.x
        y: lines.y
        width: lines.width
        height: 24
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

    // The two buttons, each the filled or outlined look drawn by one item: the full controls were a fifth of the
    // card's cost between the answer and its first frame. No OnEnterKey encloses the card, so Enter acts on none.
    Item {
        id: actions
        x: 24
        y: card.cardTop + 258 - 24 - 40
        width: parent.width - 48
        height: 40
        readonly property bool single: card.isUser && card.model.userButton === ""
        readonly property real half: (width - 16) / 2
        KvlLightButton {
            objectName: card.isUser ? "invitationClose" : "invitationThinkAgain"
            width: actions.single ? actions.width : actions.half
            height: 40
            label: card.isUser ? Tr.invitationClose : Tr.invitationThinkAgain
            // At rest the theme's ready colour set; the rule only while the button is used.
            colors: !hovered && !visualFocus && !pressed
                    ? Theme.tokens.buttons.outlined
                    : ButtonStyle.outlined(Theme.tokens, false, hovered, visualFocus, pressed, false, false, null)
            onClicked: card.model.close()
        }
        KvlLightButton {
            id: mainButton
            objectName: card.isUser ? "invitationMainButton" : "invitationAccept"
            readonly property string shownLabel: !card.isUser ? Tr.invitationAccept
                : card.model.userButton === "sendMessage" ? Tr.invitationSendMessage
                : card.model.userButton === "requestSent" ? Tr.invitationRequestSent : Tr.invitationAddFriend
            visible: !actions.single
            x: actions.half + 16
            width: actions.half
            height: 40
            // While the join runs the spinner stands in the label's place, as on a busy button.
            label: card.model.busy ? "" : shownLabel
            enabled: card.model.userButton !== "requestSent"
            colors: enabled && !hovered && !visualFocus && !pressed
                    ? Theme.tokens.buttons.filledPrimary
                    : ButtonStyle.filled(Theme.tokens, ButtonStyle.FilledVariant.Primary, !enabled, hovered,
                                         visualFocus, pressed)
            onClicked: if (!card.model.busy) card.isUser ? card.model.mainAction() : card.model.accept()
            Loader {
                objectName: "buttonSpinner"
                anchors.centerIn: parent
                active: card.model.busy
                sourceComponent: LoadingIndicator2 {
                    size: ButtonStyle.geometry(ButtonStyle.ButtonSize.Medium, ButtonStyle.ButtonType.Adaptive).iconSize
                    color: mainButton.colors.spinner
                }
            }
        }
    }
}
