// Opens the profile card of a user over the current screen: a dialog on the desktop, a sheet in a phone's
// browser; a card the context may not show stays shut. The result is the member list's index of a member the
// card removed, else nothing.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.UserInfo

QtObject {
    id: launcher
    property string userId: ""
    property string communityId: ""
    property string channelId: ""
    property int index: -1
    property var moreItems: []
    property var result: null
    property Item sheet: null
    function close(value) {
        if (sheet)
            DialogHost.popRoute(sheet, value)
    }
    property Component content: Component {
        UserInfoSheet {
            id: shownSheet
            userId: launcher.userId
            communityId: launcher.communityId
            channelId: launcher.channelId
            index: launcher.index
            moreItems: launcher.moreItems
            Component.onCompleted: launcher.sheet = shownSheet
            onCloseRequested: launcher.close()
            onClosedWith: (value) => launcher.close(value)
        }
    }
    function showUserInfoSheet(user, community, channel, row) {
        if (!UserInfoRules.prepareOpen(user, community || "", channel || ""))
            return null
        userId = user
        communityId = community || ""
        channelId = channel || ""
        index = row === undefined ? -1 : row
        if (DialogHost.mobileBrowser) {
            result = DialogHost.showSheet({ child: content, backgroundColor: Theme.tokens.colors.background02 })
            return result
        }
        result = DialogHost.showDialogRoute({ width: 320, maxHeight: 700, showDialogClose: false,
                                              padding: { left: 0, top: 0, right: 0, bottom: 0 },
                                              dialogBgColor: Theme.tokens.colors.background01,
                                              child: content })
        return result
    }
}
