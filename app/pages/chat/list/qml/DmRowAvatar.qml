// The partner's picture in a conversation row, drawn as the shared live avatar draws it without a ring or a
// tap, with fewer objects per row: the picture, the fixed pictures and the NFT tag are made only while shown.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    required property string userId
    required property real size
    readonly property bool shown: !live.reserved && live.loaded && !live.deleted
    readonly property real tagSize: size / 3
    implicitWidth: size
    implicitHeight: size

    LiveAvatar {
        id: live
        userId: root.userId
    }
    Loader {
        objectName: "fixedPicture"
        active: live.reserved || (live.loaded && live.deleted)
        sourceComponent: AppImage {
            width: root.size
            height: root.size
            file: Identity.designAssetFile(live.reserved ? "avatar-app.svg" : "Default community.svg")
            radius: live.reserved ? 0 : root.size / 2
        }
    }
    Rectangle {
        objectName: "avatar"
        visible: root.shown
        width: root.size
        height: root.size
        radius: root.size / 2
        color: Theme.tokens.colors.fill01
    }
    Loader {
        active: root.shown && live.url.length > 0
        sourceComponent: AppImage {
            objectName: "avatarImage"
            url: Identity.avatarAddress(live.url, live.isNft)
            width: root.size
            height: root.size
            radius: root.size / 2
            cdnSize: [240, 240]
        }
    }
    Loader {
        objectName: "nftTag"
        active: root.shown && live.isNft
        x: root.size - root.tagSize
        y: root.size - root.tagSize
        sourceComponent: Image {
            source: Identity.designAsset("NFT-Tag.svg")
            width: root.tagSize
            height: root.tagSize
            sourceSize: Qt.size(root.tagSize * 2, root.tagSize * 2)
        }
    }
}
