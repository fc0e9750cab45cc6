// The settings content area's scrollbar: one thumb along the area's whole right edge for whichever page is
// shown, following the page's scroll view, draggable, and turning with the wheel anywhere over the area. No thumb
// while the page fits. Our own item: the pages' own scroll views show no bars.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Settings

Item {
    id: area
    property Item flickable: null
    property real minimumThumbLength: 48
    default property alias content: holder.data
    readonly property alias thumbLength: geometry.thumbLength
    readonly property alias thumbOffset: geometry.thumbOffset
    readonly property bool hovered: thumbHover.hovered

    ScrollThumb {
        id: geometry
        flickable: area.flickable
        trackLength: area.height
        minimumLength: area.minimumThumbLength
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    // Every wheel turn over the area, the page included, moves the page by its own delta.
    WheelHandler {
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: function(event) {
            const delta = event.pixelDelta.y !== 0 ? -event.pixelDelta.y : -event.angleDelta.y / 120 * 50
            geometry.wheel(delta)
        }
    }

    Item {
        id: track
        objectName: "fullHeightTrack"
        visible: geometry.thumbLength > 0
        anchors { right: parent.right; rightMargin: Theme.controls.scrollbarMargin }
        width: Theme.controls.scrollbarThickness || 6
        height: area.height

        Rectangle {
            id: thumb
            objectName: "fullHeightThumb"
            width: parent.width
            y: geometry.thumbOffset
            height: geometry.thumbLength
            radius: width / 2
            color: thumbHover.hovered || drag.active ? Theme.controls.scrollbarThumbHovered : Theme.controls.scrollbarThumb
            HoverHandler { id: thumbHover; cursorShape: Qt.PointingHandCursor }
            DragHandler {
                id: drag
                target: null
                xAxis.enabled: false
                onActiveChanged: active ? geometry.dragStarted() : geometry.dragEnded()
                onTranslationChanged: if (active) geometry.dragMoved(translation.y)
            }
        }
    }
}
