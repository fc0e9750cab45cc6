// Four corner brackets: the square's edges in the line colour with the middle 150 of each in the gap colour.
import QtQuick

Canvas {
    id: border
    property color lineColor: "black"
    property color gapColor: "white"
    readonly property real gap: 150
    onLineColorChanged: requestPaint()
    onGapColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        const w = width, h = height, g = gap / 2
        ctx.reset()
        ctx.lineWidth = 1
        ctx.strokeStyle = lineColor
        ctx.strokeRect(0.5, 0.5, w - 1, h - 1)
        ctx.strokeStyle = gapColor
        ctx.beginPath()
        ctx.moveTo(w / 2 - g, 0.5); ctx.lineTo(w / 2 + g, 0.5)
        ctx.moveTo(w - 0.5, h / 2 - g); ctx.lineTo(w - 0.5, h / 2 + g)
        ctx.moveTo(w / 2 - g, h - 0.5); ctx.lineTo(w / 2 + g, h - 0.5)
        ctx.moveTo(0.5, h / 2 - g); ctx.lineTo(0.5, h / 2 + g)
        ctx.stroke()
    }
}
