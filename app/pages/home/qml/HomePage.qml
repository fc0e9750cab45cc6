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
import Korvella.Quest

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
        anchors.fill: parent
        home: page.homeController
        visitor: visitorState
    }

    // A tap on a user's picture, name or mention anywhere in the home opens the user's profile, in the community
    // and channel on screen (the conversation's channel in a direct message).
    // The card comes first; its "more" menu leads on to the full profile.
    UserProfileLauncher { id: profileLauncher }
    UserInfoSheetLauncher { id: userCard }
    // A badge earned through a link opens its dialog here.
    BadgeAcquiredDialog {}
    LiveNickname { id: tappedUser }
    Connections {
        target: UserInfoOpener
        function onOpenRequested(userId) {
            const inCommunity = web.chat.channelId !== ""
            const community = inCommunity ? page.shownCommunityId : ""
            const channel = inCommunity ? web.chat.channelId : web.chat.dmChannelId
            tappedUser.userId = userId
            const bot = tappedUser.isBot
            userCard.moreItems = [{ label: Tr.memberMenuViewProfile, onTap: () => {
                userCard.close()
                profileLauncher.open(userId, community, channel, null, -1, bot)
            } }]
            userCard.showUserInfoSheet(userId, community, channel)
        }
    }
}
