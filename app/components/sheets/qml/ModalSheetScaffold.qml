// A sheet opened as a route: rises from the bottom to its opening stop, rests on one or two stops, and is
// dismissed by a drag past 30 % of its height. The bottom bar stays at the screen's lower edge.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: scaffold
    objectName: "modalSheetScaffold"
    property Component body: null
    property Component appBar: null
    property Component bottomBar: null
    property bool isScrollControlled: false
    property var initialPosition: undefined
    property var maxPosition: undefined
    property var background: undefined
    property bool showDragHandle: true
    property bool bottomBarIgnoreSafeArea: false
    property real bottomSafeArea: 0

    readonly property real upperStop: maxPosition !== undefined && maxPosition !== null ? maxPosition : 1.0
    readonly property real lowerStop: initialPosition !== undefined && initialPosition !== null ? initialPosition : 0.6
    readonly property var stops: isScrollControlled ? [lowerStop, upperStop] : [upperStop]
    readonly property real openingPosition: isScrollControlled ? lowerStop : upperStop
    // The visible share of the sheet's height.
    property real position: openingPosition
    signal dismissRequested()

    function release(velocity) {
        // A long or fast drag below the lowest stop closes the sheet; otherwise the nearest stop holds.
        const lowest = stops[0]
        if (position < lowest - 0.3 || velocity > 50 * 20) { dismissRequested(); return }
        let best = stops[0]
        for (const s of stops) if (Math.abs(s - position) < Math.abs(best - position)) best = s
        position = best
    }
    onDismissRequested: DialogHost.popRoute(scaffold)
    // Opened as the generic sheet's route (a phone's layouts), its parts come from the route's fields.
    Component.onCompleted: {
        const route = DialogHost.routeOf(scaffold)
        const fields = route && route.fields ? route.fields : {}
        const load = function(loader, view) {
            if (view && view.component) loader.setSource(view.component, view.properties || {})
        }
        if (!appBar) load(appBarLoader, fields.appBar)
        if (!body) load(bodyLoader, fields.body)
        if (!bottomBar) load(bottomBarLoader, fields.bottomBar)
        if (background === undefined && fields.background !== undefined) background = fields.background
        if (fields.showDragHandle !== undefined) showDragHandle = fields.showDragHandle
        if (fields.isScrollControlled !== undefined) isScrollControlled = fields.isScrollControlled
        if (fields.initialPosition !== undefined) initialPosition = fields.initialPosition
        if (fields.maxPosition !== undefined) maxPosition = fields.maxPosition
        if (fields.bottomBarIgnoreSafeArea !== undefined) bottomBarIgnoreSafeArea = fields.bottomBarIgnoreSafeArea
    }

    // The generic sheet's content (`fitsSheet`) sets the sheet's height, with the bars, up to the viewport's; the
    // stops are shares of that height.
    readonly property real sheetHeight: bodyLoader.item && bodyLoader.item.fitsSheet === true
        ? Math.min(height, top.height + bodyLoader.item.implicitHeight + bottomBarLoader.height) : height

    Rectangle {
        id: sheet
        objectName: "sheet"
        width: parent.width
        height: scaffold.sheetHeight
        y: parent.height - height * scaffold.position
        color: scaffold.background !== undefined ? scaffold.background
                                                  : Theme.tokens.colors.schemesSurfaceContainerLowest
        radius: 24
        // Square bottom corners.
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 24; color: parent.color }

        DragHandler {
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            property real startPosition: 0
            onActiveChanged: {
                if (active) startPosition = scaffold.position
                else scaffold.release(centroid.velocity.y)
            }
            onTranslationChanged: scaffold.position = Math.min(scaffold.upperStop,
                                                               startPosition - translation.y / sheet.height)
        }
        // Handlers take only passive grabs, which let a press on past the page's barrier to the tap handlers of
        // whatever lies beneath (a tap on the sheet reached the shell's controls); this one takes it for the sheet.
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; acceptedButtons: Qt.AllButtons }

        Column {
            id: top
            width: parent.width
            DragIndicator { visible: scaffold.showDragHandle; anchors.horizontalCenter: parent.horizontalCenter }
            Loader { id: appBarLoader; width: parent.width; sourceComponent: scaffold.appBar }
        }
        Loader {
            id: bodyLoader
            objectName: "sheetBody"
            anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom }
            sourceComponent: scaffold.body
            clip: true
        }
    }
    Loader {
        id: bottomBarLoader
        objectName: "sheetBottomBar"
        width: parent.width
        // At the screen's edge whatever the sheet's position.
        y: parent.height - height
        sourceComponent: scaffold.bottomBar
        height: item ? item.implicitHeight + (scaffold.bottomBarIgnoreSafeArea ? 0 : Math.max(scaffold.bottomSafeArea, 16)) : 0
    }
}
