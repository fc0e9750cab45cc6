// A filled rounded box casting one shadow token (Theme.tokens.effects.shadowCard and the like).
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design

Item {
    id: root
    property var shadow: Theme.tokens.effects.shadowCard
    property bool shadowVisible: true
    property alias color: surface.color
    property alias radius: surface.radius
    property alias border: surface.border
    default property alias content: surface.data

    // The design's blur radius as a Gaussian deviation, within the reach the design's effects had.
    readonly property real _sigma: shadow ? shadow.blurRadius * 0.57735 + 0.5 : 0
    readonly property real _radius: Math.min(32, Math.max(0, _sigma * 3.3333 - 1))

    // The software renderer has no shader effects: there the blur is approximated by stacked soft edges,
    // painted once into a layer so that showing the box again (a reopened menu) only copies it.
    readonly property bool _shaders: GraphicsInfo.api !== GraphicsInfo.Software
    Item {
        id: stack
        readonly property bool active: !root._shaders && root.shadowVisible && root.shadow !== undefined
        // Room for the largest soft edge on every side.
        readonly property real pad: active ? Math.ceil(root.shadow.blurRadius / 2 + Math.abs(root.shadow.spreadRadius)
                                                       + Math.max(Math.abs(root.shadow.offset.x),
                                                                  Math.abs(root.shadow.offset.y))) + 1 : 0
        visible: active
        x: -pad
        y: -pad
        width: root.width + 2 * pad
        height: root.height + 2 * pad
        layer.enabled: active
        Repeater {
            model: stack.active ? 8 : 0
            Rectangle {
                required property int index
                readonly property real grow: root.shadow.blurRadius * index / 14 + root.shadow.spreadRadius
                x: stack.pad + root.shadow.offset.x - grow
                y: stack.pad + root.shadow.offset.y - grow
                width: root.width + 2 * grow
                height: root.height + 2 * grow
                radius: surface.radius + grow
                color: Qt.rgba(root.shadow.color.r, root.shadow.color.g, root.shadow.color.b, root.shadow.color.a / 6)
            }
        }
    }

    // A stretched picture of the blurred box behind the content: a blur effect would keep layers of the box's
    // size for as long as it is shown, and blur again when the content changes.
    KvlBoxShadow {
        id: caster
        anchors.fill: parent
        anchors.leftMargin: root.shadow ? root.shadow.offset.x : 0
        anchors.rightMargin: root.shadow ? -root.shadow.offset.x : 0
        anchors.topMargin: root.shadow ? root.shadow.offset.y : 0
        anchors.bottomMargin: root.shadow ? -root.shadow.offset.y : 0
        visible: root._shaders && root.shadowVisible && root.shadow !== undefined
        color: root.shadow ? root.shadow.color : "transparent"
        radius: surface.radius
        deviation: root._radius > 0 ? (root._radius + 1) / 3.3333 : 0
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        color: Theme.tokens.colors.fill04
    }
}
