import QtQuick
import Korvella.Extension
import Qt5Compat.GraphicalEffects
import Korvella.Design

// An attachment at `size`: a video shows its poster; a local file, scaled to cover, wins over the address.
// Clipped to the four corner radii.
Item {
    id: thumb
    property var attachment: ({})
    property size size: Qt.size(0, 0)
    property real topLeftRadius: 0
    property real topRightRadius: 0
    property real bottomLeftRadius: 0
    property real bottomRightRadius: 0
    readonly property var source: UiUtils.thumbnailSource(attachment || {})
    readonly property Item image: picture

    width: size.width
    height: size.height

    // Equal corners are cut into the picture's pixels; unequal ones go through a mask, which hides the picture.
    readonly property bool uniformCorners: topLeftRadius === topRightRadius && topLeftRadius === bottomLeftRadius
                                           && topLeftRadius === bottomRightRadius

    AppImage {
        id: picture
        objectName: "thumbnailImage"
        width: thumb.width
        height: thumb.height
        file: thumb.source.localFile || ""
        url: thumb.source.localFile ? "" : (thumb.source.address || "")
        fit: AppImage.Cover
        radius: thumb.uniformCorners ? thumb.topLeftRadius : 0
    }
    Canvas {
        id: mask
        anchors.fill: parent
        visible: false
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const w = width, h = height
            const cap = (r) => Math.max(0, Math.min(r, w / 2, h / 2))
            const tl = cap(thumb.topLeftRadius), tr = cap(thumb.topRightRadius)
            const br = cap(thumb.bottomRightRadius), bl = cap(thumb.bottomLeftRadius)
            ctx.fillStyle = "white"
            ctx.beginPath()
            ctx.moveTo(tl, 0)
            ctx.lineTo(w - tr, 0)
            ctx.arcTo(w, 0, w, tr, tr)
            ctx.lineTo(w, h - br)
            ctx.arcTo(w, h, w - br, h, br)
            ctx.lineTo(bl, h)
            ctx.arcTo(0, h, 0, h - bl, bl)
            ctx.lineTo(0, tl)
            ctx.arcTo(0, 0, tl, 0, tl)
            ctx.closePath()
            ctx.fill()
        }
    }
    Loader {
        anchors.fill: parent
        active: !thumb.uniformCorners
        sourceComponent: OpacityMask {
            source: picture
            maskSource: mask
        }
    }
}
