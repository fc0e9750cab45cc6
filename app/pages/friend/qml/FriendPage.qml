// The phone layout's friend list: the blocked-users action, the search, the three entry rows and the friends in
// sections by letter ("#" last), with the side index of all 27 symbols.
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
        // Pushed over the phone's tabs: back to them.
        leading: Component {
            AppIconButton {
                objectName: "friendPageBack"
                glyph: 0xF104
                tapHandler: function() { DialogHost.popRoutes(1) }
            }
        }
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
    // Letters without a section take their place but show nothing; pressing or dragging over a shown one jumps
    // to its section and names it in the middle of the list.
    Column {
        id: alphabet
        objectName: "friendAlphabetIndex"
        readonly property var symbols: "ABCDEFGHIJKLMNOPQRSTUVWXYZ#".split("")
        property string active: ""
        visible: friends.count > 0
        anchors { right: parent.right; rightMargin: 2; verticalCenter: list.verticalCenter }
        Repeater {
            model: alphabet.symbols
            Item {
                required property string modelData
                readonly property bool present: friends.sectionTags.indexOf(modelData) >= 0
                objectName: "index_" + modelData
                width: 16
                height: 16
                Rectangle {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    radius: 8
                    visible: parent.present && alphabet.active === parent.modelData
                    color: Theme.tokens.colors.primary02
                }
                Text {
                    anchors.centerIn: parent
                    visible: parent.present
                    text: parent.modelData
                    font { family: Theme.controls.fontFamily; pixelSize: 10; weight: Font.DemiBold }
                    color: alphabet.active === parent.modelData ? "white" : Theme.tokens.colors.text07
                }
            }
        }
        function pick(y) {
            const symbol = symbols[Math.floor(y / 16)]
            if (symbol === undefined || friends.sectionTags.indexOf(symbol) < 0) return
            active = symbol
            list.positionViewAtIndex(friends.firstRowOf(symbol), ListView.Beginning)
        }
    }
    MouseArea {
        id: indexArea
        objectName: "friendIndexArea"
        anchors.fill: alphabet
        enabled: alphabet.visible
        preventStealing: true
        onPressed: (mouse) => alphabet.pick(mouse.y)
        onPositionChanged: (mouse) => alphabet.pick(mouse.y)
        onReleased: alphabet.active = ""
        onCanceled: alphabet.active = ""
    }
    Rectangle {
        objectName: "friendIndexOverlay"
        visible: indexArea.pressed && alphabet.active !== ""
        anchors.centerIn: list
        width: 80
        height: 80
        radius: 12
        color: Theme.tokens.colors.scrimScrimBlack60
        Text {
            anchors.centerIn: parent
            text: alphabet.active
            font { family: Theme.controls.fontFamily; pixelSize: 36; weight: Font.DemiBold }
            color: "white"
        }
    }
    NoSearchResultsWidget {
        objectName: "friendPageEmpty"
        visible: friends.count === 0
        anchors { left: parent.left; right: parent.right; top: search.bottom; topMargin: pagesState.keyword === "" ? 200 : 20; bottom: parent.bottom }
        message: pagesState.keyword === "" ? Tr.friendNoFriends : Tr.friendNoResults
    }
}
