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

    // Equal corners are cut into the picture's pixels; unequal ones through a mask.
    readonly property bool uniformCorners: topLeftRadius === topRightRadius && topLeftRadius === bottomLeftRadius
                                           && topLeftRadius === bottomRightRadius

    // The software renderer runs no shaders: there unequal corners stay square.
    readonly property bool masked: !uniformCorners && GraphicsInfo.api !== GraphicsInfo.Software

    AppImage {
        id: picture
        objectName: "thumbnailImage"
        width: thumb.width
        height: thumb.height
        file: thumb.source.localFile || ""
        url: thumb.source.localFile ? "" : (thumb.source.address || "")
        fit: AppImage.Cover
        radius: thumb.uniformCorners ? thumb.topLeftRadius : 0
        // Kept visible, so it loads; the mask draws it.
        opacity: thumb.masked ? 0 : 1
    }
    // Four quarters, each the corner of a rounded box of its own radius.
    Item {
        id: mask
        anchors.fill: parent
        visible: false
        Repeater {
            model: [thumb.topLeftRadius, thumb.topRightRadius, thumb.bottomLeftRadius, thumb.bottomRightRadius]
            Item {
                required property int index
                required property real modelData
                readonly property bool onRight: index % 2 === 1
                readonly property bool onBottom: index >= 2
                x: onRight ? mask.width / 2 : 0
                y: onBottom ? mask.height / 2 : 0
                width: mask.width / 2
                height: mask.height / 2
                clip: true
                Rectangle {
                    x: parent.onRight ? -mask.width / 2 : 0
                    y: parent.onBottom ? -mask.height / 2 : 0
                    width: mask.width
                    height: mask.height
                    radius: Math.max(0, Math.min(parent.modelData, mask.width / 2, mask.height / 2))
                    color: "white"
                }
            }
        }
    }
    Loader {
        anchors.fill: parent
        active: thumb.masked
        sourceComponent: OpacityMask {
            source: ShaderEffectSource { sourceItem: picture; width: picture.width; height: picture.height }
            maskSource: mask
        }
    }
}
