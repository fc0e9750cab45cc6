// Shows an image resource: an address through AppImage (with a placeholder while loading), a picked file
// cropped to fill, or nothing.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    property var image: undefined
    property var size: undefined
    property real radius: 0
    readonly property var resource: FormResource.of(image)

    implicitWidth: size !== undefined ? size.width : picture.implicitWidth
    implicitHeight: size !== undefined ? size.height : picture.implicitHeight

    AppImage {
        id: picture
        objectName: "formImage"
        anchors.fill: parent
        visible: root.resource !== undefined && !root.resource.isNone
        url: root.resource !== undefined && root.resource.isNetwork ? root.resource.url : ""
        file: root.resource !== undefined && root.resource.isLocal ? root.resource.path : ""
        fit: AppImage.Cover
        radius: root.radius
        placeholder: Component {
            Rectangle {
                color: Theme.tokens.colors.line02
                KvlIcon { anchors.centerIn: parent; codePoint: 0xF1E2; color: Theme.tokens.colors.fill02 }
            }
        }
    }
}
