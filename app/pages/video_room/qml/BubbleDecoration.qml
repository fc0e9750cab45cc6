// The speech bubble behind the push-to-talk tooltip: a body with corners of 4 over all but the bottom 8, and an
// arrow 12 wide pointing down from the middle of its lower edge.
import QtQuick
import QtQuick.Shapes

Shape {
    id: bubble
    property color color: "black"
    readonly property real arrowWidth: 12
    readonly property real arrowHeight: 8
    readonly property real cornerRadius: 4
    antialiasing: true
    ShapePath {
        fillColor: bubble.color
        strokeWidth: -1
        startX: bubble.cornerRadius; startY: 0
        PathLine { x: bubble.width - bubble.cornerRadius; y: 0 }
        PathArc { x: bubble.width; y: bubble.cornerRadius; radiusX: bubble.cornerRadius; radiusY: bubble.cornerRadius }
        PathLine { x: bubble.width; y: bubble.height - bubble.arrowHeight - bubble.cornerRadius }
        PathArc { x: bubble.width - bubble.cornerRadius; y: bubble.height - bubble.arrowHeight
                  radiusX: bubble.cornerRadius; radiusY: bubble.cornerRadius }
        PathLine { x: bubble.width / 2 + bubble.arrowWidth / 2; y: bubble.height - bubble.arrowHeight }
        PathLine { x: bubble.width / 2; y: bubble.height }
        PathLine { x: bubble.width / 2 - bubble.arrowWidth / 2; y: bubble.height - bubble.arrowHeight }
        PathLine { x: bubble.cornerRadius; y: bubble.height - bubble.arrowHeight }
        PathArc { x: 0; y: bubble.height - bubble.arrowHeight - bubble.cornerRadius
                  radiusX: bubble.cornerRadius; radiusY: bubble.cornerRadius }
        PathLine { x: 0; y: bubble.cornerRadius }
        PathArc { x: bubble.cornerRadius; y: 0; radiusX: bubble.cornerRadius; radiusY: bubble.cornerRadius }
    }
}
