// The signed-in home screen on the desktop: the home window with its panes, and the profile card and badge dialog
// that a tap anywhere in it opens.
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
import Korvella.WebPc.Settings
import Korvella.Quest
import Korvella.Home.Profile

Rectangle {
    id: page
    objectName: "homePage"
    color: Theme.tokens.colors.background01

    HomeController { id: home }
    VisitorController { id: visitorState }
    readonly property QtObject homeController: home
    property alias memberListShown: web.memberListShown
    readonly property string shownCommunityId: web.shownCommunityId

    HomePageWebWidget {
        id: web
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: tabBar.top }
        visible: !tabs.shown || tabs.selected === 0
        home: page.homeController
        visitor: visitorState
        routePagesAbove: tabs.shown
    }

    // On a phone the home's three tabs sit above the bottom navigation: Community (the home above), Chat and Me,
    // each of the other two made when first shown.
    HomeTabs { id: tabs }
    Loader {
        id: chatTab
        anchors.fill: web
        active: tabs.shown && tabs.selected === 1
        sourceComponent: ConversationTab {}
    }
    Loader {
        id: meTab
        anchors.fill: web
        active: tabs.shown && tabs.selected === 2
        sourceComponent: MyProfileTabView {}
    }
    HomeBottomNavigationBar {
        id: tabBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: tabs.shown ? implicitHeight : 0
        visible: tabs.shown
        currentTab: tabs.selected
        onTabChanged: (tab) => tabs.select(tab)
    }
    Component.onCompleted: if (tabs.shown) Qt.callLater(tabs.restore)
    // A page of the home's routes pushed on a phone (the friend list from the Chat tab's bar) covers the tabs, as a
    // pushed page does; a phone has no pane beside a conversation, so no selection keeps it in the chat.
    Loader {
        anchors.fill: parent
        z: 10
        active: tabs.shown
        sourceComponent: Item {
            HomeRightPaneRoute { id: phoneRoute }
            Loader {
                objectName: "phoneRoutePage"
                anchors.fill: parent
                active: phoneRoute.routePage && phoneRoute.screen.toString() !== ""
                source: active ? phoneRoute.screen : ""
            }
        }
    }

    // A tap on a user's picture, name or mention anywhere in the home opens the user's profile, in the community
    // and channel on screen (the conversation's channel in a direct message).
    // The card comes first; its "more" menu leads on to the full profile.
    UserProfileLauncher { id: profileLauncher }
    UserInfoSheetLauncher { id: userCard }
    // One popover at a time, made on the tapped item and gone once it closes.
    Component {
        id: userPopover
        UserPopover {
            anchors.fill: parent
            onOpenRequested: (value) => {
                if (value)
                    return
                openState = false
                destroy()
            }
        }
    }
    // A badge earned through a link opens its dialog here.
    BadgeAcquiredDialog {}
    LiveNickname { id: tappedUser }
    Connections {
        target: UserInfoOpener
        function onOpenRequested(userId, item) {
            const inCommunity = web.chat.channelId !== ""
            const community = inCommunity ? page.shownCommunityId : ""
            const channel = inCommunity ? web.chat.channelId : web.chat.dmChannelId
            tappedUser.userId = userId
            const bot = tappedUser.isBot
            // Beside the tapped picture or name when there is one; otherwise (a mention) over the screen. A
            // phone's browser takes the card as a sheet.
            if (item && !DialogHost.mobileBrowser) {
                if (!UserInfoRules.prepareOpen(userId, community, channel))
                    return
                const popover = userPopover.createObject(item, { userId: userId, communityId: community,
                                                                 channelId: channel, openState: true })
                popover.moreItems = [{ label: Tr.memberMenuViewProfile, onTap: () => {
                    popover.close()
                    profileLauncher.showUserProfileDialog(userId, bot ? UserProfileDialogType.Bot
                                                                      : UserProfileDialogType.User,
                                                          community, channel)
                } }]
                return
            }
            userCard.moreItems = [{ label: Tr.memberMenuViewProfile, onTap: () => {
                userCard.close()
                profileLauncher.open(userId, community, channel, null, -1, bot)
            } }]
            userCard.showUserInfoSheet(userId, community, channel)
        }
        function onMenuRequested(userId, item, x, y) {
            const inCommunity = web.chat.channelId !== ""
            userMenu.communityId = inCommunity ? page.shownCommunityId : ""
            userMenu.channelId = inCommunity ? web.chat.channelId : web.chat.dmChannelId
            userMenu.userId = userId
            const p = item.mapToItem(userMenu, x, y)
            userMenu.openAt(p.x, p.y)
        }
    }
    // The menu of a right-clicked name or picture in the messages.
    UserContextMenu {
        id: userMenu
        width: 0
        height: 0
    }
    // The user menus' entries that open pages of their own, wherever the menu was.
    RemarkDialogLauncher { id: menuRemark }
    MemberListController { id: menuMuteHost }
    MuteMemberLauncher { id: menuMute; controller: menuMuteHost }
    QtObject { id: menuAdminView; property Component view: null }
    Connections {
        target: UserContextMenuController
        function onProfileRequested(userId, channelId, communityId, bot) {
            profileLauncher.showUserProfileDialog(userId, bot ? UserProfileDialogType.Bot : UserProfileDialogType.User,
                                                  communityId, channelId)
        }
        function onRemarkRequested(userId, name) { menuRemark.open(userId, name) }
        function onMuteFormRequested(userId, communityId) {
            menuMuteHost.communityId = communityId
            menuMute.open(userId)
        }
        function onEditInformationRequested() {
            SettingsDialogs.showUserSettingsDialog(Settings.userProfile, Settings.userSettings)
        }
        // The side panel's view, made from its module's file so that this page needs no import of it; held by
        // the page, since the pane keeps only a pointer to it.
        function onAdminViewRequested(userId, communityId) {
            if (menuAdminView.view === null)
                menuAdminView.view = Qt.createComponent("qrc:/qt-project.org/imports/Korvella/WebPc/AdminMemberView/AdminMemberViewPanel.qml")
            if (menuAdminView.view.status === Component.Ready)
                LandscapeRightPaneUtils.openAdminMemberView(menuAdminView.view, communityId, userId)
            else console.warn("administrator view:", menuAdminView.view.errorString())
        }
    }
}
