// The item of a text message: one large emoji, or the rich text with its edit mark, folded at 600 px when the
// message asks for it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Column {
    id: root
    required property imMessage message
    property bool isPreview: false
    property string communityId
    readonly property string singleEmoji: ImRows.singleEmoji(message)
    readonly property bool foldable: (message.flags & 8) !== 0
    readonly property bool expanded: ImRows.namesVersion >= 0 && expandedState
    property bool expandedState: ImRows.isExpanded(message)
    // A long text shows in bounded steps; "Read more" under it adds the next one.
    readonly property int textParts: ImRows.textPartsVersion >= 0 ? ImRows.textParts(message) : 1
    readonly property bool moreText: ImRows.hasMoreText(message, textParts)
    readonly property alias textItem: text
    // The text's unwrapped width, for a host that sizes the item to it: known before the text is laid out, so the
    // text is laid out once, at the width it is given. The text's own height is its laid-out height.
    readonly property real naturalWidth: ImRows.richTextNaturalWidth(text.text, Theme.controls.fontFamily, 14, 1.43)
    // The links follow the message: a row the list reuses for another message shows that message's cards.
    readonly property var links: ImRows.previewLinks(message)
    spacing: 0

    Loader {
        active: root.singleEmoji !== ""
        visible: active
        sourceComponent: Image {
            objectName: "singleEmoji"
            source: ImRows.emojiUrl(root.singleEmoji)
            width: 60
            height: 60
            sourceSize: Qt.size(60 * Screen.devicePixelRatio, 60 * Screen.devicePixelRatio)
        }
    }

    Item {
        id: fold
        visible: root.singleEmoji === ""
        width: root.width
        readonly property bool overflows: root.foldable && !root.expanded && text.height > 600
        height: overflows ? 600 : text.height
        // Only a folded text has anything to cut: a clip on every row costs the scene a clip node and its region.
        clip: overflows

        MessageRichText {
            id: text
            objectName: "messageText"
            width: parent.width
            channelId: root.message.channelId
            message: root.message
            font.pixelSize: 14
            lineHeight: 1.43
            text: ImRows.namesVersion >= 0 ? ImRows.textHtml(root.message, root.communityId, Theme.tokens.colors.bluePrimary,
                Theme.tokens.colors.primary01, Theme.tokens.colors.primary02, Theme.tokens.colors.icon07, 14, 1.43, root.textParts) : ""
        }
        // The fade and "Read more" only for a folded long text.
        Loader {
            anchors.fill: parent
            active: fold.overflows
            visible: active
            sourceComponent: Item {
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: root.isPreview ? 64 : 96
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 0.5; color: root.parent && root.parent.bubbleColor !== undefined ? root.parent.bubbleColor : Theme.tokens.colors.fill14 }
                    }
                }
                AppTextButton {
                    objectName: "readMore"
                    visible: !root.isPreview
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16
                    label: Tr.readMore
                    pressHandler: () => { ImRows.setExpanded(root.message, true); root.expandedState = true }
                }
            }
        }
    }

    Loader {
        active: root.moreText && root.singleEmoji === "" && !fold.overflows && !root.isPreview
        visible: active
        sourceComponent: AppTextButton {
            objectName: "readMoreText"
            label: Tr.readMore
            pressHandler: () => ImRows.showMoreText(root.message)
        }
    }

    // Made only for a text with web links: most have none. Kept once made, so a reused row hands its cards to the
    // links of its next message instead of building new ones.
    Loader {
        active: root.links.length > 0 || item !== null
        visible: root.links.length > 0 && root.singleEmoji === "" && (root.message.flags & 2) === 0
        width: root.width
        sourceComponent: LinkPreview {
            objectName: "linkPreview"
            width: root.width
            links: root.links
            flags: root.message.flags
            ownUserId: ImRows.ownUserId
            ownMessage: root.message.own
            communityId: root.communityId
            busy: cardLinks.busy
            onOpened: (url) => cardLinks.activate(url)
            LinkGuard {
                id: cardLinks
                channelId: root.message.channelId
                message: root.message
            }
        }
    }
}
