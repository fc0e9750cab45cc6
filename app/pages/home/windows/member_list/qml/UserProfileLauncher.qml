// Opens the full profile of a user or bot in the profile dialog (480 wide, at most 800 high).
import QtQuick
import Korvella.Design
import Korvella.Components

QtObject {
    id: launcher
    property string userId: ""
    property string communityId: ""
    property string channelId: ""
    property QtObject menuSource: null
    property int menuIndex: -1
    property Component content: Component {
        UserProfilePanel {
            userId: launcher.userId
            communityId: launcher.communityId
            channelId: launcher.channelId
            menuSource: launcher.menuSource
            menuIndex: launcher.menuIndex
        }
    }
    function open(user, community, channel, source, index) {
        menuSource = source || null
        menuIndex = index === undefined ? -1 : index
        userId = user
        communityId = community
        channelId = channel
        return DialogHost.showDialogRoute({ width: 480, maxHeight: 800, showDialogClose: true,
                                            padding: { left: 0, top: 0, right: 0, bottom: 0 },
                                            dialogBgColor: Theme.tokens.colors.background01,
                                            child: content })
    }
}
