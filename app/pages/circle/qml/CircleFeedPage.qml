// One tab of the circle home: its feed's cards in columns. The model places every card and moves a pool of cards
// to the posts near the viewport, so the delegates made follow the screen, not the feed's length.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Circle

Item {
    id: page
    objectName: "circleFeedPage"
    property alias circleId: feed.circleId
    property alias listType: feed.listType
    property alias topicId: feed.topicId
    property bool mobileBrowser: false
    readonly property CircleFeedModel model: feed
    readonly property real sidePadding: mobileBrowser ? 16 : 24

    CircleFeedModel {
        id: feed
        width: Math.max(0, page.width - 2 * page.sidePadding)
        mobileBrowser: page.mobileBrowser
        viewportY: grid.contentY
        viewportHeight: grid.height
    }

    // A feed held from an earlier visit asks for its first page again once its cards have been drawn.
    Connections {
        target: page.Window.window
        enabled: feed.reloadPending
        function onFrameSwapped() { feed.reloadIfPending() }
    }

    Loader {
        anchors.fill: parent
        anchors.leftMargin: page.sidePadding
        anchors.rightMargin: page.sidePadding
        active: feed.view === "loading"
        sourceComponent: CircleLoadingGrid {
            objectName: "circleFeedLoading"
            columns: feed.columns
            spacing: feed.spacing
            mobileBrowser: page.mobileBrowser
        }
    }
    Loader {
        anchors.fill: parent
        active: feed.view === "failed"
        sourceComponent: BadConnectionWidget { objectName: "circleFeedFailed"; reload: () => feed.reload() }
    }
    Loader {
        anchors.fill: parent
        active: feed.view === "visitor" || feed.view === "empty"
        sourceComponent: EmptyView {
            objectName: feed.view === "visitor" ? "circleFeedVisitor" : "circleFeedEmpty"
            size: "large"
            illustration: feed.view === "visitor" ? "Restrict" : "EmptyGray"
            title: feed.view === "visitor" ? Tr.circleHomeVisitor : Tr.circleFeedEmptyTitle
            text: feed.view === "visitor" ? "" : Tr.circleFeedEmptyText
        }
    }

    Flickable {
        id: grid
        objectName: "circleFeedGrid"
        visible: feed.view === "ready"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: cards.height + footer.height + (page.mobileBrowser ? 12 : 0)
        // The pull's state, read by tests.
        readonly property alias refreshMode: refresher.mode
        readonly property alias refreshResult: refresher.result
        boundsBehavior: Flickable.DragOverBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        Item {
            id: cards
            x: page.sidePadding
            y: page.mobileBrowser ? 12 : 0
            width: feed.width
            height: feed.contentHeight
            Repeater {
                model: feed
                delegate: CircleItem {
                    id: cardItem
                    required postIndex
                    required cardX
                    required cardY
                    required cardWidth
                    required cardHeight
                    required cover
                    required coverHeight
                    required title
                    required topic
                    required authorName
                    required avatar
                    required likes
                    required liked
                    required video
                    required pinned
                    required badges
                    // A card of the pool that shows no post waits hidden for the next one.
                    visible: postIndex >= 0
                    mobileBrowser: page.mobileBrowser
                    onTapped: {
                        // In a phone's browser the post grows out of this card.
                        if (page.mobileBrowser) CircleOpenedCard.card = cardItem
                        feed.open(postIndex)
                    }
                }
            }
        }
        PaginationFooter {
            id: footer
            objectName: "circleFeedFooter"
            y: cards.y + cards.height
            width: grid.width
            status: feed.pageStatus === "loading" ? ListDecisions.Loading
                  : feed.pageStatus === "fail" ? ListDecisions.Fail
                  : feed.pageStatus === "noMore" ? ListDecisions.NoMore : ListDecisions.HasMore
            retry: () => feed.loadMore()
        }
    }
    CirclePullRefresh {
        id: refresher
        flickable: grid
        list: feed
        indicatorName: "circleFeedRefresh"
    }
}
