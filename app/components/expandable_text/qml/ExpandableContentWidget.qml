// Clips its content to `maxHeight` until expanded; the owner's expand control shows only when the content
// was cut.
import QtQuick

Item {
    id: root
    default property alias content: holder.data
    property real maxHeight: 100
    property bool expanded: false
    property bool fullWidth: false
    property real overflowMinWidth: 0
    // function(expanded, toggle) -> Component or null: the expand control.
    property Component expandButton: null
    signal expandedToggled(bool expanded)

    property bool _expanded: expanded
    property bool isOverflowing: false
    onExpandedChanged: _expanded = expanded

    readonly property real contentHeight: holder.childrenRect.height
    implicitWidth: Math.max(holder.childrenRect.width, isOverflowing ? overflowMinWidth : 0)
    implicitHeight: _expanded ? contentHeight : Math.min(contentHeight, maxHeight)
    clip: true

    function toggleExpanded() {
        _expanded = !_expanded
        expandedToggled(_expanded)
    }
    // A height of at least maxHeight counts as cut, so content exactly that high shows the control.
    function checkOverflow() { isOverflowing = contentHeight >= maxHeight }
    // A timer of its own, not Qt.callLater: a deferred call outlives an item destroyed meanwhile.
    onContentHeightChanged: overflowCheck.restart()
    Component.onCompleted: overflowCheck.restart()
    Timer { id: overflowCheck; interval: 0; onTriggered: root.checkOverflow() }

    Item {
        id: holder
        width: root.fullWidth ? root.width : childrenRect.width
        height: childrenRect.height
        onChildrenChanged: if (root.fullWidth) for (let i = 0; i < children.length; ++i) children[i].width = root.width
    }

    Loader {
        anchors.fill: parent
        active: root.isOverflowing && root.expandButton !== null
        sourceComponent: root.expandButton
        property bool expanded: root._expanded
        property var toggle: root.toggleExpanded
    }
}
