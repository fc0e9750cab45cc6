// An invitation's card: to a community or one of its channels, to a group chat, a friend request, or why the link
// no longer works. Its one button runs the link as if it had been opened; search cards add who sent it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

LinkCardFrame {
    id: root
    readonly property string variant: card.variant || "invalid"
    tappable: false
    button: action

    component Line: Text {
        width: parent.width
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.controls.fontFamily; font.pixelSize: 14
        color: Theme.tokens.colors.text01
    }

    Line {
        objectName: "inviteCardHeading"
        text: root.card.heading || ""
        font.pixelSize: 12
        color: Theme.tokens.colors.text03
    }
    // Only the variant's own body is made.
    Loader {
        width: parent.width
        sourceComponent: root.variant === "community" ? communityBody : root.variant === "group" ? groupBody
                       : root.variant === "friend" ? friendBody : invalidBody
    }
    // Why the link cannot be used.
    Component {
        id: invalidBody
        Row {
            spacing: 8
            Rectangle {
                width: 40; height: 40; radius: 20
                color: Theme.tokens.colors.fill01
                KvlIcon { anchors.centerIn: parent; codePoint: 0xF167; size: 20; color: Theme.tokens.colors.icon03 }
            }
            Column {
                width: parent.width - 48
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Line {
                    text: Tr.linkPreviewInvitationIsInvalid
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.redPrimary
                }
                Line {
                    objectName: "inviteCardError"
                    text: root.card.error || ""
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: Theme.tokens.colors.text03
                }
            }
        }
    }
    // A community or one of its channels: placed by hand, one item instead of two rows and a column.
    Component {
        id: communityBody
        Item {
            id: body
            readonly property real textX: 48
            readonly property real titleHeight: Math.max(title.height, official.visible ? official.height : 0)
            readonly property real textHeight: titleHeight + (channel.active ? 2 + channel.height : 0)
            // Centred as anchors centre: on the half of the height rounded to a whole pixel.
            readonly property real textY: height / 2 - Math.round(textHeight / 2)
            implicitHeight: Math.max(40, textHeight)
            CommunityIcon { icon: root.card.image || ""; name: root.card.title || ""; size: 40; radius: 8 }
            Line {
                id: title
                objectName: "serviceCardTitle"
                x: body.textX
                y: body.textY
                width: Math.min(implicitWidth, body.width - body.textX - (official.visible ? 20 : 0))
                text: root.card.title || ""
                font.weight: Font.DemiBold
            }
            KvlIcon {
                id: official
                objectName: "inviteCardOfficial"
                visible: root.card.official === true
                x: title.x + title.width + 4
                y: body.textY + body.titleHeight / 2 - Math.round(height / 2)
                codePoint: 0xF1ED
                size: 16
                color: Theme.tokens.colors.primary02
            }
            // The channel's glyph and name, made only for an invitation that shows its channel.
            Loader {
                id: channel
                active: root.card.channelRow === true
                visible: active
                x: body.textX
                y: body.textY + body.titleHeight + 2
                width: body.width - body.textX
                sourceComponent: Row {
                    objectName: "inviteCardChannel"
                    spacing: 4
                    ChannelIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        channelId: root.card.channelId || ""
                        type: root.card.channelType || 0
                        size: 14
                        color: Theme.tokens.colors.icon03
                    }
                    Line {
                        width: parent.width - 18
                        text: root.card.description || ""
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                }
            }
        }
    }
    // A group chat.
    Component {
        id: groupBody
        Row {
            spacing: 8
            Rectangle {
                width: 40; height: 40; radius: 20
                color: Theme.tokens.colors.primary03
                KvlIcon { anchors.centerIn: parent; codePoint: 0xF1CB; size: 20; color: "white" }
            }
            Line {
                objectName: "serviceCardTitle"
                width: parent.width - 48
                anchors.verticalCenter: parent.verticalCenter
                text: root.card.title || ""
                font.weight: Font.DemiBold
            }
        }
    }
    // A friend request: the inviter's picture, live name and user name.
    Component {
        id: friendBody
        Row {
            spacing: 8
            Avatar { url: root.card.inviterAvatar || ""; size: 40 }
            Column {
                width: parent.width - 48
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                RealtimeNickname {
                    userId: root.card.inviterId || ""
                    userName: root.card.inviter || ""
                    showUserInfoOnTap: false
                    colorByRole: false
                    font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: 14, weight: Font.DemiBold })
                }
                Line {
                    text: root.card.username || ""
                    font.pixelSize: 12
                    color: Theme.tokens.colors.text03
                }
            }
        }
    }
    AppFilledButton {
        id: action
        objectName: "linkCardButton"
        visible: root.variant !== "invalid" && (root.card.button || "") !== ""
        width: parent.width
        label: root.card.button || ""
        enabled: root.card.buttonEnabled !== false
        loading: root.busy
        pressHandler: () => root.tapped()
    }
    // In search results: who sent the invitation (the message's author where the card does not name the inviter).
    Loader {
        readonly property string userId: root.variant === "community" || root.variant === "group"
                                         ? root.card.inviterId || "" : root.authorId
        active: root.search && userId !== ""
        sourceComponent: LinkUserRow { userId: parent.userId }
    }
}
