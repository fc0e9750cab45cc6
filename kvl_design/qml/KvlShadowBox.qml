// A filled rounded box casting one shadow token (Theme.tokens.effects.shadowCard and the like).
import QtQuick
import Qt5Compat.GraphicalEffects
import Korvella.Design

Item {
    id: root
    property var shadow: Theme.tokens.effects.shadowCard
    property bool shadowVisible: true
    property alias color: surface.color
    property alias radius: surface.radius
    property alias border: surface.border
    default property alias content: surface.data

    // The design's blur radius as a Gaussian deviation, turned into the effect's radius.
    readonly property real _sigma: shadow ? shadow.blurRadius * 0.57735 + 0.5 : 0
    readonly property real _radius: Math.min(32, Math.max(0, _sigma * 3.3333 - 1))

    Rectangle {
        id: surface
        anchors.fill: parent
        color: Theme.tokens.colors.fill04
        layer.enabled: root.shadowVisible && root.shadow !== undefined
        layer.effect: DropShadow {
            transparentBorder: true
            horizontalOffset: root.shadow.offset.x
            verticalOffset: root.shadow.offset.y
            radius: root._radius
            samples: 1 + 2 * Math.ceil(root._radius)
            color: root.shadow.color
        }
    }
}
