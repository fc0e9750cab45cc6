// A user's picture, kept current: the bot's own picture for the service, the default one for a deleted account.
// It is in most rows, so it keeps to a few objects: one image serves the user's picture and the fixed ones, and
// the ring and the badge are made only while they show.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    // The key reaches the live view as the caller's binding sets it, before the picture's bindings first read
    // the view. (A required alias is not seen as set by a binding.)
    required property string userId
    onUserIdChanged: live.userId = userId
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
        url: root.shown ? live.address : ""
        cdnSize: root.fixed ? undefined : [240, 240]
        x: root.inset
        y: root.inset
        width: root.size - 2 * root.inset
        height: root.size - 2 * root.inset
        radius: root.fixed ? (live.reserved ? 0 : root.size / 2) : root.radius
    }
    // The ring and the badge, made only while one of them shows, without a Loader of their own: most rows have
    // neither.
    readonly property bool ring: shown && borderWidth > 0
    readonly property bool tag: shown && showNftTag && live.isNft
    property Item decor: null
    // The first evaluation already signals a change when it starts set.
    onRingChanged: placeDecor()
    onTagChanged: placeDecor()
    function placeDecor() {
        if ((ring || tag) === (decor !== null)) return
        if (decor) {
            decor.visible = false
            decor.destroy()
            decor = null
            return
        }
        decor = Qt.createComponent("AvatarDecor.qml").createObject(root, {
            size: Qt.binding(() => root.size), borderWidth: Qt.binding(() => root.borderWidth),
            ring: Qt.binding(() => root.ring), ringColor: Qt.binding(() => root.backgroundColor),
            tag: Qt.binding(() => root.tag), tagSize: Qt.binding(() => root.nftTagSize)
        })
    }
}
