// Avatar, name and time above the first message of a run. Nearly every row of a list has one: it is a few
// plain items over the live avatar and name, with the rare parts (bot label, NFT badge) made only when shown.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

Item {
    id: root
    required property imMessage message
    property string communityId
    implicitWidth: time.x + time.implicitWidth + 16
    height: 48

    LiveAvatar { id: face; userId: root.message.author }
    LiveNickname {
        id: nick
        userId: root.message.author
        communityId: root.communityId
        channelId: root.message.channelId
        colorByRole: true
        allowRequest: false
        fallbackName: ImRows.namesVersion >= 0 ? ImRows.userName(root.message.author) : ""
    }

    // The picture: the app's own for the service, the default one for a deleted account.
    Rectangle {
        id: avatar
        objectName: "authorAvatar"
        readonly property string userId: root.message.author
        readonly property bool fixed: face.reserved || face.loaded && face.deleted
        x: 24
        width: 40
        height: 40
        radius: 20
        color: fixed || !face.loaded ? "transparent" : Theme.tokens.colors.fill01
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
            enabled: !face.reserved && UserInfoOpener.opens(root.message.author)
            cursorShape: Qt.PointingHandCursor
            onTapped: UserInfoOpener.open(root.message.author)
        }
    }
    Text {
        id: name
        objectName: "authorName"
        x: 70
        y: 2 + (nameHeight - implicitHeight) / 2
        // The bot label is taller than the name: both centre on the taller.
        readonly property real nameHeight: Math.max(implicitHeight, tag.item ? tag.item.height : 0)
        visible: nick.hasName
        text: nick.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
        color: nick.roleColor.valid ? nick.roleColor : Theme.tokens.colors.text01
    }
    Loader {
        id: tag
        objectName: "botTag"
        active: nick.hasName && (nick.reserved || nick.isBot)
        visible: active
        x: name.x + name.implicitWidth + 4
        y: 2 + (name.nameHeight - height) / 2
        sourceComponent: nick.reserved ? reservedTag : appTag
    }
    Component { id: appTag; AppTag { isOfficial: nick.isOfficial } }
    Component { id: reservedTag; Tag { text: "APP"; textColor: Theme.tokens.colors.primary02; backgroundColor: "#3338C585" } }
    Text {
        id: time
        objectName: "time"
        x: 70 + (nick.hasName ? name.implicitWidth + (tag.item ? 4 + tag.item.width : 0) : 0) + 8
        y: 4
        text: ImRows.humanTime(root.message)
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: Theme.tokens.colors.text04
    }
}
