// The composer's attachment strip: a square thumbnail per picture, cropped
// to cover, each with a round remove button at its top right.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design
import Korvella.InputMenu

ListView {
    id: strip
    objectName: "inputMenuAttachments"

    property InputMenuState menuState
    property int size: 56

    height: count > 0 ? size + 8 : 0
    orientation: ListView.Horizontal
    spacing: 8
    interactive: contentWidth > width
    model: menuState ? menuState.attachments : []
    delegate: Item {
        id: item
        required property var modelData
        required property int index
        width: strip.size
        height: strip.size
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: Theme.tokens.colors.fill02
            clip: true
            Image {
                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                source: item.modelData.localFile ? "file://" + item.modelData.localFile : (item.modelData.url || "")
                sourceSize: Qt.size(strip.size * 2, strip.size * 2)
            }
        }
        AppIconButton {
            objectName: "removeAttachment"
            anchors.right: parent.right
            anchors.top: parent.top
            width: 20
            height: 20
            iconSize: 15
            glyph: 0xF1A6
            tapHandler: function() { strip.menuState.removeAttachment(item.index) }
        }
    }
}
