// The search screen of one conversation at "/channel_search": the bar, then the tabs. With an empty field the tabs
// browse members, media, pins, links and files; a searched keyword turns them into message (and member) results.
// The member tab lives outside the tab set, so it keeps its list when the set changes.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Search

Rectangle {
    id: page
    objectName: "channelSearchPage"
    property string communityId
    property string channelId
    property int currentIndex: 0
    readonly property alias searchState: searchState
    readonly property string currentTab: searchState.tabs.length > currentIndex ? searchState.tabs[currentIndex] : ""
    color: Theme.tokens.colors.background02

    ChannelSearchState { id: searchState }
    Component.onCompleted: {
        if (page.channelId !== "") {
            searchState.communityId = page.communityId
            searchState.channelId = page.channelId
        } else {
            for (let p = page.parent; p; p = p.parent)
                if (p.objectName && p.objectName.indexOf("page_") === 0) { searchState.pageKey = p.pageKey; break }
        }
        bar.focusField()
    }

    function search(text) {
        if (searchState.search(text)) {
            page.currentIndex = 0
        } else {
            const view = tabViews.viewOf("message")
            if (view) view.search(searchState.keyword)
        }
        members.search(searchState.keyword)
    }

    ChannelSearchBar {
        id: bar
        width: parent.width
        hint: searchState.hint
        onSearch: (text) => page.search(text)
    }

    Rectangle {
        id: strip
        anchors.top: bar.bottom
        width: parent.width
        height: 44
        color: Theme.tokens.colors.background01
        SearchTabStrip {
            x: body.x + 16
            height: parent.height
            labels: searchState.tabLabels
            keys: searchState.tabs
            namePrefix: "channelSearchTab_"
            currentIndex: page.currentIndex
            onPicked: (index) => page.currentIndex = index
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.tokens.colors.line06 }
    }

    // A readable column on a wide window.
    Item {
        id: body
        anchors { top: strip.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width, 800)
        SearchMemberView {
            id: members
            anchors.fill: parent
            visible: page.currentTab === "members"
            communityId: searchState.communityId
            channelId: searchState.channelId
            groupChat: searchState.isGroupChat
            oneToOne: searchState.isDm && !searchState.isGroupChat
            participants: searchState.participants
            active: visible
        }
        // Every other tab is made for the current set, once first shown, and kept while the user switches.
        Repeater {
            id: tabViews
            model: searchState.tabs
            function viewOf(key) {
                for (let i = 0; i < count; ++i) {
                    const l = itemAt(i)
                    if (l && l.tab === key) return l.item
                }
                return null
            }
            delegate: Loader {
                required property int index
                required property string modelData
                readonly property string tab: modelData
                objectName: "channelSearchView_" + modelData
                anchors.fill: parent
                visible: index === page.currentIndex
                property bool shown: false
                onVisibleChanged: if (visible) shown = true
                Component.onCompleted: if (visible) shown = true
                active: shown && tab !== "members"
                sourceComponent: tab === "message" ? messageView : tab === "media" ? mediaView
                               : tab === "file" ? fileView : tab === "link" ? linkView : pinView
            }
        }
    }

    Component {
        id: messageView
        SearchMessageView {
            communityId: searchState.communityId
            channelId: searchState.channelId
            after: searchState.clearHistoryMessageId
            keyword: searchState.keyword
            encrypted: searchState.isCrypto
        }
    }
    Component {
        id: mediaView
        SearchMediaView {
            communityId: searchState.communityId
            channelId: searchState.channelId
            after: searchState.clearHistoryMessageId
            encrypted: searchState.isCrypto
        }
    }
    Component {
        id: fileView
        SearchFileView {
            communityId: searchState.communityId
            channelId: searchState.channelId
            after: searchState.clearHistoryMessageId
            encrypted: searchState.isCrypto
        }
    }
    Component {
        id: linkView
        SearchLinkView {
            communityId: searchState.communityId
            channelId: searchState.channelId
            after: searchState.clearHistoryMessageId
            encrypted: searchState.isCrypto
        }
    }
    Component {
        id: pinView
        SearchPinView { communityId: searchState.communityId; channelId: searchState.channelId }
    }
}
