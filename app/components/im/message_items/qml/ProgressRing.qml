// A round progress ring: determinate with `value` 0..1, or turning without end when `indeterminate`.
import QtQuick

Canvas {
    id: ring
    property real value: 0
    property bool indeterminate: false
    property real stroke: 2
    property color color: "white"
    property real turn: 0
    width: 24
    height: 24
    onValueChanged: requestPaint()
    onTurnChanged: requestPaint()
    onColorChanged: requestPaint()
    NumberAnimation on turn { running: ring.indeterminate && ring.visible; from: 0; to: 2 * Math.PI; duration: 1000; loops: Animation.Infinite }
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.lineWidth = stroke
        ctx.lineCap = "round"
        ctx.strokeStyle = color
        const r = Math.min(width, height) / 2 - stroke / 2
        const start = indeterminate ? turn : -Math.PI / 2
        const sweep = indeterminate ? Math.PI * 1.5 : 2 * Math.PI * Math.max(0, Math.min(1, value))
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, r, start, start + sweep, false)
        ctx.stroke()
    }
}
