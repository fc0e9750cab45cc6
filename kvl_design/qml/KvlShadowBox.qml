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
        // An opaque box hides the shadow under it: then only the edges it leaves are kept and drawn, a fraction
        // of the pixels a layer of the whole box blends in every frame (a dragged row repaints it per move).
        readonly property bool edgesOnly: active && surface.color.a >= 1
        layer.enabled: active && !edgesOnly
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

    // The edges as rectangles of the stack: full-width bands above and below, the sides between them, each
    // reaching as far as the widest soft edge and into the box by its rounded corners, which show what is under
    // them. The bands never overlap, so no pixel is drawn twice.
    readonly property var _edges: {
        if (!stack.edgesOnly)
            return []
        const s = root.shadow
        const p = stack.pad
        const w = Math.ceil(root.width)
        const h = Math.ceil(root.height)
        const grow = s.blurRadius / 2 + s.spreadRadius
        const reach = (d) => Math.min(p, Math.max(0, Math.ceil(grow + d) + 1))
        const l = reach(-s.offset.x), r = reach(s.offset.x), t = reach(-s.offset.y), b = reach(s.offset.y)
        const c = Math.ceil(Math.min(surface.radius, w / 2, h / 2))
        const left = p - l, right = p + w + r
        const topEnd = p + c, bottomStart = Math.max(topEnd, p + h - c)
        return [Qt.rect(left, p - t, right - left, t + c),
                Qt.rect(left, bottomStart, right - left, p + h + b - bottomStart),
                Qt.rect(left, topEnd, l + c, bottomStart - topEnd),
                Qt.rect(p + w - c, topEnd, r + c, bottomStart - topEnd)].filter((e) => e.width > 0 && e.height > 0)
    }
    Repeater {
        model: root._edges
        ShaderEffectSource {
            required property rect modelData
            sourceItem: stack
            hideSource: true
            sourceRect: modelData
            x: stack.x + modelData.x
            y: stack.y + modelData.y
            width: modelData.width
            height: modelData.height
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
