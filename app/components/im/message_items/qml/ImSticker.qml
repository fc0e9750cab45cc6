// A sticker message: its picture in a fixed square; a tap opens it enlarged in the gallery.
import QtQuick
import Korvella.Design
import Korvella.Im

Item {
    id: root
    required property var message
    property bool fromPinList: false
    readonly property string heroTag: ImItems.stickerHeroTag(message, fromPinList)
    implicitWidth: 160
    implicitHeight: 160
    width: 160
    height: 160
    AppImage {
        objectName: "sticker"
        anchors.fill: parent
        url: ImItems.stickerUrl(root.message)
        cdnSize: [480, 480]
        fit: AppImage.Contain
        radius: 8
    }
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.width: 0.5
        border.color: Theme.tokens.colors.border01
    }
    MouseArea {
        anchors.fill: parent
        onClicked: ImItems.previewSticker(root.message, root.fromPinList)
    }
}
