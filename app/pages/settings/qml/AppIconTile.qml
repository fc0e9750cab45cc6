// An application's icon in a rounded tile, or its name's first letter while it has none.
import QtQuick
import Korvella.Design

Rectangle {
    id: tile
    property string source: ""
    property string name: ""
    radius: 8
    // Only a picture can reach past the tile (a cropped one); the letter never does, and a clip costs every frame.
    clip: image.status === Image.Ready
    color: Theme.tokens.colors.fill03
    Text {
        anchors.centerIn: parent
        visible: image.status !== Image.Ready
        text: tile.name.length > 0 ? tile.name.charAt(0).toUpperCase() : ""
        font.family: Theme.controls.fontFamily
        font.pixelSize: Math.round(tile.height * 0.45)
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text02
    }
    Image {
        id: image
        anchors.fill: parent
        visible: status === Image.Ready
        source: tile.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
}
