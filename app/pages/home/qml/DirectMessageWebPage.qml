// The right pane of a conversation on the desktop: a one-to-one or encrypted chat, a group chat with the group
// rules (its banned view, closing when left) around the same pane, or, for the three notice channels, their
// notification centre. Keyed by the channel: another conversation builds it again.
import QtQuick
import Korvella.Components
import Korvella.Chat.Group
import Korvella.DirectMessagePage
import Korvella.Notification

Item {
    id: root
    objectName: "directMessageWebPage"
    property string channelId
    GroupChatFacts { id: groupFacts; channelId: root.channelId }
    NoticeChannel { id: noticeFacts; channelId: root.channelId }
    Loader {
        id: pane
        objectName: "dmChatLoader"
        anchors.fill: parent
        // Only once both facts speak of this channel: a pane picked from a stale answer would be made and
        // thrown away, and a conversation pane made for a notice channel marks its notices read.
        active: root.channelId !== "" && noticeFacts.channelId === root.channelId
                && groupFacts.channelId === root.channelId
        sourceComponent: noticeFacts.isNotice ? noticePane : groupFacts.isGroup ? groupChatPane : directMessagePane
    }
    Component {
        id: noticePane
        NotificationMessagePage { channelId: noticeFacts.channelId; channelType: noticeFacts.channelType; mobile: DialogHost.mobileBrowser }
    }
    Component { id: directMessagePane; DirectMessagePane { desktop: true; channelId: root.channelId } }
    Component { id: groupChatPane; GroupChatMessagePage { desktop: true; channelId: root.channelId } }
}
