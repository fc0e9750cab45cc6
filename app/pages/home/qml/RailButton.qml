// One square of the community rail: a pill on the left edge when selected, the name in a tooltip on hover.
import QtQuick
import Korvella.Design

Item {
    id: item
    property string tooltip
    property bool selected: false
    // The count badge at the top right (0 draws a dot) and the call marker at the bottom right.
    property bool badgeShown: false
    property int badgeNumber: 0
    property bool inCall: false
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
    KvlBadge {
        objectName: "railBadge"
        visible: item.badgeShown
        show: item.badgeShown
        count: item.badgeNumber
        color: Theme.tokens.colors.background03
        readonly property real lift: item.badgeNumber === 0 ? 2 : 3
        x: (item.width + 48) / 2 - width / 2 + lift
        y: (item.height - 48) / 2 - height / 2 + lift
        z: 2
    }
    Rectangle {
        objectName: "railCallMarker"
        visible: item.inCall
        width: 18
        height: 18
        radius: 9
        x: (item.width + 48) / 2 - 14
        y: (item.height + 48) / 2 - 14
        z: 2
        color: Theme.tokens.colors.extendedColorsCommonColorsCommonGreen
        border.width: 2
        border.color: Theme.tokens.colors.background03
        KvlIcon {
            anchors.centerIn: parent
            codePoint: 0xF1AC
            size: 12
            color: "white"
        }
    }
    HoverHandler { id: hover }
    TapHandler { onTapped: item.tapped() }
}
