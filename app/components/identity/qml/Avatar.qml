// A square picture over a background circle, with an optional ring and NFT badge.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    property string url
    property real size: 32
    property real radius: size / 2
    property color backgroundColor: Theme.tokens.colors.fill01
    // The pixels asked of the file service, as a square; 0 for the shown size.
    property real cdnSize: 0
    property bool showNftTag: false
    property bool isNft: false
    property real nftTagSize: 16
    property real borderWidth: 0
    property bool innerBorder: false
    readonly property var geometry: Identity.avatarGeometry(size, borderWidth, innerBorder)
    readonly property alias image: image

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        width: root.size
        height: root.size
        radius: root.size / 2
        color: root.backgroundColor
    }
    AppImage {
        id: image
        objectName: "avatarImage"
        visible: root.url.length > 0
        url: visible ? Identity.avatarAddress(root.url, root.isNft) : ""
        x: root.geometry.inset
        y: root.geometry.inset
        width: root.geometry.imageEdge
        height: root.geometry.imageEdge
        radius: root.radius
        cdnSize: root.cdnSize > 0 ? [root.cdnSize, root.cdnSize] : undefined
    }
    Loader {
        active: root.showNftTag || root.borderWidth > 0
        sourceComponent: AvatarDecor {
            size: root.size
            borderWidth: root.borderWidth
            ring: root.borderWidth > 0
            ringColor: root.backgroundColor
            tag: root.showNftTag
            tagSize: root.nftTagSize
        }
    }
}
