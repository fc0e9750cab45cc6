// One list of a question channel: the placeholder cards while it loads, the bad-connection view with "Reload",
// the empty view of its list type, or the cards with pull-to-refresh and paging. With `selecting` a tap tells
// `chosen` (the desktop pane opens it beside the list); otherwise it opens the question.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.QuestionAnswer

Item {
    id: page
    property string channelId
    property string communityId
    property int listType: 0
    property bool selecting: false
    property string selectedId: ""
    property real maxItemWidth: -1
    property bool mobileBrowser: false
    readonly property QuestionListModel model: questions
    readonly property real horizontalPadding: mobileBrowser ? 16 : 24
    signal chosen(string postId)

    QuestionListModel {
        id: questions
        channelId: page.channelId
        listType: page.listType
        selecting: page.selecting
        selectedId: page.selectedId
        onChosen: postId => page.chosen(postId)
        onScrollToTop: list.positionViewAtBeginning()
    }

    QuestionLoadingList {
        anchors.fill: parent
        visible: questions.loading
        horizontalPadding: page.horizontalPadding
        maxItemWidth: page.maxItemWidth
    }
    BadConnectionWidget {
        objectName: "questionListFailed"
        anchors.centerIn: parent
        visible: questions.failed
        reload: function() { questions.retry() }
    }
    EmptyView {
        objectName: "questionListEmpty"
        anchors.fill: parent
        visible: !questions.loading && !questions.failed && questions.count === 0
        size: "large"
        illustration: "EmptyGray"
        title: questions.emptyTitle
        text: questions.emptyText
    }
    PullToRefreshList {
        id: list
        objectName: "questionList"
        anchors.fill: parent
        visible: !questions.loading && !questions.failed && questions.count > 0
        model: questions
        // Cards scrolled past are reused for the next questions.
        reuseItems: true
        spacing: 12
        bottomMargin: 12
        property var pendingLoad: null
        refreshHandler: function(done) {
            questions.refresh()
            done(ListDecisions.Success)
        }
        loadHandler: function(done) {
            if (questions.noMore) { done(ListDecisions.NoMoreResult); return }
            pendingLoad = done
            questions.loadMore()
        }
        Connections {
            target: questions
            function onStateChanged() {
                if (!list.pendingLoad || questions.loadingMore) return
                const done = list.pendingLoad
                list.pendingLoad = null
                done(questions.noMore ? ListDecisions.NoMoreResult : ListDecisions.Success)
            }
        }
        delegate: Item {
            id: row
            required property int index
            required property string postId
            required property string title
            required property var badges
            required property string viewText
            required property string commentText
            required property string timeText
            required property string coverUrl
            required property bool isVideo
            required property bool isDeleted
            required property bool selected
            width: list.width
            height: item.implicitHeight
            QuestionItem {
                id: item
                objectName: "questionItem_" + row.postId
                width: page.maxItemWidth > 0 ? Math.min(page.maxItemWidth, row.width - 2 * page.horizontalPadding)
                                             : row.width - 2 * page.horizontalPadding
                x: (row.width - width) / 2
                title: row.title
                badges: row.badges
                viewText: row.viewText
                commentText: row.commentText
                timeText: row.timeText
                coverUrl: row.coverUrl
                isVideo: row.isVideo
                isDeleted: row.isDeleted
                selected: row.selected
                mobileBrowser: page.mobileBrowser
                onTapped: questions.choose(row.index)
            }
        }
    }
}
