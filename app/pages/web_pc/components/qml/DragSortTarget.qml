// A drop zone for dragged rows: a thin line on its top edge while an acceptable row is over it (or while the
// page says another target stands for it); reports the dropped value and nothing else.
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components

Item {
    id: root
    // Given the dropped value.
    property var acceptAction: null
    // Optional predicate on the dragged value.
    property var canAccept: null
    property bool targetEnabled: true
    property real indicatorInset: 0
    property string dragKey: "dragSort"
    default property alias content: holder.data
    readonly property bool dragOver: drop.containsDrag
    readonly property bool highlighted: drop.containsDrag && drop.drag.source !== null
                                        && accepts(drop.drag.source.dragData)
    // The value over this target while it is highlighted.
    readonly property var hoveredValue: highlighted ? drop.drag.source.dragData : undefined
    // Optional: whether this target draws the line for the value it would take (another row may stand for it).
    property var lineFor: null
    // Draws the line though the pointer is over another target that stands for this one.
    property bool lineShown: false
    readonly property bool showsLine: lineShown
                                      || (highlighted && (typeof lineFor !== "function" || lineFor(hoveredValue)))

    function accepts(value) { return DragSortRules.accepts(targetEnabled, canAccept, value) }

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }

    DropArea {
        id: drop
        anchors.fill: parent
        keys: [root.dragKey]
        onDropped: (event) => {
            const source = event.source
            if (!source || !root.acceptAction || !root.accepts(source.dragData))
                return
            event.accept()
            // After the drag has wound down: the page usually rebuilds the rows, this one and the dragged one.
            const value = source.dragData
            const action = root.acceptAction
            Qt.callLater(() => action(value))
        }
    }

    Rectangle {
        objectName: "dragSortLine"
        // Its height and its colour (from transparent) follow one eased value: one animation per change
        // instead of one for each, which a drag pays at every row it crosses.
        property real shown: root.showsLine ? 1 : 0
        Behavior on shown { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        readonly property color full: Theme.tokens.colors.primary02
        visible: shown > 0
        x: root.indicatorInset
        width: Math.max(0, root.width - root.indicatorInset)
        height: 2 * shown
        radius: 2
        color: Qt.rgba(full.r * shown, full.g * shown, full.b * shown, full.a * shown)
    }
}
