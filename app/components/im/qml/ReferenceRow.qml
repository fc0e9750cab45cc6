// The quoted message above a reply: its author and one excerpt, joined to the reply by a bracket; a click
// asks the list to jump to it. Every fifth row of a busy list is a reply: the row is a handful of plain items
// (no canvas, no nested loaders) so that scrolling past them stays cheap.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Item {
    id: root
    // The quoted record when the host has it; else the row looks the reply's reference up itself.
    property imMessage quoted
    property string channelId
    property string referenceId
    property string communityId
    QuotedMessage {
        id: lookup
        channelId: root.quoted.valid ? "" : root.channelId
        messageId: root.quoted.valid ? "" : root.referenceId
    }
    // Invalid while it is not found.
    readonly property imMessage found: quoted.valid ? quoted : lookup.message
    readonly property bool shown: found.valid && !found.expired
    // Read again when the language changes: a recalled or deleted message's quote says so in it.
    readonly property string content: shown && Tr.language !== "" ? found.quoteText : ""
    // Lays out the excerpt of a message this row does not quote yet, as it would show it, for the row that will.
    function layOutAhead(q: imMessage) {
        if (!q.valid || q.expired) return
        excerpt.layOutAhead(excerpt.markupOf(q.quoteText, q.quoteIcon))
    }
    width: parent ? parent.width : 400
    height: shown ? excerpt.y + excerpt.height : 0
    visible: shown

    // The bracket: the top-left corner of a rounded frame, the rest clipped away.
    Item {
        x: 36
        y: 10
        width: 26
        height: Math.max(0, root.height - 13)
        clip: true
        Rectangle {
            width: 60
            height: parent.height + 20
            radius: 5
            color: "transparent"
            border.width: 2
            border.color: Theme.tokens.colors.icon04
            antialiasing: true
        }
    }

    LiveAvatar { id: face; userId: root.shown ? root.found.author : "" }
    LiveNickname {
        id: nick
        userId: root.shown ? root.found.author : ""
        communityId: root.communityId
        colorByRole: true
        allowRequest: false
        fallbackName: ImRows.namesVersion >= 0 && root.shown ? root.found.authorName : ""
    }
    // The author's small picture: the app's own for the service, the default one for a deleted account.
    Rectangle {
        id: avatar
        objectName: "quotedAvatar"
        x: 64
        width: 20
        height: 20
        radius: 10
        readonly property bool fixed: face.reserved || face.loaded && face.deleted
        visible: face.reserved || face.loaded
        color: fixed ? "transparent" : Theme.tokens.colors.fill01
        AppImage {
            anchors.fill: parent
            visible: file !== "" || url !== ""
            radius: face.reserved ? 0 : 10
            file: face.reserved ? Identity.designAssetFile("avatar-app.svg")
                : face.loaded && face.deleted ? Identity.designAssetFile("Default community.svg") : ""
            url: !face.reserved && face.loaded && !face.deleted && face.url !== "" ? Identity.avatarAddress(face.url, face.isNft) : ""
            cdnSize: [240, 240]
        }
        Loader {
            active: !avatar.fixed && face.isNft
            x: 20 - 20 / 3
            y: 20 - 20 / 3
            sourceComponent: Image {
                source: Identity.designAsset("NFT-Tag.svg")
                width: 20 / 3
                height: 20 / 3
                sourceSize: Qt.size(40 / 3, 40 / 3)
            }
        }
    }
    // Made while there is a name: a Text made empty would have every move of the row walk all its children.
    Loader {
        id: name
        x: avatar.x + 24
        active: nick.hasName
        sourceComponent: Text {
            objectName: "quotedName"
            text: nick.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: nick.roleColor.valid ? nick.roleColor : Theme.tokens.colors.text01
        }
    }
    // The bot label is rare: made only for a bot's or the service's quote.
    Loader {
        active: nick.hasName && (nick.reserved || nick.isBot)
        x: name.x + name.implicitWidth + 4
        y: (name.implicitHeight - height) / 2
        sourceComponent: nick.reserved ? reservedTag : appTag
    }
    Component { id: appTag; AppTag { isOfficial: nick.isOfficial } }
    Component { id: reservedTag; Tag { text: "APP"; textColor: Theme.tokens.colors.primary02; backgroundColor: "#3338C585" } }

    EmojiMessageText {
        id: excerpt
        objectName: "quotedText"
        x: 64
        y: 24
        width: root.width - x - 16
        sourceText: root.content
        showTrailingIcon: root.found.quoteIcon
        maximumLineCount: 2
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.tokens.colors.text01
        TapHandler {
            onTapped: if (!root.found.deleted) ImRows.jumpTo(root.found)
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
