// The portrait "Add Friend" page: the user's own invitation link with its share buttons once it loaded, then the
// other ways to add a friend.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

Rectangle {
    id: page
    objectName: "friendAddPage"
    color: Theme.tokens.colors.background01
    readonly property alias state_: addState

    FriendAddPageState { id: addState }
    FriendPagesState { id: pagesState }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.friendAddFriend
    }
    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        contentHeight: body.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            objectName: "friendAddBody"
            visible: addState.code !== ""
            x: 16
            y: 16
            width: parent.width - 32
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: Tr.friendAddLonely
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text02
            }
            Item { width: 1; height: 8 }
            InvitationLinkWidget { objectName: "friendAddLink"; width: parent.width; code: addState.code }
            Item { width: 1; height: 20 }
            InvitationShareButtonGroup { objectName: "friendAddShare"; width: parent.width; code: addState.code }
            Item { width: 1; height: 20 }
            FormSection {
                width: parent.width
                title: Tr.friendAddOtherWays
                FriendHeadRow { objectName: "addByUsername"; title: Tr.friendAddByUsername; onTapped: pagesState.push("/friend-add-by-username") }
                FriendHeadRow { objectName: "addFromContacts"; title: Tr.friendAddFromContacts; onTapped: addState.addFromContacts() }
                FriendHeadRow { objectName: "addByScan"; title: Tr.friendAddScan; onTapped: addState.scan() }
            }
        }
    }
}
