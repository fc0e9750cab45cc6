// One choice of a grid of ready-made avatars: a ring shows the selected one (green) and the hovered one (grey).
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    // The grid's shared choice: an object whose `value` is the chosen address.
    property var selection: null
    property string url: ""
    property string selectedUrl: ""
    property bool hovered: false
    readonly property bool isSelected: url === selectedUrl

    implicitWidth: 56
    implicitHeight: 56

    Rectangle {
        anchors.fill: parent
        radius: 28
        color: Theme.tokens.colors.primary02
        Avatar {
            anchors.centerIn: parent
            url: root.url
            size: 56
            radius: 28
        }
    }
    Rectangle {
        objectName: "ring"
        anchors.fill: parent
        radius: 28
        color: "transparent"
        border.width: root.hovered || root.isSelected ? 2 : 0
        border.color: root.hovered ? Theme.tokens.colors.border01 : Theme.tokens.colors.primary02
    }
    UIFeedback2 {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onTapped: {
            if (root.selection)
                root.selection.value = root.url
            root.hovered = false
        }
    }
    HoverHandler {
        onHoveredChanged: root.hovered = hovered && !root.isSelected
    }
}
