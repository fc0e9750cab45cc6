// A list that refreshes when pulled down past its trigger distance and loads more near its end. The owner's
// handlers get a `done(result)` callback to call with ListDecisions.Success, Failed or NoMoreResult.
import QtQuick
import Korvella.Components

ListView {
    id: list
    property var refreshHandler: null
    property var loadHandler: null
    property real triggerDistance: 50
    // How close to the end a load starts by itself; negative never.
    property real infiniteScrollDistance: 70
    // How long the finished state stays before the indicator closes (ms).
    property int refreshHold: 1000
    property int loadHold: 0
    property bool showHeaderIndicator: true
    // The load footer's place in its area: Qt.AlignVCenter, Qt.AlignTop or Qt.AlignBottom.
    property int footerAlignment: Qt.AlignVCenter
    property real footerTriggerDistance: triggerDistance
    // Replace with null for no load footer, or with another view; it gets `list` as its owner.
    property Component loadFooter: Component {
        CustomClassicFooter {
            width: list.width
            mode: list.loadMode
            result: list.loadResult
            triggerDistance: list.footerTriggerDistance
            alignment: list.footerAlignment
        }
    }

    property int refreshMode: ListDecisions.Inactive
    property int refreshResult: ListDecisions.NoResult
    property int loadMode: ListDecisions.Inactive
    property int loadResult: ListDecisions.NoResult
    readonly property real pulled: Math.max(0, originY - contentY)

    boundsBehavior: Flickable.DragOverBounds
    pressDelay: 0
    clip: true
    footer: loadFooter

    function startRefresh() {
        if (typeof refreshHandler !== "function" || refreshMode === ListDecisions.Processing) return
        refreshMode = ListDecisions.Processing
        topMargin = triggerDistance
        refreshHandler(function(result) {
            refreshResult = result
            if (result !== ListDecisions.Failed) loadResult = result === ListDecisions.NoMoreResult ? result : ListDecisions.NoResult
            refreshMode = ListDecisions.Processed
            refreshClose.restart()
        })
    }
    function startLoad() {
        if (typeof loadHandler !== "function" || loadMode === ListDecisions.Processing
            || loadResult === ListDecisions.NoMoreResult) return
        loadMode = ListDecisions.Processing
        loadHandler(function(result) {
            loadResult = result
            loadMode = ListDecisions.Processed
            loadClose.restart()
        })
    }

    onPulledChanged: {
        if (refreshMode === ListDecisions.Processing || refreshMode === ListDecisions.Processed) return
        refreshMode = pulled <= 0 ? ListDecisions.Inactive
                    : pulled >= triggerDistance ? ListDecisions.Armed : ListDecisions.Drag
    }
    onDraggingChanged: if (!dragging && refreshMode === ListDecisions.Armed) startRefresh()
    onContentYChanged: {
        if (infiniteScrollDistance < 0 || count === 0) return
        const toEnd = contentHeight + originY - (contentY + height)
        if (toEnd <= infiniteScrollDistance && contentHeight > height) startLoad()
    }

    Timer {
        id: refreshClose
        interval: list.refreshHold
        onTriggered: { list.topMargin = 0; list.refreshMode = ListDecisions.Inactive }
    }
    Timer {
        id: loadClose
        interval: list.loadHold
        onTriggered: list.loadMode = ListDecisions.Inactive
    }

    ClassicIndicator {
        objectName: "refreshIndicator"
        parent: list
        visible: list.showHeaderIndicator && height > 0
        width: list.width
        offset: list.refreshMode === ListDecisions.Processing || list.refreshMode === ListDecisions.Processed
                ? Math.max(list.triggerDistance, list.pulled) : list.pulled
        triggerDistance: list.triggerDistance
        mode: list.refreshMode
        result: list.refreshResult
    }
}
