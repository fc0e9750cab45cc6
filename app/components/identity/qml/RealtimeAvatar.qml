// A user's picture, kept current: the bot's own picture for the service, the default one for a deleted account.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    required property string userId
    required property real size
    required property bool showUserInfoOnTap
    property bool showNftTag: true
    property real nftTagSize: size / 3
    property color backgroundColor: Theme.tokens.colors.fill01
    property real borderWidth: 0
    property bool innerBorder: false
    property real radius: size / 2
    readonly property alias live: live
    implicitWidth: size
    implicitHeight: size

    LiveAvatar {
        id: live
        userId: root.userId
    }
    TapHandler {
        enabled: root.showUserInfoOnTap && !live.reserved && UserInfoOpener.opens(root.userId)
        cursorShape: Qt.PointingHandCursor
        onTapped: UserInfoOpener.open(root.userId, parent)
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
    Avatar {
        objectName: "avatar"
        visible: !live.reserved && live.loaded && !live.deleted
        size: root.size
        url: visible ? live.url : ""
        cdnSize: 240
        borderWidth: root.borderWidth
        innerBorder: root.innerBorder
        showNftTag: root.showNftTag && live.isNft
        isNft: live.isNft
        nftTagSize: root.nftTagSize
        backgroundColor: root.backgroundColor
        radius: root.radius
    }
}
