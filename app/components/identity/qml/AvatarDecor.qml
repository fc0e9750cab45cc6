// What an avatar draws over its picture, made only while one of them shows: the ring and the NFT badge.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: decor
    required property real size
    required property real borderWidth
    required property bool ring
    required property color ringColor
    required property bool tag
    required property real tagSize
    width: size
    height: size

    Loader {
        objectName: "avatarRing"
        active: decor.ring
        visible: active
        sourceComponent: Rectangle {
            width: decor.size
            height: decor.size
            radius: decor.size / 2
            color: "transparent"
            border.width: decor.borderWidth
            border.color: decor.ringColor
        }
    }
    Loader {
        objectName: "nftTag"
        active: decor.tag
        visible: active
        x: decor.size - decor.borderWidth - decor.tagSize
        y: decor.size - decor.borderWidth - decor.tagSize
        sourceComponent: Image {
            source: Identity.designAsset("NFT-Tag.svg")
            width: decor.tagSize
            height: decor.tagSize
            sourceSize: Qt.size(decor.tagSize * 2, decor.tagSize * 2)
        }
    }
}
