// The home window's centre pane: the list that belongs to the rail's selection (a community's channels, the
// conversations or the explore entry), above the user bar.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home
import Korvella.Home.Components
import Korvella.Chat.List
import Korvella.Home.Search

Item {
    id: centerRoot
    objectName: "homeCenterWindow"
    property QtObject home
    property QtObject visitor
    property string shownCommunityId: ""
    readonly property alias channelPane: channelPane
    readonly property bool community: centre.community
    signal screenRequested(string what, string communityId, string channelId)
    anchors.fill: parent

    Rectangle {
        id: centre
        objectName: "channelListSlot"
        anchors.fill: parent
        color: Theme.tokens.colors.background02
        readonly property bool community: centerRoot.shownCommunityId !== "" && centerRoot.shownCommunityId !== "dm"
                                          && centerRoot.shownCommunityId !== "explore"
        ChannelListPane {
            id: channelPane
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: callBar.top }
            visible: centre.community
            communityId: centre.community ? centerRoot.shownCommunityId : ""
            visitor: centerRoot.visitor.active
            onScreenRequested: (what, channelId) => centerRoot.home.openChannelScreen(what, communityId, channelId)
            onInviteSheetRequested: (channelId) => centerRoot.home.openChannelScreen("invite", communityId, channelId)
        }
        CallBar {
            id: callBar
            anchors { left: parent.left; right: parent.right; bottom: userBar.top }
            visitor: centerRoot.visitor.active
        }
        UserBar {
            id: userBar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            home: centerRoot.home
            visitor: centerRoot.visitor.active
        }
        Loader {
            id: dmPane
            objectName: "dmPaneLoader"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: callBar.top }
            active: centerRoot.home.selectedId === "dm" && !centerRoot.home.reopeningLastChannel
            // By URL, so that a home on a community does not load the conversation list.
            source: "ConversationsPane.qml"
        }
        Loader {
            objectName: "exploreTabLoader"
            active: !centerRoot.visitor.active && centerRoot.home.selectedId === "explore"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: callBar.top }
            // By URL, so that a home that never explores does not load the explore header.
            source: "ExploreTab.qml"
        }
        Text {
            visible: !centre.community && !dmPane.active && centerRoot.home.selectedId !== "explore"
            anchors.centerIn: parent
            width: parent.width - 32
            text: Tr.homeChannelListPending
            color: Theme.tokens.colors.text03
            font.pixelSize: 13
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
