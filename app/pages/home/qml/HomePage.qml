// The signed-in home screen on the desktop: the community rail, the channel list slot and the chat pane.
import QtQuick
import QtQuick.Shapes
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home
import Korvella.Home.Components
import Korvella.Im
import Korvella.Im.Input
import Korvella.Chat.List
import Korvella.Chat.Group
import Korvella.DirectMessagePage
import Korvella.Home.MemberList
import Korvella.Home.Search
import Korvella.UserInfo
import Korvella.Router

Rectangle {
    id: page
    objectName: "homePage"
    color: Theme.tokens.colors.background01

    HomeController { id: home }
    VisitorController { id: visitorState }
    readonly property QtObject homeController: home
    // The member list beside a channel's chat, opened from the channel's header; hidden at first.
    property bool memberListShown: false
    // The community shown beside the rail: the previewed one while a preview runs.
    readonly property string shownCommunityId: visitorState.active ? visitorState.communityId : home.selectedId

    Rectangle {
        id: rail
        objectName: "communityRail"
        width: 72
        height: parent.height
        color: Theme.tokens.colors.background03

        Column {
            id: railTop
            width: parent.width
            topPadding: 12
            RailButton {
                id: dmItem
                objectName: "railItem_dm"
                tooltip: Tr.homeRailDirectMessages
                selected: home.selectedId === "dm"
                badgeShown: home.dmBadgeShown
                badgeNumber: home.dmBadgeNumber
                onTapped: home.open("dm")
                Rectangle {
                    anchors.fill: parent
                    radius: dmItem.selected ? 16 : 24
                    color: Theme.tokens.colors.primary02
                    // A speech bubble: the conversations.
                    Shape {
                        anchors.centerIn: parent
                        width: 24; height: 24
                        layer.enabled: true
                        layer.samples: 4
                        ShapePath {
                            strokeWidth: 0
                            fillColor: "white"
                            PathSvg {
                                path: "M4 3H20A3 3 0 0 1 23 6V15A3 3 0 0 1 20 18H11L6 22V18H4A3 3 0 0 1 1 15V6A3 3 0 0 1 4 3Z"
                            }
                        }
                    }
                }
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32; height: 2; radius: 1
                color: Theme.tokens.colors.border01
            }
        }

        ListView {
            id: list
            objectName: "railList"
            anchors { top: railTop.bottom; topMargin: 6; bottom: railBottom.top; left: parent.left; right: parent.right }
            clip: true
            model: home.communities
            // While a row is dragged every row is kept, so that the dragged one survives being scrolled away.
            cacheBuffer: railAutoScroll.row ? Math.max(320, contentHeight) : 320
            Timer {
                id: railAutoScroll
                objectName: "railAutoScroll"
                interval: 16
                repeat: true
                property Item row: null
                property real pointerY: 0
                onTriggered: {
                    const offset = list.contentY - list.originY
                    const to = home.autoScrollOffset(pointerY, list.height, offset,
                                                     Math.max(0, list.contentHeight - list.height))
                    if (to === offset) return
                    list.contentY = list.originY + to
                    if (row) row.follow()
                }
            }
            // A jump to a community from anywhere brings its row into view.
            Connections {
                target: home
                function onJumped(communityId) {
                    const to = home.jumpOffset(communityId, list.contentY - list.originY, list.height,
                                               Math.max(0, list.contentHeight - list.height))
                    if (to >= 0) list.contentY = list.originY + to
                }
            }
            delegate: RailButton {
                id: row
                required property int index
                required property string communityId
                required property string name
                required property string icon
                required property bool current
                required property bool banned
                required property bool unreadShown
                required property int unreadNumber
                required property bool callRunning
                objectName: "railItem_" + communityId
                height: 58
                selected: current
                tooltip: name
                badgeShown: unreadShown
                badgeNumber: unreadNumber
                inCall: callRunning
                onTapped: home.open(communityId)
                // Dragged at once; the drop stores the new order. Near the rail's edges the rail scrolls under
                // the row, which stays under the pointer.
                property real dragShift: 0
                property real dragStartY: 0
                // Scene positions: the handler's own translation drifts once the rail scrolls under the row.
                property real pressSceneY: 0
                property real pointerSceneY: 0
                z: reorder.active ? 10 : 0
                transform: Translate { y: row.dragShift }
                function follow() { row.dragShift = row.pointerSceneY - row.pressSceneY + list.contentY - row.dragStartY }
                Component.onDestruction: if (railAutoScroll.row === row) railAutoScroll.stop()
                DragHandler {
                    id: reorder
                    objectName: "railDrag"
                    target: null
                    xAxis.enabled: false
                    onCentroidChanged: {
                        if (!active) return
                        row.pointerSceneY = centroid.scenePosition.y
                        railAutoScroll.pointerY = list.mapFromItem(null, centroid.scenePosition).y
                        row.follow()
                    }
                    onActiveChanged: {
                        if (active) {
                            row.dragStartY = list.contentY
                            row.pressSceneY = centroid.scenePressPosition.y
                            row.pointerSceneY = centroid.scenePosition.y
                            railAutoScroll.pointerY = list.mapFromItem(null, centroid.scenePosition).y
                            railAutoScroll.row = row
                            railAutoScroll.start()
                            return
                        }
                        railAutoScroll.stop()
                        railAutoScroll.row = null
                        const to = Math.max(0, Math.min(list.count - 1, Math.round((row.y + row.dragShift) / row.height)))
                        row.dragShift = 0
                        home.moveCommunity(row.index, to)
                    }
                }
                CommunityIcon {
                    objectName: "railIcon"
                    name: row.name
                    icon: row.icon
                    size: 48
                    radius: row.selected ? 16 : 24
                    // The letters would show through the ban glyph.
                    opacity: row.banned ? 0.3 : 1
                }
                // A banned community: dimmed under the ban glyph.
                Rectangle {
                    objectName: "railBannedCover"
                    visible: row.banned
                    anchors.fill: parent
                    radius: row.selected ? 16 : 24
                    color: Qt.rgba(0, 0, 0, 0.6)
                    KvlIcon {
                        anchors.centerIn: parent
                        codePoint: 0xF135
                        size: 22
                        color: "white"
                    }
                }
            }
        }

        // "NEW" at either edge while a community with unread mentions is scrolled out of view there.
        readonly property var edgeTargets: {
            home.mentionRevision
            return home.edgeTargets(list.contentY - list.originY, list.height)
        }
        function scrollToMention(row, up) {
            railScroll.to = list.originY + home.edgeOffset(row, up, list.height,
                                                           Math.max(0, list.contentHeight - list.height))
            railScroll.restart()
        }
        NumberAnimation {
            id: railScroll
            target: list
            property: "contentY"
            duration: 300
            easing.type: Easing.OutCubic
        }
        UnreadEdgeIndicator {
            objectName: "railNewAbove"
            visible: rail.edgeTargets.above >= 0
            showMentionLabel: false
            anchors { horizontalCenter: parent.horizontalCenter; top: list.top; topMargin: 2 }
            z: 20
            pressHandler: () => rail.scrollToMention(rail.edgeTargets.above, true)
        }
        UnreadEdgeIndicator {
            objectName: "railNewBelow"
            visible: rail.edgeTargets.below >= 0
            showMentionLabel: false
            anchors { horizontalCenter: parent.horizontalCenter; bottom: list.bottom; bottomMargin: 2 }
            z: 20
            pressHandler: () => rail.scrollToMention(rail.edgeTargets.below, false)
        }

        Column {
            id: railBottom
            anchors.bottom: parent.bottom
            width: parent.width
            bottomPadding: 12
            RailButton {
                objectName: "railCreate"
                tooltip: Tr.homeRailCreateCommunity
                onTapped: home.openCommunityCreation()
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.tokens.colors.background01
                    Text {
                        anchors.centerIn: parent
                        text: "+"
                        font.pixelSize: 26
                        color: Theme.tokens.colors.primary02
                    }
                }
            }
            RailButton {
                objectName: "railExplore"
                visible: home.exploreShown
                tooltip: Tr.homeRailExploreCommunities
                selected: home.selectedId === "explore"
                onTapped: home.open("explore")
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.tokens.colors.background01
                    Rectangle {
                        anchors.centerIn: parent
                        width: 20; height: 20; radius: 10
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.tokens.colors.primary02
                        Rectangle {
                            anchors.centerIn: parent
                            width: 7; height: 7
                            rotation: 45
                            color: Theme.tokens.colors.primary02
                        }
                    }
                }
            }
            RailButton {
                objectName: "railDownload"
                tooltip: Tr.homeRailDownloadApp
                onTapped: home.openAppDownload()
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: Theme.tokens.colors.background01
                    KvlIcon {
                        anchors.centerIn: parent
                        codePoint: 62071
                        size: 24
                        color: Theme.tokens.colors.primary02
                    }
                }
            }
        }
    }

    VisitorRail {
        objectName: "visitorRail"
        visible: visitorState.active
        anchors.fill: rail
        z: 1
        visitor: visitorState
    }

    Rectangle {
        id: centre
        objectName: "channelListSlot"
        anchors { left: rail.right; top: parent.top; bottom: parent.bottom }
        width: 240
        color: Theme.tokens.colors.background02
        readonly property bool community: page.shownCommunityId !== "" && page.shownCommunityId !== "dm"
                                          && page.shownCommunityId !== "explore"
        ChannelListPane {
            id: channelPane
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: userBar.top }
            visible: centre.community
            communityId: centre.community ? page.shownCommunityId : ""
            onScreenRequested: (what, channelId) => home.openChannelScreen(what, communityId, channelId)
            onInviteSheetRequested: (channelId) => home.openChannelScreen("invite", communityId, channelId)
        }
        UserBar {
            id: userBar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            home: page.homeController
            visitor: visitorState.active
        }
        Loader {
            id: dmPane
            objectName: "dmPaneLoader"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: userBar.top }
            active: home.selectedId === "dm"
            // The conversation search bar over the list; its results open under the field while it has the keyboard.
            sourceComponent: Item {
                Item {
                    id: dmSearchBar
                    objectName: "dmSearchBar"
                    width: parent.width
                    height: 54
                    SearchPopListWidget {
                        objectName: "dmSearchBarField"
                        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 8; bottomMargin: 8 }
                    }
                }
                Rectangle {
                    id: dmSearchDivider
                    anchors { top: dmSearchBar.bottom; left: parent.left; right: parent.right }
                    height: 1
                    color: Theme.tokens.colors.border01
                }
                DmConversationPane {
                    anchors { top: dmSearchDivider.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
                }
            }
        }
        ExploreTab {
            visible: !visitorState.active && home.selectedId === "explore"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: userBar.top }
        }
        Text {
            visible: !centre.community && !dmPane.active && home.selectedId !== "explore"
            anchors.centerIn: parent
            width: parent.width - 32
            text: Tr.homeChannelListPending
            color: Theme.tokens.colors.text03
            font.pixelSize: 13
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    // Beside a community channel's chat: its members, or who is in its call.
    Loader {
        id: memberPane
        objectName: "memberPaneLoader"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: active ? 240 : 0
        active: centre.community && !visitorState.active && chatPane.channelId !== "" && page.memberListShown
                && !chatPane.communityBanned
        sourceComponent: HomeMemberListWindow {
            communityId: page.shownCommunityId
            channelId: chatPane.channelId
        }
    }

    Item {
        id: chatPane
        objectName: "chatPane"
        anchors { left: centre.right; right: memberPane.left; top: parent.top; bottom: parent.bottom }
        readonly property string channelId: visitorState.active ? visitorState.channelId
                                            : centre.community ? channelPane.controller.channelId : ""
        readonly property string channelName: channelId !== "" ? channelPane.controller.channelName(channelId) : ""
        // The view for the channel's type (circle, event, forum and voice channels have their own); -1: a
        // channel the store does not hold, which gets the chat. The pane's revision re-asks on every data change.
        readonly property int channelType: channelId !== "" && channelPane.revision >= 0
                                           ? channelPane.controller.channelType(channelId) : -1
        readonly property var channelView: HomeChannelViews.choose(channelId, channelType)
        readonly property bool chatView: channelView.view === "HomeChatWebWindow"
        // A banned community's channel shows the banned view in its place: nothing there can be read or sent.
        readonly property bool communityBanned: channelId !== "" && centre.community
                                                && channelPane.controller.view === "banned"
        // A conversation chosen in the conversation list while the rail's "dm" item is selected.
        readonly property string dmChannelId: home.selectedId === "dm" && home.selectedDmId !== "" && home.selectedDmId !== "fl"
                                              ? home.selectedDmId : ""
        // A group chat gets the group rules (its banned view, closing when left) around the same pane.
        GroupChatFacts { id: dmFacts; channelId: chatPane.dmChannelId }
        Loader {
            id: dmLoader
            objectName: "dmChatLoader"
            anchors.fill: parent
            active: chatPane.dmChannelId !== ""
            sourceComponent: dmFacts.isGroup ? groupChatPane : directMessagePane
        }
        Component { id: directMessagePane; DirectMessagePane { channelId: chatPane.dmChannelId } }
        Component { id: groupChatPane; GroupChatMessagePage { desktop: true; channelId: chatPane.dmChannelId } }
        Text {
            objectName: "chatPaneTitle"
            readonly property string channelName: channelPane.controller.channelId !== ""
                                                  ? channelPane.controller.channelName(channelPane.controller.channelId) : ""
            visible: chatPane.channelId === "" && chatPane.dmChannelId === ""
            anchors.centerIn: parent
            text: home.selectedId === "dm" ? Tr.homeDmPending : channelName !== "" ? "# " + channelName : Tr.homeChatPending
            color: Theme.tokens.colors.text03
            font.pixelSize: 14
        }
        // While exploring: the explore page, or the results of the keyword searched.
        Loader {
            id: exploreLoader
            objectName: "exploreLoader"
            anchors.fill: parent
            z: 3
            active: !visitorState.active && home.selectedId === "explore"
            sourceComponent: home.exploreKeyword === "" ? explorePage : exploreResults
        }
        Component { id: explorePage; DesktopCommunityExplorePage {} }
        Component { id: exploreResults; CommunityExplorePage {} }
        // Over the chat: "Connecting..." while the event socket is down, the network error while offline.
        Rectangle {
            anchors.fill: connectionBar
            z: 1
            color: Theme.tokens.colors.background02
        }
        ChannelTitleBar {
            id: titleBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: implicitHeight
            // It hides itself without a channel: a banned community's channel has none to show.
            channelId: chatPane.communityBanned ? "" : chatPane.channelId
            communityId: page.shownCommunityId
            member: !visitorState.active
            memberListShown: page.memberListShown
            onToggleMemberList: page.memberListShown = !page.memberListShown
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
            active: chatPane.channelId !== "" && chatPane.chatView && !chatPane.communityBanned
            sourceComponent: MessageList {
                communityId: page.shownCommunityId
                channelId: chatPane.channelId
            }
        }
        // A channel view that is not built yet names itself; keyed by the channel, so another channel rebuilds it.
        Loader {
            objectName: "channelViewPlaceholder"
            anchors { left: parent.left; right: parent.right; top: connectionBar.bottom; bottom: parent.bottom }
            active: chatPane.channelId !== "" && !chatPane.chatView && !chatPane.communityBanned
            sourceComponent: PlaceholderPage {
                routeName: chatPane.channelView.view
                fullPath: "/channels/" + page.shownCommunityId + "/" + chatPane.channelView.key
                parameters: "communityId: " + page.shownCommunityId + "\nchannelId: " + chatPane.channelView.key
            }
        }
        Loader {
            objectName: "chatPaneBannedLoader"
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: composerSlot.top }
            active: chatPane.communityBanned
            sourceComponent: Item {
                CommunityBannedView {
                    objectName: "chatPaneBannedView"
                    anchors.centerIn: parent
                    width: Math.min(375, parent.width)
                    height: parent.height
                    pane: channelPane.controller
                    onAppealRequested: channelPane.screenRequested("appeal", "")
                }
            }
        }
        // Under the list: the composer, the mute notice or the join bar, and the notice of who may not send.
        ChatPaneBottom {
            id: composerSlot
            objectName: "composerSlot"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            // Nothing to write into or join while no channel is open; a visitor of a banned community keeps the join bar.
            visible: chatPane.channelId !== "" && chatPane.chatView && (!chatPane.communityBanned || visitorState.active)
            height: visible ? implicitHeight : 0
            communityId: chatPane.channelId !== "" ? page.shownCommunityId : ""
            visitor: visitorState
            channelId: chatPane.channelId
            channelName: chatPane.channelName
        }
        // Ctrl+V with copied files or a picture, in the channel's chat or the conversation.
        PasteFiles {
            pane: chatPane
            channelId: chatPane.channelId !== "" ? chatPane.channelId : chatPane.dmChannelId
        }
    }

    // A tap on a user's picture, name or mention anywhere in the home opens the user's profile, in the community
    // and channel on screen (the conversation's channel in a direct message).
    // The card comes first; its "more" menu leads on to the full profile.
    UserProfileLauncher { id: profileLauncher }
    UserInfoSheetLauncher { id: userCard }
    LiveNickname { id: tappedUser }
    Connections {
        target: UserInfoOpener
        function onOpenRequested(userId) {
            const inCommunity = chatPane.channelId !== ""
            const community = inCommunity ? page.shownCommunityId : ""
            const channel = inCommunity ? chatPane.channelId : chatPane.dmChannelId
            tappedUser.userId = userId
            const bot = tappedUser.isBot
            userCard.moreItems = [{ label: Tr.memberMenuViewProfile, onTap: () => {
                userCard.close()
                profileLauncher.open(userId, community, channel, null, -1, bot)
            } }]
            userCard.showUserInfoSheet(userId, community, channel)
        }
    }

    // Files dragged from the desktop over the window go to the open chat.
    DropFiles {
        anchors.fill: parent
        z: 10
        channelId: chatPane.channelId !== "" ? chatPane.channelId : chatPane.dmChannelId
    }
}
