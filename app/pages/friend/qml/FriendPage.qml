// The phone layout's friend list: the blocked-users action, the search, the three entry rows and the friends in
// sections by letter ("#" last).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

Rectangle {
    id: page
    objectName: "friendPage"
    color: Theme.tokens.colors.background01
    readonly property alias state_: pagesState
    readonly property alias list: list

    FriendPagesState { id: pagesState }
    FriendListModel { id: friends }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.friendTabFriend
        actions: [AppBarAction { glyph: 0xF1FF; tapHandler: () => pagesState.push("/black_list_page") }]
    }
    UiSearch {
        id: search
        objectName: "friendSearch"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; topMargin: 12; leftMargin: 16; rightMargin: 16 }
        hintText: Tr.friendSearch
        onChanged: (text) => pagesState.search(text)
    }
    Component {
        id: head
        FormSection {
            width: list.width
            visible: pagesState.keyword === "" || friends.count > 0
            FriendHeadRow { objectName: "headAddFriend"; title: Tr.friendAddFriend; onTapped: pagesState.push("/friend-add") }
            FriendHeadRow { objectName: "headCreateGroup"; title: Tr.friendCreateGroupChat; onTapped: pagesState.createGroupChat() }
            FriendHeadRow {
                objectName: "headRequests"
                title: Tr.friendRequestTitle
                subtitle: Tr.friendRequestCounts(pagesState.receivedCount, pagesState.sentCount)
                dot: pagesState.receivedCount > 0
                onTapped: pagesState.push("/friend-request-processing")
            }
        }
    }
    ListView {
        id: list
        objectName: "friendSections"
        anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: 20; bottom: parent.bottom; leftMargin: 16; rightMargin: 16 }
        clip: true
        model: friends
        header: Loader { sourceComponent: head; width: list.width }
        section.property: "tag"
        section.delegate: Text {
            required property string section
            objectName: "section_" + section
            topPadding: 12
            bottomPadding: 4
            text: section
            font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.DemiBold }
            color: Theme.tokens.colors.text07
        }
        delegate: FriendsListItem {
            id: rowItem
            required property int index
            width: ListView.view.width
            tapAction: () => pagesState.openDm(userId)
            trailing: Component {
                AppIconButton { glyph: 0xF15A; iconSize: 20; tapHandler: () => pagesState.openDm(rowItem.userId) }
            }
        }
        footer: Item { width: 1; height: 16 }
    }
    NoSearchResultsWidget {
        objectName: "friendPageEmpty"
        visible: friends.count === 0
        anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: pagesState.keyword === "" ? 200 : 20; bottom: parent.bottom }
        message: pagesState.keyword === "" ? Tr.friendNoFriends : Tr.friendNoResults
    }
}
