// An app's picture in a circle, or the primary colour at 12 % with the app symbol while it has no icon.
import QtQuick
import Korvella.Design

Rectangle {
    id: image
    property string source: ""
    property int symbolSize: 32
    radius: width / 2
    clip: true
    color: Qt.alpha(Theme.tokens.colors.primary02, 0.12)
    KvlIcon {
        objectName: "appPlaceholderSymbol"
        anchors.centerIn: parent
        visible: image.source === ""
        codePoint: 0xF215
        size: image.symbolSize
        color: Theme.tokens.colors.primary02
    }
    Image {
        anchors.fill: parent
        visible: image.source !== ""
        source: image.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
}
