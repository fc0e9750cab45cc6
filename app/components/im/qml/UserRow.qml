// Avatar, name and time above the first message of a run. Nearly every row of a list has one: one painted item
// over the live avatar and name, with the picture and the rare parts (bot label, NFT badge) made only when shown.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

// The painted line is the row itself: an item around it would be one more node in nearly every row.
AuthorLine {
    id: root
    required property imMessage message
    property string communityId
    height: 48
    // The theme's colours; a row that has them already hands them over, so this line reads no theme of its own.
    property appColors colors: Theme.tokens.colors

    LiveAvatar { id: face; userId: root.message.author }
    LiveNickname {
        id: nick
        userId: root.message.author
        communityId: root.communityId
        channelId: root.message.channelId
        colorByRole: true
        allowRequest: false
        fallbackName: ImRows.namesVersion >= 0 ? root.message.authorName : ""
    }

    // A cross-post names its community instead of its author: the line of its own below draws it all.
    readonly property bool crossPosted: root.message.crossPosted
    // The disc, name and time.
    name: nick.name
    nameShown: nick.hasName && !crossPosted
    timeText: crossPosted ? "" : root.message.humanTime
    fontFamily: Theme.controls.fontFamily
    nameColor: nick.roleColor.valid ? nick.roleColor : colors.text01
    timeColor: colors.text04
    discColor: avatar.fixed || !face.loaded || crossPosted ? "transparent" : colors.fill01
    tagSize: tag.item ? Qt.size(tag.item.width, tag.item.height) : Qt.size(0, 0)
    // The picture over the disc: the app's own for the service, the default one for a deleted account.
    Item {
        id: avatar
        objectName: "authorAvatar"
        readonly property string userId: root.message.author
        readonly property bool fixed: face.reserved || face.loaded && face.deleted
        visible: !root.crossPosted
        x: 24
        width: 40
        height: 40
        AppImage {
            anchors.fill: parent
            visible: file !== "" || url !== ""
            radius: face.reserved ? 0 : 20
            file: face.reserved ? Identity.designAssetFile("avatar-app.svg")
                : face.loaded && face.deleted ? Identity.designAssetFile("Default community.svg") : ""
            url: !avatar.fixed && face.loaded && face.url !== "" ? Identity.avatarAddress(face.url, face.isNft) : ""
            cdnSize: [240, 240]
        }
        Loader {
            active: !avatar.fixed && face.loaded && face.isNft
            visible: active
            x: 40 - 40 / 3
            y: 40 - 40 / 3
            sourceComponent: Image {
                source: Identity.designAsset("NFT-Tag.svg")
                width: 40 / 3
                height: 40 / 3
                sourceSize: Qt.size(80 / 3, 80 / 3)
            }
        }
        TapHandler {
            enabled: !face.reserved && root.message.authorOpens
            cursorShape: Qt.PointingHandCursor
            onTapped: UserInfoOpener.open(root.message.author, parent)
        }
    }
    Loader {
        id: tag
        objectName: "botTag"
        active: nick.hasName && (nick.reserved || nick.isBot) && !root.crossPosted
        visible: active
        x: root.tagPosition.x
        y: root.tagPosition.y
        sourceComponent: nick.reserved ? reservedTag : appTag
    }
    Loader {
        active: root.crossPosted
        visible: active
        sourceComponent: CrossPostUserRow {
            message: root.message
            communityId: root.communityId
            colors: root.colors
        }
    }
    // A right click on the picture or the name opens the user's menu; a list that takes right presses itself
    // hands them here.
    function openMenuAt(x, y) {
        if (face.reserved || !root.message.authorOpens || root.crossPosted)
            return false
        UserInfoOpener.openMenu(root.message.author, root, x, y)
        return true
    }
    TapHandler {
        objectName: "authorMenuTap"
        acceptedButtons: Qt.RightButton
        onTapped: (point) => root.openMenuAt(point.position.x, point.position.y)
    }
    Component { id: appTag; AppTag { isOfficial: nick.isOfficial } }
    Component { id: reservedTag; Tag { text: "APP"; textColor: Theme.tokens.colors.primary02; backgroundColor: "#3338C585" } }
}
