// A user's picture, kept current: the bot's own picture for the service, the default one for a deleted account.
// It is in most rows, so it keeps to a few objects: one image serves the user's picture and the fixed ones, and
// the ring and the badge are made only while they show.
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
    readonly property bool fixed: live.reserved || (live.loaded && live.deleted)
    readonly property bool shown: !live.reserved && live.loaded && !live.deleted
    readonly property real inset: fixed || innerBorder ? 0 : borderWidth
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
    Rectangle {
        objectName: "avatar"
        visible: root.shown
        width: root.size
        height: root.size
        radius: root.size / 2
        color: root.backgroundColor
    }
    AppImage {
        objectName: "avatarImage"
        visible: root.fixed || (root.shown && live.url.length > 0)
        file: root.fixed ? Identity.designAssetFile(live.reserved ? "avatar-app.svg" : "Default community.svg") : ""
        url: root.shown ? Identity.avatarAddress(live.url, live.isNft) : ""
        cdnSize: root.fixed ? undefined : [240, 240]
        x: root.inset
        y: root.inset
        width: root.size - 2 * root.inset
        height: root.size - 2 * root.inset
        radius: root.fixed ? (live.reserved ? 0 : root.size / 2) : root.radius
    }
    Loader {
        id: decor
        readonly property bool ring: root.shown && root.borderWidth > 0
        readonly property bool tag: root.shown && root.showNftTag && live.isNft
        active: ring || tag
        sourceComponent: AvatarDecor {
            size: root.size
            borderWidth: root.borderWidth
            ring: decor.ring
            ringColor: root.backgroundColor
            tag: decor.tag
            tagSize: root.nftTagSize
        }
    }
}
