// A paged result list as a masonry grid: entries keep their own heights, each under the shortest column. The
// delegate declares `required property int index`; it is placed and sized to its column here, and its height is
// its own. The next page is asked for when the view's foot reaches the tops of the last entries.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Home.Search

Flickable {
    id: flick
    required property QtObject paging
    property alias columns: layout.columns
    property alias delegate: repeater.delegate
    readonly property alias layout: layout
    readonly property alias count: repeater.count
    clip: true
    contentWidth: width
    contentHeight: layout.contentHeight + footer.height
    boundsBehavior: Flickable.StopAtBounds
    Basic.ScrollBar.vertical: KvlScrollBar {}

    MasonryLayout {
        id: layout
        model: flick.paging
        width: flick.width
        spacing: 8
    }
    function askMore() {
        const last = layout.lastStartingAbove(flick.contentY + flick.height)
        if (last >= 0) flick.paging.rowShown(last)
    }
    onContentYChanged: askMore()
    onHeightChanged: askMore()
    Connections { target: layout; function onLayoutChanged() { Qt.callLater(flick.askMore) } }

    Repeater {
        id: repeater
        model: flick.paging
        onItemAdded: (index, item) => {
            item.width = Qt.binding(function() { return layout.columnWidth })
            item.x = Qt.binding(function() { return layout.revision >= 0 ? layout.itemX(item.index) : 0 })
            item.y = Qt.binding(function() { return layout.revision >= 0 ? layout.itemY(item.index) : 0 })
            const report = function() { layout.setItemHeight(item.index, item.height) }
            item.heightChanged.connect(report)
            report()
        }
    }
    SearchResultFooter {
        id: footer
        y: layout.contentHeight
        width: flick.width
        paging: flick.paging
    }
}
