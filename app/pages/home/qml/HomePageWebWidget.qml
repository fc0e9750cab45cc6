// The desktop home window: the community rail, the centre pane and the right pane in their frame, with the
// tips strip above the centre and right panes, the side panel at the right edge and the file drop over all.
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
import Korvella.Notification
import Korvella.UserInfo
import Korvella.Router
import Korvella.WebPc.Components
import Korvella.Activity
import Korvella.Quest
import Korvella.Pages.RichText

Item {
    id: web
    objectName: "homePageWebWidget"
    required property QtObject home
    required property QtObject visitor
    // The member list beside a channel's chat, opened from the channel's header; hidden at first.
    property bool memberListShown: false
    // The community shown beside the rail: the previewed one while a preview runs.
    readonly property string shownCommunityId: visitor.active ? visitor.communityId : home.selectedId
    // The chat of the selection: its channel or conversation.
    readonly property Item chat: chatPane
    // The phone's home draws the shell's route pages over its tabs instead of in the right pane.
    property bool routePagesAbove: false

    LandscapeHomeScaffold {
        id: scaffold
        anchors.fill: parent
        tipsView: TopTipsWindow { width: parent ? parent.width : 0 }
        leftView: HomeLeftWindow { home: web.home; visitor: web.visitor }
        centreView: HomeCenterWindow {
            id: centerWindow
            home: web.home
            visitor: web.visitor
            shownCommunityId: web.shownCommunityId
        }
        rightView: Item {
            id: rightPane
            objectName: "homeRightPane"
            anchors.fill: parent
            // Beside a community channel's chat: its members, or who is in its call. By URL, when the list is first
            // opened: a home that keeps it closed does not load the list's types.
            Loader {
                id: memberPane
                objectName: "memberPaneLoader"
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: active ? 240 : 0
                active: centerWindow.community && !web.visitor.active && chatPane.channelId !== "" && web.memberListShown
                        && !chatPane.communityBanned
                Component.onCompleted: setSource(
                    "qrc:/qt-project.org/imports/Korvella/Home/MemberList/HomeMemberListWindow.qml",
                    { communityId: Qt.binding(() => web.shownCommunityId),
                      channelId: Qt.binding(() => chatPane.channelId) })
            }

            // The topmost page of the home shell's routes. The chat panes below draw the channel, conversation and
            // explore routes; any other route shows its own screen here, or the placeholder until it is built.
            HomeRightPaneRoute {
                id: rightRoute
                selectedCommunityId: web.home.selectedId
                selectedChannelId: web.home.selectedDmId
            }
            Loader {
                id: routePage
                objectName: "rightPaneRoutePage"
                anchors.fill: parent
                z: 5
                active: rightRoute.routePage && !web.visitor.active && !web.routePagesAbove
                        && !web.home.reopeningLastChannel
                sourceComponent: rightRoute.screen.toString() !== "" ? builtRoutePage : placeholderRoutePage
            }
            Component {
                id: builtRoutePage
                Loader { source: rightRoute.screen }
            }
            // By URL, so that a home whose routes all have screens does not load the placeholder.
            Component {
                id: placeholderRoutePage
                Loader {
                    source: "qrc:/qt-project.org/imports/Korvella/Router/qml/PlaceholderPage.qml"
                    onLoaded: {
                        item.routeName = Qt.binding(() => rightRoute.routeName)
                        item.fullPath = Qt.binding(() => rightRoute.fullPath)
                        item.parameters = Qt.binding(() => rightRoute.parameters)
                    }
                }
            }

            // Ctrl+V with copied files or a picture, in the channel's chat or the conversation; not while the
            // bottom panel is up, which it learns from the panel's notifications.
            BottomPanelToggleNotification.onToggled: (show) => paste.bottomPanelOpen = show
            PasteFiles {
                id: paste
                pane: chatPane
                channelId: chatPane.channelId !== "" ? chatPane.channelId : chatPane.dmChannelId
            }

            // The composer's bottom panel rises over the whole chat.
            BottomPanelWidget {
                id: chatPane
                objectName: "chatPane"
                anchors { left: parent.left; right: memberPane.left; top: parent.top; bottom: parent.bottom }
                // The rich-text composer of the channel or conversation shown, new or editing `payload.messageId`.
                panel: Component {
                    RichTextComposerPanel {
                        id: composerFrame
                        // The editor page by URL, when the panel first rises: the home does not load its types
                        // (the pickers and sheets of its tool bar) for a panel it may never show.
                        Loader {
                            id: richTextPage
                            anchors { fill: parent; topMargin: 40; leftMargin: 1; rightMargin: 1; bottomMargin: 1 }
                            readonly property string channelId: chatPane.channelId !== "" ? chatPane.channelId
                                                                                          : chatPane.dmChannelId
                            readonly property string communityId: chatPane.channelId !== "" ? web.shownCommunityId : ""
                            Component.onCompleted: setSource(
                                "qrc:/qt-project.org/imports/Korvella/Pages/RichText/RichTextInputPage.qml",
                                { channelId: channelId, communityId: communityId, messageId: composerFrame.messageId })
                            onLoaded: {
                                item.channelId = Qt.binding(() => richTextPage.channelId)
                                item.communityId = Qt.binding(() => richTextPage.communityId)
                                item.messageId = Qt.binding(() => composerFrame.messageId)
                            }
                        }
                    }
                }
                visible: !routePage.active
                readonly property string channelId: web.visitor.active ? web.visitor.channelId
                                                    : centerWindow.community ? centerWindow.channelPane.controller.channelId : ""
                readonly property string channelName: channelId !== "" ? centerWindow.channelPane.controller.channelName(channelId) : ""
                // The view for the channel's type (circle, event, forum and voice channels have their own); -1: a
                // channel the store does not hold, which gets the chat. The pane's revision re-asks on every data change.
                readonly property int channelType: channelId !== "" && centerWindow.channelPane.revision >= 0
                                                   ? centerWindow.channelPane.controller.channelType(channelId) : -1
                readonly property var channelView: HomeChannelViews.choose(channelId, channelType)
                readonly property bool chatView: channelView.view === "HomeChatWebWindow"
                // A banned community's channel shows the banned view in its place: nothing there can be read or sent.
                readonly property bool communityBanned: channelId !== "" && centerWindow.community
                                                        && centerWindow.channelPane.controller.view === "banned"
                // A conversation chosen in the conversation list while the rail's "dm" item is selected.
                readonly property string dmChannelId: web.home.selectedId === "dm" && web.home.selectedDmId !== "" && web.home.selectedDmId !== "fl"
                                                      ? web.home.selectedDmId : ""
                // Loaded by URL at the first conversation chosen, so that a home showing a community's channel does
                // not load the conversation page; kept once built, as it keys its pane by the channel itself.
                Loader {
                    objectName: "directMessageWebPageLoader"
                    property bool built: false
                    anchors.fill: parent
                    active: built || chatPane.dmChannelId !== ""
                    Component.onCompleted: setSource(Qt.resolvedUrl("DirectMessageWebPage.qml"),
                                                     { channelId: chatPane.dmChannelId })
                    onLoaded: {
                        built = true
                        item.channelId = Qt.binding(() => chatPane.dmChannelId)
                    }
                }
                Text {
                    objectName: "chatPaneTitle"
                    readonly property string channelName: centerWindow.channelPane.controller.channelId !== ""
                                                          ? centerWindow.channelPane.controller.channelName(centerWindow.channelPane.controller.channelId) : ""
                    visible: chatPane.channelId === "" && chatPane.dmChannelId === ""
                    anchors.centerIn: parent
                    text: web.home.selectedId === "dm" ? Tr.homeDmPending : channelName !== "" ? "# " + channelName : Tr.homeChatPending
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 14
                }
                // While exploring: the explore page, or the results of the keyword searched.
                Loader {
                    id: exploreLoader
                    objectName: "exploreLoader"
                    anchors.fill: parent
                    z: 3
                    active: !web.visitor.active && web.home.selectedId === "explore"
                    // By URL, so that a home that never explores does not load the explore pages.
                    source: "qrc:/qt-project.org/imports/Korvella/Home/Search/"
                            + (web.home.exploreKeyword === "" ? "DesktopCommunityExplorePage.qml" : "CommunityExplorePage.qml")
                }
                HomeChatWebWindow {
                    anchors.fill: parent
                    // Over the conversation: they share the connection bar at the top.
                    z: 2
                    channelId: chatPane.channelId
                    communityId: web.shownCommunityId
                    channelName: chatPane.channelName
                    pane: centerWindow.channelPane
                    visitor: web.visitor
                    channelView: chatPane.channelView
                    chatView: chatPane.chatView
                    communityBanned: chatPane.communityBanned
                    memberListShown: web.memberListShown
                    onToggleMemberList: web.memberListShown = !web.memberListShown
                }
            }
        }
    }

    // Files dragged from the desktop over the window go to the open chat.
    DropFiles {
        anchors.fill: parent
        z: 10
        channelId: chatPane.channelId !== "" ? chatPane.channelId : chatPane.dmChannelId
    }
}
