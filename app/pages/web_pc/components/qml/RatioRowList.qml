// The table of desktop management pages: the page's own elements, an optional title row and rows whose cells
// share the width by ratio, page by page from the page's loader, with pull-to-refresh and load-more.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Components

Item {
    id: root
    // Whole numbers, one a column.
    property var ratios: []
    property var titles: []
    // One Component a column; each declares `rowData` (the row's item) and `table` (this list, for refresh()).
    // A column without one stays empty and keeps its width.
    property var cells: []
    // Given {pageNumber, pageSize}; returns that page's items or a promise of them; a throw or rejection fails.
    property var loader: null
    property real cellGap: 12
    property real rowHeight: 62
    property string emptyText: ""
    // Optional; given the refresh function. The empty view offers it as "Create Invites".
    property var createAction: null
    // Elements above the table, left-aligned.
    property Component headers: null
    readonly property alias pager: pager
    readonly property alias list: list
    readonly property var columnWidths: pager.columnWidths(ratios, list.width)

    function refresh() { pager.refresh() }

    property var _refreshWaiting: []
    property var _loadWaiting: null

    function _load(pageNumber, pageSize) {
        let answer
        try {
            answer = root.loader({ pageNumber: pageNumber, pageSize: pageSize })
        } catch (e) {
            pager.fail(pageNumber)
            return
        }
        Promise.resolve(answer).then((items) => pager.deliver(pageNumber, items || []),
                                     () => pager.fail(pageNumber))
    }
    function _settle(refresh, outcome) {
        const result = outcome === RatioRowPager.Failed ? ListDecisions.Failed
                     : outcome === RatioRowPager.NoMore ? ListDecisions.NoMoreResult : ListDecisions.Success
        if (refresh) {
            // The header shrinks from the full-height state view to the titles: show the table from its top.
            Qt.callLater(() => list.contentY = list.originY - list.topMargin)
            const waiting = _refreshWaiting
            _refreshWaiting = []
            for (const done of waiting)
                done(result)
        } else if (_loadWaiting) {
            const done = _loadWaiting
            _loadWaiting = null
            done(result)
        }
    }

    RatioRowPager {
        id: pager
        onPageRequested: (pageNumber, pageSize) => root._load(pageNumber, pageSize)
        onSettled: (refresh, outcome) => root._settle(refresh, outcome)
    }
    Component.onCompleted: pager.refresh()

    PullToRefreshList {
        id: list
        objectName: "ratioRowList"
        anchors.fill: parent
        model: pager
        refreshHandler: function(done) {
            root._refreshWaiting = root._refreshWaiting.concat([done])
            pager.refresh()
        }
        loadHandler: function(done) {
            if (pager.firstLoad || pager.loading) {
                done(ListDecisions.NoResult)
                return
            }
            root._loadWaiting = done
            pager.loadMore()
        }

        header: Column {
            width: list.width
            Loader {
                id: headerLoader
                sourceComponent: root.headers
            }
            // The first load, its failure, or no rows: one view filling the rest of the visible area.
            Item {
                width: list.width
                height: Math.max(0, list.height - headerLoader.height)
                visible: pager.count === 0
                LoadingIndicator2 {
                    objectName: "ratioRowSpinner"
                    anchors.centerIn: parent
                    visible: pager.firstLoad && !pager.firstLoadFailed
                    size: 32
                    color: Theme.tokens.colors.icon04
                }
                EmptyWidget {
                    objectName: "ratioRowFailed"
                    anchors.fill: parent
                    visible: pager.firstLoadFailed
                    text: Tr.webPcTableLoadFailed
                    buttonLabel: Tr.reload
                    buttonAction: function() { pager.refresh() }
                }
                EmptyWidget {
                    objectName: "ratioRowEmpty"
                    anchors.fill: parent
                    visible: !pager.firstLoad
                    text: root.emptyText.length > 0 ? root.emptyText : Tr.groupInviteNone
                    buttonLabel: typeof root.createAction === "function" ? Tr.webPcCreateInvites : ""
                    buttonIcon: 61944
                    buttonAction: typeof root.createAction === "function"
                                  ? function() { return root.createAction(root.refresh) } : null
                    padding: ({ left: 30, top: 0, right: 30, bottom: 150 })
                }
            }
            Row {
                objectName: "ratioRowTitles"
                visible: pager.count > 0 && root.titles.length > 0
                Repeater {
                    model: root.ratios.length
                    Text {
                        required property int index
                        width: root.columnWidths[index] || 0
                        topPadding: 14
                        bottomPadding: 14
                        rightPadding: root.cellGap
                        text: root.titles[index] || ""
                        color: Theme.tokens.colors.text03
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        lineHeight: 1.43
                        elide: Text.ElideRight
                    }
                }
            }
            Rectangle {
                visible: pager.count > 0 && root.titles.length > 0
                width: list.width
                height: 1
                color: Theme.tokens.colors.line03
            }
        }

        delegate: Item {
            id: rowItem
            required property int index
            required property var item
            width: list.width
            height: root.rowHeight
            Rectangle {
                visible: rowItem.index > 0
                width: parent.width
                height: 1
                color: Theme.tokens.colors.line03
            }
            Row {
                anchors.fill: parent
                Repeater {
                    model: root.ratios.length
                    Item {
                        required property int index
                        width: root.columnWidths[index] || 0
                        height: root.rowHeight
                        Loader {
                            anchors.fill: parent
                            anchors.rightMargin: root.cellGap
                            sourceComponent: root.cells[parent.index] || null
                            onLoaded: {
                                item.rowData = rowItem.item
                                item.table = root
                            }
                        }
                    }
                }
            }
        }
    }
}
