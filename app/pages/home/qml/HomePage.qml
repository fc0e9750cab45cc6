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
    // each of the other two made when first shown. The tabs and the bar are made by URL, so that a desktop home
    // does not load them; the bar is kept once made.
    HomeTabs { id: tabs }
    Loader {
        id: chatTab
        anchors.fill: web
        active: tabs.shown && tabs.selected === 1
        source: "qrc:/qt-project.org/imports/Korvella/Home/Profile/ConversationTab.qml"
    }
    Loader {
        id: meTab
        anchors.fill: web
        active: tabs.shown && tabs.selected === 2
        source: "qrc:/qt-project.org/imports/Korvella/Home/Profile/MyProfileTabView.qml"
    }
    Loader {
        id: tabBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: tabs.shown ? implicitHeight : 0
        visible: tabs.shown
        // Latched rather than set from onLoaded, which would write the binding it is loading from.
        active: false
        Binding on active { when: tabs.shown; value: true; restoreMode: Binding.RestoreNone }
        source: "qrc:/qt-project.org/imports/Korvella/Home/Profile/HomeBottomNavigationBar.qml"
        onLoaded: {
            item.currentTab = Qt.binding(() => tabs.selected)
            item.tabChanged.connect((tab) => tabs.select(tab))
        }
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
                active: phoneRoute.routePage && phoneRoute.screen.toString() !== "" && !home.reopeningLastChannel
                source: active ? phoneRoute.screen : ""
            }
        }
    }

    // A tap on a user's picture, name or mention anywhere in the home opens the user's profile, in the community
    // and channel on screen (the conversation's channel in a direct message).
    // The card comes first; its "more" menu leads on to the full profile.
    // The launchers, the popover and the menu's dialogs are made from their modules' files at the first tap, so
    // that the home does not compile the profile screens before one is shown; a launcher is then kept.
    property var made: ({})
    function madeOnce(name, file, properties) {
        if (!made[name])
            made[name] = Qt.createComponent("qrc:/qt-project.org/imports/Korvella/" + file)
                           .createObject(page, properties || {})
        return made[name]
    }
    function profileLauncher() { return madeOnce("profile", "Home/MemberList/UserProfileLauncher.qml") }
    function userCard() { return madeOnce("card", "UserInfo/UserInfoSheetLauncher.qml") }
    // One popover at a time, made on the tapped item and gone once it closes.
    function userPopover(item, properties) {
        properties["anchors.fill"] = item
        const popover = Qt.createComponent("qrc:/qt-project.org/imports/Korvella/UserInfo/UserPopover.qml")
                          .createObject(item, properties)
        popover.openRequested.connect((value) => {
            if (value)
                return
            popover.openState = false
            popover.destroy()
        })
        return popover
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
                const popover = page.userPopover(item, { userId: userId, communityId: community, channelId: channel,
                                                         openState: true })
                popover.moreItems = [{ label: Tr.memberMenuViewProfile, onTap: () => {
                    popover.close()
                    page.profileLauncher().showUserProfileDialog(userId, bot ? UserProfileDialogType.Bot
                                                                             : UserProfileDialogType.User,
                                                                 community, channel)
                } }]
                return
            }
            const card = page.userCard()
            card.moreItems = [{ label: Tr.memberMenuViewProfile, onTap: () => {
                card.close()
                page.profileLauncher().open(userId, community, channel, null, -1, bot)
            } }]
            card.showUserInfoSheet(userId, community, channel)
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
    function menuRemark() { return madeOnce("remark", "Home/MemberList/RemarkDialogLauncher.qml") }
    MemberListController { id: menuMuteHost }
    function menuMute() {
        return madeOnce("mute", "Home/MemberList/MuteMemberLauncher.qml", { controller: menuMuteHost })
    }
    QtObject { id: menuAdminView; property Component view: null }
    Connections {
        target: UserContextMenuController
        function onProfileRequested(userId, channelId, communityId, bot) {
            page.profileLauncher().showUserProfileDialog(userId, bot ? UserProfileDialogType.Bot
                                                                     : UserProfileDialogType.User,
                                                         communityId, channelId)
        }
        function onRemarkRequested(userId, name) { page.menuRemark().open(userId, name) }
        function onMuteFormRequested(userId, communityId) {
            menuMuteHost.communityId = communityId
            page.menuMute().open(userId)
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
