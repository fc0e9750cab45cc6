// Pull to refresh over a circle list's Flickable: pulled past the trigger distance and let go, the list reloads
// from its first page; the indicator holds its place until the answer, then shows how it went for a second.
// The list gives `refresh()`, `refreshing`, `refreshFailed` and `stateChanged`. The indicator is made only while
// pulled or refreshing, above the content, filling the gap the pulled content leaves; disabled, a pull does nothing.
import QtQuick
import Korvella.Components

Loader {
    id: pull
    required property Flickable flickable
    required property QtObject list
    property string indicatorName: "circleRefresh"
    property real triggerDistance: 50
    property int mode: ListDecisions.Inactive
    property int result: ListDecisions.NoResult
    readonly property real pulled: flickable ? Math.max(0, -flickable.contentY - flickable.topMargin) : 0
    readonly property bool busy: mode === ListDecisions.Processing || mode === ListDecisions.Processed

    parent: flickable
    width: flickable ? flickable.width : 0
    active: flickable !== null && flickable.visible && (pulled > 0 || mode !== ListDecisions.Inactive)

    onPulledChanged: {
        if (busy || !enabled) return
        mode = pulled <= 0 ? ListDecisions.Inactive : pulled >= triggerDistance ? ListDecisions.Armed : ListDecisions.Drag
    }
    Connections {
        target: pull.flickable
        function onDraggingChanged() {
            if (pull.flickable.dragging || pull.mode !== ListDecisions.Armed) return
            pull.mode = ListDecisions.Processing
            pull.flickable.topMargin = pull.triggerDistance
            pull.list.refresh()
        }
    }
    Connections {
        target: pull.list
        function onStateChanged() {
            if (pull.mode !== ListDecisions.Processing || pull.list.refreshing) return
            pull.result = pull.list.refreshFailed ? ListDecisions.Failed : ListDecisions.Success
            pull.mode = ListDecisions.Processed
            close.restart()
        }
    }
    Timer {
        id: close
        interval: 1000
        onTriggered: { pull.flickable.topMargin = 0; pull.mode = ListDecisions.Inactive }
    }
    sourceComponent: ClassicIndicator {
        objectName: pull.indicatorName
        width: pull.width
        triggerDistance: pull.triggerDistance
        mode: pull.mode
        result: pull.result
        offset: pull.busy ? Math.max(triggerDistance, -pull.flickable.contentY) : pull.pulled
    }
}
