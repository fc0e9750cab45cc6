// One square of the community rail: a pill on the left edge when selected, the name in a tooltip on hover.
import QtQuick
import Korvella.Design

Item {
    id: item
    property string tooltip
    property bool selected: false
    default property alias content: face.data
    signal tapped()

    width: 72
    height: 56

    Rectangle {
        objectName: "selectedPill"
        visible: item.selected || hover.hovered
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        width: 4
        height: item.selected ? 40 : 20
        radius: 2
        color: Theme.tokens.colors.text01
    }
    KvlTooltip {
        anchors.centerIn: parent
        width: 48
        height: 48
        message: item.tooltip
        direction: KvlTooltip.Right
        Item {
            id: face
            width: 48
            height: 48
        }
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: item.tapped() }
}
