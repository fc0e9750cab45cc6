// The cards of a post list outside the circle home in columns, with the paging footer ("Loading", "Reload" after a
// failed page) at the end; the next page is asked for as the end comes near. A pull past the indicator reloads
// the first page unless `refreshable` is off.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Components
import Korvella.Circle

Flickable {
    id: grid
    objectName: "circlePostGrid"
    required property CirclePostGridModel list
    property real sidePadding: 16
    property real topPadding: 0
    property real bottomPadding: 16
    property bool bare: false
    property bool paged: true
    property bool refreshable: true
    readonly property alias refreshMode: refresher.mode
    readonly property Item cards: cards
    clip: true
    contentWidth: width
    contentHeight: topPadding + cards.height + footer.height + bottomPadding
    boundsBehavior: Flickable.DragOverBounds
    Basic.ScrollBar.vertical: KvlScrollBar {}
    onContentYChanged: if (paged && contentY + height > contentHeight - 400 && list.pageStatus === "hasMore") list.loadMore()

    Item {
        id: cards
        // A list that keeps its columns narrow sits in the middle.
        x: grid.sidePadding + Math.max(0, (grid.width - 2 * grid.sidePadding - width) / 2)
        y: grid.topPadding
        width: grid.list.placedWidth
        height: grid.list.contentHeight
        Repeater {
            model: grid.list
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
                showPin: !grid.bare
                mobileBrowser: grid.list.mobileBrowser
                onTapped: {
                    // In a phone's browser the post grows out of this card.
                    if (grid.list.mobileBrowser) CircleOpenedCard.card = cardItem
                    grid.list.open(postIndex)
                }
            }
        }
    }
    PaginationFooter {
        id: footer
        objectName: "circlePostGridFooter"
        visible: grid.paged
        y: cards.y + cards.height
        width: grid.width
        height: grid.paged ? implicitHeight : 0
        status: grid.list.pageStatus === "loading" ? ListDecisions.Loading
              : grid.list.pageStatus === "fail" ? ListDecisions.Fail
              : grid.list.pageStatus === "noMore" ? ListDecisions.NoMore : ListDecisions.HasMore
        retry: () => grid.list.loadMore()
    }
    CirclePullRefresh {
        id: refresher
        flickable: grid
        list: grid.list
        enabled: grid.refreshable
    }
}
