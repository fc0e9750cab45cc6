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
    }
    // Each pane is made by URL with its bindings, so that a home showing a community's channel does not load the
    // conversation screens.
    readonly property int form: noticeFacts.isNotice ? 0 : groupFacts.isGroup ? 1 : 2
    onFormChanged: showForm()
    Component.onCompleted: showForm()
    function showForm() {
        const module = "qrc:/qt-project.org/imports/Korvella/"
        if (form === 0)
            pane.setSource(module + "Notification/NotificationMessagePage.qml",
                           { channelId: Qt.binding(() => noticeFacts.channelId),
                             channelType: Qt.binding(() => noticeFacts.channelType),
                             mobile: Qt.binding(() => DialogHost.mobileBrowser) })
        else
            pane.setSource(module + (form === 1 ? "Chat/Group/GroupChatMessagePage.qml"
                                                : "DirectMessagePage/DirectMessagePane.qml"),
                           { desktop: true, channelId: Qt.binding(() => root.channelId) })
    }
}
