// A search box over a list that loads page by page. The host gives a page loader and a row component; the
// scaffold keeps the keyword, the paging, pull-to-refresh and the loading, error, empty and not-found views.
// A row declares `required property var item`, `required property int index` and `required property int
// total`, and can remove itself with `ListView.view.removeRow(index)`. On the desktop the header views and the
// field scroll with the rows; on a phone the field stays above the list under the host's top bar.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: scaffold
    objectName: "searchPageScaffold"
    property alias loader: paging.loader
    property alias pageSize: paging.pageSize
    property alias debounceMs: paging.debounceMs
    readonly property alias model: paging
    property Component itemBuilder: null
    property Component appBar: null
    // Desktop form only: above the field.
    property Component headerWidgets: null
    property Component leadingSections: null
    property var backgroundColor: undefined
    property var searchPadding: ({ left: 16, top: 16, right: 16, bottom: 8 })
    // null: 16 left and right, gaps of 16 above and below.
    property var outsidePadding: null
    property bool enableRefresh: false
    property string hintText: ""
    property string notFoundText: ""
    property string emptyText: ""
    property string notFoundIcon: "Search"
    property real bottomInset: 0
    property bool landscape: FormRules.desktopForm
    readonly property var outside: outsidePadding ? outsidePadding : ({ left: 16, top: 16, right: 16, bottom: 16 })
    readonly property alias list: list

    function onRefresh() { paging.refresh() }
    function removeDataByIndex(i) { paging.removeDataByIndex(i) }
    function removeData(item) { paging.removeData(item) }
    function updateData(i, item) { paging.updateData(i, item) }
    function loadedItems() { return paging.items() }

    color: backgroundColor !== undefined ? backgroundColor : "transparent"

    SearchPageScaffoldModel { id: paging }
    Component.onCompleted: Qt.callLater(paging.start)

    Component {
        id: searchField
        Item {
            implicitHeight: field.implicitHeight + scaffold.searchPadding.top + scaffold.searchPadding.bottom
            UiSearch {
                id: field
                objectName: "scaffoldSearch"
                x: scaffold.searchPadding.left
                y: scaffold.searchPadding.top
                width: parent.width - scaffold.searchPadding.left - scaffold.searchPadding.right
                landscape: scaffold.landscape
                hintText: scaffold.hintText.length > 0 ? scaffold.hintText : Tr.searchHint
                hintPixelSize: scaffold.landscape ? 12 : 14
                contentPadding: scaffold.landscape ? ({ left: 12, top: 16, right: 12, bottom: 16 }) : null
                onChanged: (text) => paging.search(text)
                onSubmitted: (text) => paging.submitKeyword(text)
            }
        }
    }

    Loader {
        id: bar
        width: parent.width
        active: !scaffold.landscape && scaffold.appBar !== null
        sourceComponent: scaffold.appBar
    }
    Loader {
        id: fixedSearch
        anchors.top: bar.bottom
        width: parent.width
        active: !scaffold.landscape
        sourceComponent: searchField
    }

    PullToRefreshList {
        id: list
        objectName: "scaffoldList"
        function removeRow(i) { paging.removeDataByIndex(i) }
        anchors.top: fixedSearch.bottom
        anchors.bottom: parent.bottom
        x: scaffold.outside.left
        width: parent.width - scaffold.outside.left - scaffold.outside.right
        model: paging
        delegate: scaffold.itemBuilder
        // No current row: the view would hand it the keyboard and take it from the field in its header.
        currentIndex: -1
        interactive: true
        infiniteScrollDistance: -1
        loadFooter: null
        showHeaderIndicator: scaffold.enableRefresh
        refreshHandler: scaffold.enableRefresh ? function(done) { refreshDone.pending = done; paging.refresh() } : null
        onContentYChanged: paging.rowShown(indexAt(width / 2, contentY + height - 1) < 0 ? paging.count - 1
                                                                                          : indexAt(width / 2, contentY + height - 1))
        // A page shorter than the view cannot be scrolled to its end: ask on.
        function fillCheck() {
            forceLayout()
            if (count > 0 && contentHeight <= height) paging.rowShown(count - 1)
        }
        onCountChanged: Qt.callLater(fillCheck)
        header: Column {
            width: list.width
            Loader {
                width: parent.width
                active: scaffold.landscape && scaffold.headerWidgets !== null
                sourceComponent: scaffold.headerWidgets
            }
            Loader {
                x: -scaffold.outside.left
                width: scaffold.width
                active: scaffold.landscape
                sourceComponent: searchField
            }
            Item { width: 1; height: scaffold.outside.top }
            Loader {
                width: parent.width
                active: scaffold.leadingSections !== null
                sourceComponent: scaffold.leadingSections
            }
        }
        footer: Column {
            width: list.width
            Item {
                width: parent.width
                height: visible ? 56 : 0
                visible: paging.newPageLoading
                LoadingIndicator2 { objectName: "newPageSpinner"; anchors.centerIn: parent; size: 24 }
            }
            Item {
                width: parent.width
                height: visible ? reload.implicitHeight + 24 : 0
                visible: paging.newPageError
                AppTextButton {
                    id: reload
                    objectName: "reloadButton"
                    y: 8
                    anchors.horizontalCenter: parent.horizontalCenter
                    variant: ButtonStyle.TextVariant.Primary
                    size: ButtonStyle.ButtonSize.Medium
                    label: Tr.reload
                    pressHandler: function() { paging.fetchNextPage() }
                }
            }
            Item { width: 1; height: Math.max(scaffold.outside.bottom, scaffold.bottomInset) }
        }
    }
    QtObject {
        id: refreshDone
        property var pending: null
        readonly property bool loading: paging.loading
        onLoadingChanged: if (!loading && typeof pending === "function") {
            const done = pending
            pending = null
            done(paging.hasError ? ListDecisions.Failed : paging.hasNextPage ? ListDecisions.Success : ListDecisions.NoMoreResult)
        }
    }

    // The list's states over the space below its header.
    Item {
        id: states
        anchors.top: fixedSearch.bottom
        anchors.topMargin: list.headerItem ? list.headerItem.height : 0
        anchors.bottom: parent.bottom
        width: parent.width
        LoadingIndicator2 { objectName: "firstPageSpinner"; visible: paging.firstPageLoading; anchors.centerIn: parent; size: 36 }
        BadConnectionWidget {
            objectName: "firstPageError"
            visible: paging.firstPageError
            anchors.fill: parent
            reload: function() { paging.fetchNextPage() }
        }
        EmptyView {
            objectName: "scaffoldNotFound"
            visible: paging.showNotFound
            anchors.fill: parent
            anchors.bottomMargin: scaffold.bottomInset
            size: "large"
            illustration: scaffold.notFoundIcon
            text: scaffold.notFoundText
        }
        EmptyWidget {
            objectName: "scaffoldEmpty"
            visible: paging.showEmpty
            anchors.fill: parent
            size: "large"
            text: scaffold.emptyText
        }
    }
}
