// Opens the full profile: a person's in the 980 wide dialog with the posts and collectibles, a bot's panel alone
// 480 wide; at most 800 high.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Home.MemberList

QtObject {
    id: launcher
    property string userId: ""
    property string communityId: ""
    property string channelId: ""
    property QtObject menuSource: null
    property int menuIndex: -1
    property Component botContent: Component {
        UserProfilePanel {
            userId: launcher.userId
            communityId: launcher.communityId
            channelId: launcher.channelId
            menuSource: launcher.menuSource
            menuIndex: launcher.menuIndex
            // The dialog's surface, painted here so that it follows the theme while open.
            Rectangle {
                z: -1
                anchors.fill: parent
                color: Theme.tokens.colors.background01
            }
        }
    }
    property Component userContent: Component {
        UserProfileDialogContent {
            userId: launcher.userId
            communityId: launcher.communityId
            channelId: launcher.channelId
            menuSource: launcher.menuSource
            menuIndex: launcher.menuIndex
        }
    }
    // `type`: UserProfileDialogType.User or .Bot.
    function showUserProfileDialog(user, type, community, channel) {
        return open(user, community || "", channel || "", null, -1, type === UserProfileDialogType.Bot)
    }
    function open(user, community, channel, source, index, bot) {
        menuSource = source || null
        menuIndex = index === undefined ? -1 : index
        userId = user
        communityId = community
        channelId = channel
        return DialogHost.showDialogRoute({ width: bot ? 480 : 980, maxHeight: 800, showDialogClose: true,
                                            hideWhenCovered: true,
                                            padding: { left: 0, top: 0, right: 0, bottom: 0 },
                                            dialogBgColor: bot ? Theme.tokens.colors.background01
                                                               : Theme.tokens.colors.background02,
                                            child: bot ? botContent : userContent })
    }
}
