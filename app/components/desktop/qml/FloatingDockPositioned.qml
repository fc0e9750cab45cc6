// A small floating view inside a stack (the minimised call, a picture-in-picture video, the debug button):
// dragged anywhere within its margin, it glides to the nearer side on release. The place of each kind of
// dock is remembered for the rest of the process. Must be a direct child of the stack it floats in.
import QtQuick
import Korvella.Components

Item {
    id: dock

    // FloatingDockState.Global (its area the window) or FloatingDockState.PictureInPicture (its parent).
    required property int type
    property Component content
    // x, y, width, height stand for the left, top, right and bottom margins.
    property rect margin: Qt.rect(0, 0, 0, 0)
    property size dockSize: Qt.size(48, 48)
    // Above 0: the width is this fraction of the area's, held to maxWidth, and the height follows aspectRatio.
    property real widthFactor: 0
    property real maxWidth: Number.POSITIVE_INFINITY
    property real aspectRatio: 1
    readonly property alias dockState: positioned

    readonly property size areaSize: type === FloatingDockState.Global
        ? (Window.window ? Qt.size(Window.window.width, Window.window.height) : Qt.size(0, 0))
        : (parent ? Qt.size(parent.width, parent.height) : Qt.size(0, 0))

    x: positioned.x
    y: positioned.y
    width: positioned.width
    height: positioned.height

    FloatingDockState {
        id: positioned
        type: dock.type
        dockSize: dock.dockSize
        widthFactor: dock.widthFactor
        maxWidth: dock.maxWidth
        aspectRatio: dock.aspectRatio
        margin: dock.margin
        areaSize: dock.areaSize
    }

    Loader {
        objectName: "dockContent"
        anchors.fill: parent
        active: positioned.hasArea
        sourceComponent: dock.content
    }

    DragHandler {
        id: drag
        objectName: "dockDrag"
        target: null
        // Scene positions: the dock moves under the pointer, so its own coordinates would drift.
        property point last: Qt.point(0, 0)
        onActiveChanged: {
            if (active) {
                last = centroid.scenePressPosition
                positioned.dragStart()
                follow()
            } else {
                positioned.dragEnd()
            }
        }
        onCentroidChanged: if (active) follow()
        function follow() {
            const p = centroid.scenePosition
            positioned.dragUpdate(p.x - last.x, p.y - last.y)
            last = p
        }
        onCanceled: positioned.dragCancel()
    }

    Connections {
        target: dock.Window.window
        function onWidthChanged() { positioned.windowMetricsChanged() }
        function onHeightChanged() { positioned.windowMetricsChanged() }
    }
}
