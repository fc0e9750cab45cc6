// The desktop friends page: tab buttons over four panes that only they switch (friends, requests, blocked users,
// add friend); the first pane is chosen once, after the first frame.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Friend
import Korvella.WebPc.Right

Rectangle {
    id: page
    objectName: "friendPagesWidget"
    color: Theme.tokens.colors.background03
    property int currentPage: 0
    readonly property alias state_: pagesState

    FriendPagesState { id: pagesState }
    component Tab: AppOutlinedButton {
        required property int page_
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        size: ButtonStyle.ButtonSize.Small
        selected: page.currentPage === page_
        pressHandler: () => page.show(page_)
    }

    // Set once the first pane has been chosen; a tab pressed before that wins.
    property bool settled: false
    function show(index) {
        settled = true
        currentPage = index
    }
    Component.onCompleted: Qt.callLater(() => { if (!page.settled) page.show(pagesState.firstPane()) })

    Row {
        id: header
        x: 24
        height: 56
        spacing: 8
        Tab { objectName: "friendTabAll"; page_: 0; visible: pagesState.hasFriends; label: Tr.friendTabFriend }
        KvlBadge {
            anchors.verticalCenter: parent.verticalCenter
            show: pagesState.receivedCount > 0
            count: pagesState.receivedCount
            Tab { objectName: "friendTabPending"; page_: 1; label: Tr.friendTabPending; anchors.verticalCenter: undefined }
        }
        Tab { objectName: "friendTabBlocked"; page_: 2; visible: pagesState.hasBlocked; label: Tr.friendTabBlocked }
        AppFilledButton {
            objectName: "friendTabAdd"
            anchors.verticalCenter: parent.verticalCenter
            size: ButtonStyle.ButtonSize.Small
            variant: page.currentPage === 3 ? ButtonStyle.FilledVariant.Tonal : ButtonStyle.FilledVariant.Primary
            label: Tr.friendAddFriend
            pressHandler: () => page.show(3)
        }
    }
    KvlTooltip {
        anchors { right: parent.right; rightMargin: 24; verticalCenter: header.verticalCenter }
        message: Tr.friendCreateGroupChat
        AppIconButton {
            objectName: "friendCreateGroup"
            glyph: 0xF16C
            iconSize: 20
            tapHandler: () => pagesState.createGroupChat()
        }
    }
    Rectangle { id: divider; anchors.top: header.bottom; width: parent.width; height: 0.5; color: Theme.tokens.colors.line03 }

    Item {
        anchors { top: divider.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        AllFriendsWidget { anchors.fill: parent; visible: page.currentPage === 0; pages: pagesState }
        Loader {
            anchors.fill: parent
            active: page.currentPage === 1 || item !== null
            visible: page.currentPage === 1
            sourceComponent: RequestFriendsWidget { pages: pagesState }
        }
        Loader {
            anchors.fill: parent
            active: page.currentPage === 2
            sourceComponent: BlockFriendsWidget { pages: pagesState }
        }
        Loader {
            anchors.fill: parent
            active: page.currentPage === 3
            sourceComponent: AddFriendsWidget {}
        }
    }
}
