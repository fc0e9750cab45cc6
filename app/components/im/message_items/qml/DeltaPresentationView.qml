// Rich text shown read-only: a Delta's blocks (paragraphs, headings, quotes, list items, pictures, video posters,
// dividers) stacked 12 apart at the full width. Messages hand it their parsed blocks; a circle post hands it its
// Delta. Long bodies make only the blocks near the view (see RichBlockStack).
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

Item {
    id: view
    // The Delta: its operations as a JSON text, a {"ops": [...]} object or a list. Ignored when `blocks` is given.
    property var content
    property string communityId
    property var blocks: ImItems.deltaBlocks(content, communityId, {
        link: Theme.tokens.colors.bluePrimary, mention: Theme.tokens.colors.primary01,
        channel: Theme.tokens.colors.bluePrimary })
    property real padding: 0
    // When given, the stack is cut at this height and does not scroll.
    property real maxHeight: -1
    // The width pictures may take.
    property real maxWidth: 600
    property string heroPrefix
    property bool mobile: false
    // The message the text belongs to, for the link chain and mention taps; none for a post.
    property var message: null
    property string channelId: message && message.channelId !== undefined ? message.channelId : ""
    // Called with a web link's address; none: the in-app link chain opens it. Mentions and channels always go
    // to the link guard.
    property var linkHandler: null
    // A picture or video poster was tapped, with its index among the body's media.
    signal mediaTapped(int index)
    // The widest block's unwrapped width, and the stack's own height.
    readonly property real widest: stack.widest + 2 * padding
    readonly property real stackHeight: stack.implicitHeight
    readonly property alias madeCount: stack.madeCount
    readonly property real fullHeight: stack.implicitHeight + 2 * padding
    implicitWidth: maxWidth
    implicitHeight: maxHeight >= 0 ? Math.min(maxHeight, fullHeight) : fullHeight
    clip: maxHeight >= 0

    function openLink(link) {
        if (view.linkHandler && !link.startsWith("mention:") && !link.startsWith("channel:")) view.linkHandler(link)
        else links.activate(link)
    }

    LinkGuard { id: links; message: view.message; channelId: view.channelId }
    RichBlockStack {
        id: stack
        objectName: "richBlocks"
        x: view.padding
        y: view.padding
        width: view.width - 2 * view.padding
        spacing: 12
        fontFamily: Theme.controls.fontFamily
        delegates: ({ text: textBlock, divider: dividerBlock, image: mediaBlock, video: mediaBlock })
        blocks: view.blocks || []
    }
    Component {
        id: textBlock
        // A line: a heading, a quote with its bar, a list item behind its number or bullet, or a paragraph.
        Item {
            id: line
            property var block: ({})
            readonly property var look: stack.look(block)
            readonly property int heading: block.heading || 0
            readonly property bool quote: heading === 0 && block.quote === true
            readonly property bool listed: heading === 0 && !quote && (block.list || "") !== ""
            readonly property real lead: look.lead
            // A wrapping Text's implicit width is its unwrapped width.
            readonly property real naturalWidth: Math.ceil(lineText.implicitWidth) + lead
            readonly property color onSurface: Theme.tokens.colors.schemesOnSurface
            width: stack.width
            // Full rich text leaves the last line's extra spacing out of its implicit height.
            height: line.block.rich ? lineText.contentHeight : lineText.implicitHeight
            // Right-to-left text is aligned to the right by its own direction: its bar stands there too.
            readonly property bool rightToLeft: lineText.effectiveHorizontalAlignment === Text.AlignRight
            ImRichTextQuoteIndicatorBorder {
                objectName: "quoteBar"
                visible: line.quote
                rightToLeft: line.rightToLeft
                color: Qt.rgba(line.onSurface.r, line.onSurface.g, line.onSurface.b, 0.3)
            }
            Text {
                id: lineText
                objectName: line.heading > 0 ? "richHeading" : line.quote ? "richQuote" : line.listed ? "richListItem" : "richParagraph"
                x: line.quote && line.rightToLeft ? 0 : line.lead
                width: parent.width - line.lead
                readonly property string marker: !line.listed ? ""
                    : line.block.list === "ordered" ? line.block.number + ". " : "\u2022 "
                text: (marker !== "" ? "<font color=\"" + Theme.tokens.colors.schemesPrimary + "\">" + marker + "</font>" : "") + (line.block.html || "")
                textFormat: line.block.rich ? Text.RichText : Text.StyledText
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: line.look.pixelSize
                font.weight: line.look.demiBold ? Font.DemiBold : Font.Normal
                lineHeight: line.look.lineHeight
                color: line.quote ? Qt.rgba(line.onSurface.r, line.onSurface.g, line.onSurface.b, 0.8) : line.onSurface
                linkColor: Theme.tokens.colors.bluePrimary
                onLinkActivated: (link) => view.openLink(link)
                HoverHandler { cursorShape: lineText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
            }
        }
    }
    Component {
        id: dividerBlock
        Rectangle {
            objectName: "richDivider"
            property var block: ({})
            readonly property real naturalWidth: 0
            width: stack.width
            height: view.mobile ? 0.5 : 1
            color: Theme.tokens.colors.line03
        }
    }
    Component {
        id: mediaBlock
        Item {
            property var block: ({ url: "", width: 0, height: 0, unconstrained: false, index: 0, kind: "image", id: "" })
            readonly property real naturalWidth: image.implicitWidth
            objectName: "richTextMedia" + block.index
            // The picture flies from here into the phone gallery and back.
            PhotoHero.tag: view.heroPrefix !== "" && block.kind === "image" && block.id ? view.heroPrefix + block.id : ""
            width: image.width
            height: image.height
            ImSingleImage {
                id: image
                poster: parent.block.url
                mediaWidth: parent.block.width
                mediaHeight: parent.block.height
                video: parent.block.kind === "video"
                unconstrained: parent.block.unconstrained
                maxWidth: view.maxWidth
            }
            MouseArea {
                anchors.fill: parent
                onClicked: view.mediaTapped(parent.block.index)
            }
        }
    }
}
