// The conversation search page at "/dm_search": the search bar, searching 300 ms after typing stops, over the
// conversation list part inset by 16.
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

    ChannelSearchBar {
        id: bar
        width: parent.width
        hint: Tr.dmSearchHint
        debounceMs: 300
        onSearch: (text) => content.searchText = text
    }
    DmSearchContentView {
        id: content
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; topMargin: 8 }
        horizontalInset: 16
    }
    Component.onCompleted: bar.focusField()
}
