// The frosted layer behind a bar in video mode: the strip of the backdrop under the bar, downscaled and blurred.
// The small texture keeps the blur cheap while the video frame changes under it.
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: layer
    property Item backdrop: null
    ShaderEffectSource {
        id: strip
        visible: false
        anchors.fill: parent
        sourceItem: layer.backdrop
        live: true
        sourceRect: layer.backdrop ? layer.backdrop.mapFromItem(layer, 0, 0, layer.width, layer.height) : Qt.rect(0, 0, 0, 0)
        textureSize: Qt.size(Math.max(1, layer.width / 8), Math.max(1, layer.height / 8))
    }
    FastBlur {
        anchors.fill: parent
        visible: layer.backdrop !== null
        source: strip
        radius: 32
    }
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.25)
    }
}
