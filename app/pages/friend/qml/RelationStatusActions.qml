// Accept and refuse for one received request; each button is busy until the service has answered.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Friend

Row {
    id: actions
    required property string userId
    required property FriendPagesState pages
    spacing: 8
    function deal(accept) { return new Promise(resolve => actions.pages.dealFriendRelation(actions.userId, accept, resolve)) }
    KvlTooltip {
        message: Tr.friendAccept
        AppIconButton {
            objectName: "friendAccept"
            glyph: 0xF21F
            iconSize: 18
            padding: 6
            iconColor: Theme.tokens.colors.schemesPrimary
            tapHandler: () => actions.deal(true)
        }
    }
    KvlTooltip {
        message: Tr.friendRefuse
        AppIconButton {
            objectName: "friendRefuse"
            glyph: 0xF1F2
            iconSize: 18
            padding: 6
            iconColor: Theme.tokens.colors.schemesError
            tapHandler: () => actions.deal(false)
        }
    }
}
