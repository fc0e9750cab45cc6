// The conversation search page at "/dm_search": the search bar, searching 300 ms after typing stops, over two
// tabs: the messages of every conversation and the conversations themselves.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Search

Rectangle {
    id: page
    objectName: "dmSearchPage"
    color: Theme.tokens.colors.background02
    property alias bar: bar
    property alias content: content
    property alias messages: messages
    property string keyword
    // 0 "Message", 1 "Chat".
    property int currentIndex: 0

    ChannelSearchBar {
        id: bar
        width: parent.width
        hint: Tr.dmSearchHint
        debounceMs: 300
        onSearch: (text) => page.keyword = text
    }
    SearchTabStrip {
        id: tabs
        anchors.top: bar.bottom
        x: 16
        height: 40
        labels: [Tr.dmSearchTabMessage, Tr.dmSearchTabChat]
        namePrefix: "dmSearchTab_"
        currentIndex: page.currentIndex
        onPicked: (index) => page.currentIndex = index
    }
    DmSearchMessageView {
        id: messages
        visible: page.currentIndex === 0
        anchors { top: tabs.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        keyword: page.keyword
    }
    DmSearchContentView {
        id: content
        visible: page.currentIndex === 1
        anchors { top: tabs.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; topMargin: 8 }
        horizontalInset: 16
        searchText: page.keyword
    }
    Component.onCompleted: bar.focusField()
}
