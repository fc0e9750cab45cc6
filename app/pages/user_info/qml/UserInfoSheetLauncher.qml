// Opens the profile card of a user over the current screen; a card the context may not show stays shut.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.UserInfo

QtObject {
    id: launcher
    property string userId: ""
    property string communityId: ""
    property string channelId: ""
    property var moreItems: []
    property var result: null
    property Item sheet: null
    function close() {
        if (sheet)
            DialogHost.popRoute(sheet)
    }
    property Component content: Component {
        UserInfoSheet {
            id: shownSheet
            userId: launcher.userId
            communityId: launcher.communityId
            channelId: launcher.channelId
            moreItems: launcher.moreItems
            Component.onCompleted: launcher.sheet = shownSheet
            onCloseRequested: launcher.close()
        }
    }
    function showUserInfoSheet(user, community, channel) {
        if (!UserInfoRules.prepareOpen(user, community || "", channel || ""))
            return null
        userId = user
        communityId = community || ""
        channelId = channel || ""
        result = DialogHost.showDialogRoute({ width: 320, maxHeight: 700, showDialogClose: false,
                                              padding: { left: 0, top: 0, right: 0, bottom: 0 },
                                              dialogBgColor: Theme.tokens.colors.background01,
                                              child: content })
        return result
    }
}
