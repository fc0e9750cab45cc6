// The channel chat pane on the desktop: the channel's header with its buttons over the message list, and under it
// the composer, the mute notice or the join bar; a channel of its own type (circle, event, forum, voice) takes the
// whole pane, and a banned community's channel shows the banned view. Laid over the window's right pane, whose
// conversation and explore pages share its connection bar.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Home
import Korvella.Home.Components
import Korvella.Im
import Korvella.Im.Input
import Korvella.Chat.List
import Korvella.Router
import Korvella.WebPc.Components

Item {
    id: root
    objectName: "homeChatWebWindow"
    // The channel shown ("" for none) and its community.
    property string channelId
    property string communityId
    property string channelName
    // The community's channel pane: its controller knows the channels and the banned view.
    property QtObject pane: null
    property QtObject visitor: null
    // The view for the channel's type, and whether it is the chat or a built view of its own.
    property var channelView: ({})
    property bool chatView: true
    property bool communityBanned: false
    property bool memberListShown: false
    signal toggleMemberList()

    // Over the chat: "Connecting..." while the event socket is down, the network error while offline.
    Rectangle {
        anchors.fill: connectionBar
        z: 1
        color: Theme.tokens.colors.background02
    }
    ChannelTitleBar {
        id: titleBar
        // Over the list: a row the renderer draws past the list's edge stays under the header.
        z: 2
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: implicitHeight
        // It hides itself without a channel: a banned community's channel has none to show.
        channelId: root.communityBanned ? "" : root.channelId
        communityId: root.communityId
        member: !root.visitor.active
        memberListShown: root.memberListShown
        onToggleMemberList: root.toggleMemberList()
    }
    ConnectivityBar {
        id: connectionBar
        objectName: "chatConnectionBar"
        anchors.top: titleBar.bottom
        z: 2
        connectivity: SocketConnectivity {}
    }
    Loader {
        id: listLoader
        objectName: "chatListLoader"
        anchors { left: parent.left; right: parent.right; top: connectionBar.bottom; bottom: composerSlot.top }
        active: root.channelId !== "" && root.chatView && !root.communityBanned
        sourceComponent: MessageList {
            communityId: root.communityId
            channelId: root.channelId
            // The home scaffold's right pane, under the whole chat.
            rowBackdrop: Theme.tokens.colors.background05
        }
    }
    // A built channel view takes the whole pane (its own header instead of the title bar), keyed by the channel.
    readonly property bool builtChannelView: !chatView && String(channelView.screen || "") !== ""
    Loader {
        objectName: "channelViewLoader"
        anchors.fill: parent
        z: 2
        active: root.channelId !== "" && root.builtChannelView && !root.communityBanned
        // Keyed by the view as well as the channel: on a switch between two channels with views of their own
        // the choice can pass through the new channel with the old type, and the new type must still reload it.
        readonly property string key: root.channelView.key + "\n" + root.channelView.screen
        onKeyChanged: if (active) setSource(root.channelView.screen, { channelId: root.channelView.key })
        onActiveChanged: if (active) setSource(root.channelView.screen, { channelId: root.channelView.key })
                         else setSource("")
        Component.onCompleted: if (active) setSource(root.channelView.screen, { channelId: root.channelView.key })
    }
    // A channel view that is not built yet names itself; keyed by the channel, so another channel rebuilds it.
    Loader {
        objectName: "channelViewPlaceholder"
        anchors { left: parent.left; right: parent.right; top: connectionBar.bottom; bottom: parent.bottom }
        active: root.channelId !== "" && !root.chatView && !root.builtChannelView
                && !root.communityBanned
        // By URL, so that a pane of built channel views does not load the placeholder.
        source: "qrc:/qt-project.org/imports/Korvella/Router/qml/PlaceholderPage.qml"
        onLoaded: {
            item.routeName = Qt.binding(() => root.channelView.view)
            item.fullPath = Qt.binding(() => "/channels/" + root.communityId + "/" + root.channelView.key)
            item.parameters = Qt.binding(() => "communityId: " + root.communityId + "\nchannelId: " + root.channelView.key)
        }
    }
    Loader {
        objectName: "chatPaneBannedLoader"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: composerSlot.top }
        active: root.communityBanned
        sourceComponent: Item {
            // By URL, so that a community the user is not banned from does not load the view.
            Loader {
                anchors.centerIn: parent
                width: Math.min(375, parent.width)
                height: parent.height
                Component.onCompleted: setSource("qrc:/qt-project.org/imports/Korvella/Home/Components/CommunityBannedView.qml",
                                                 { objectName: "chatPaneBannedView", pane: root.pane.controller })
                onLoaded: item.appealRequested.connect(() => root.pane.screenRequested("appeal", ""))
            }
        }
    }
    // Under the list: the composer, the mute notice or the join bar, and the notice of who may not send.
    ChatPaneBottom {
        id: composerSlot
        objectName: "composerSlot"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        // Nothing to write into or join while no channel is open; a visitor of a banned community keeps the join bar.
        visible: root.channelId !== "" && root.chatView && (!root.communityBanned || root.visitor.active)
        height: visible ? implicitHeight : 0
        communityId: root.channelId !== "" ? root.communityId : ""
        visitor: root.visitor
        channelId: root.channelId
        channelName: root.channelName
    }
}
