// A rich-text message: the cleaned document as blocks 12 apart under its coloured title; fixed-size
// documents are 600 wide; a preview is cut at `maxHeight`.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    required property var message
    property bool isPreview: false
    property string heroPrefix
    property real maxHeight: -1
    property real maxWidth: 600
    signal longPressed()
    // Built again when shown names change: mentions and channels show live names.
    readonly property var doc: ImRows.namesVersion >= 0 ? ImItems.richText(message, {
        link: Theme.tokens.colors.bluePrimary, mention: Theme.tokens.colors.primary01,
        channel: Theme.tokens.colors.bluePrimary }) : ({})
    readonly property var bands: ({
        yellow: ["extendedColorsSecondaryColorsYellowContainer", "extendedColorsSecondaryColorsOnYellowContainer"],
        purple: ["extendedColorsSecondaryColorsPurpleContainer", "extendedColorsSecondaryColorsOnPurpleContainer"],
        pink: ["extendedColorsSecondaryColorsPinkContainer", "extendedColorsSecondaryColorsOnPinkContainer"],
        red: ["schemesErrorContainer", "schemesOnErrorContainer"],
        blue: ["schemesTertiaryContainer", "schemesOnTertiaryContainer"],
        green: ["schemesSecondaryContainer", "schemesOnSecondaryContainer"] })
    readonly property var band: bands[doc.theme || ""] || null
    readonly property real contentWidth: doc.fixed ? 600 : (doc.adaptive ? Math.min(maxWidth, Math.max(body.widest, titleWidth)) : maxWidth)
    readonly property real titleWidth: (doc.title || "") !== "" ? Math.ceil(titleMeasure.implicitWidth) + (band ? 24 : 0) : 0
    // Flags 8: folded at 600 px behind "Read More" until the reader opens it; the choice outlives the row.
    readonly property bool foldable: doc.ok && message && (message.flags & 8) !== 0
    property bool expandedState: foldable && ImRows.isExpanded(message)
    readonly property bool overflows: foldable && !expandedState && column.implicitHeight > 600
    implicitWidth: doc.ok ? (overflows ? Math.max(contentWidth, readMore.implicitWidth + 24) : contentWidth) : unsupported.implicitWidth
    implicitHeight: doc.ok ? (overflows ? 600 : column.implicitHeight) : unsupported.implicitHeight
    width: implicitWidth
    height: implicitHeight
    clip: maxHeight >= 0 || overflows

    LinkGuard { id: links; message: root.message; channelId: root.message && root.message.channelId !== undefined ? root.message.channelId : "" }
    Text { id: titleMeasure; visible: false; text: root.doc.title || ""; font: titleText.font; textFormat: Text.PlainText }
    ImUnsupported { id: unsupported; visible: !root.doc.ok }
    Column {
        id: column
        visible: root.doc.ok
        width: root.contentWidth
        Rectangle {
            objectName: "titleBand"
            visible: (root.doc.title || "") !== ""
            width: parent.width
            height: (root.doc.title || "") !== "" ? titleText.implicitHeight + 16 : 0
            color: root.band ? Theme.tokens.colors[root.band[0]] : "transparent"
            Text {
                id: titleText
                objectName: "richTitle"
                x: root.band ? 12 : 0
                width: parent.width - 2 * x
                anchors.verticalCenter: parent.verticalCenter
                text: root.doc.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
                lineHeight: 1.33
                color: root.band ? Theme.tokens.colors[root.band[1]] : Theme.tokens.colors.text02
            }
        }
        Item {
            id: bodyBox
            objectName: "richBody"
            width: parent.width
            height: root.maxHeight >= 0 ? Math.min(root.maxHeight, body.implicitHeight + 12) : body.implicitHeight + 12
            clip: root.maxHeight >= 0
            // A long document makes the items of only the blocks near the view (see RichBlockStack).
            RichBlockStack {
                id: body
                objectName: "richBlocks"
                y: 12
                width: parent.width
                spacing: 12
                fontFamily: Theme.controls.fontFamily
                delegates: ({ text: textBlock, divider: dividerBlock, image: mediaBlock, video: mediaBlock })
                blocks: root.doc.ok ? root.doc.blocks : []
            }
            TapHandler { onLongPressed: root.longPressed() }
        }
    }
    Rectangle {
        visible: root.overflows
        anchors.bottom: parent.bottom
        width: parent.width
        height: root.isPreview ? 64 : 96
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: root.parent && root.parent.bubbleColor !== undefined ? root.parent.bubbleColor : Theme.tokens.colors.fill14 }
        }
    }
    AppTextButton {
        id: readMore
        objectName: "readMore"
        visible: root.overflows && !root.isPreview
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        label: Tr.readMore
        pressHandler: () => { ImRows.setExpanded(root.message, true); root.expandedState = true }
    }
    Component {
        id: textBlock
        // A line: a heading, a quote with its bar, a list item behind its number or bullet, or a paragraph.
        Item {
            id: line
            property var block: ({})
            readonly property var look: body.look(block)
            readonly property int heading: block.heading || 0
            readonly property bool quote: heading === 0 && block.quote === true
            readonly property bool listed: heading === 0 && !quote && (block.list || "") !== ""
            readonly property real lead: look.lead
            // A wrapping Text's implicit width is its unwrapped width.
            readonly property real naturalWidth: Math.ceil(lineText.implicitWidth) + lead
            readonly property color onSurface: Theme.tokens.colors.schemesOnSurface
            width: root.contentWidth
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
                onLinkActivated: (link) => links.activate(link)
                HoverHandler { cursorShape: lineText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
            }
        }
    }
    Component {
        id: dividerBlock
        Rectangle {
            property var block: ({})
            readonly property real naturalWidth: 0
            width: root.contentWidth
            height: 1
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
            PhotoHero.tag: root.heroPrefix !== "" && block.kind === "image" && block.id ? root.heroPrefix + block.id : ""
            width: image.width
            height: image.height
            ImSingleImage {
                id: image
                poster: parent.block.url
                mediaWidth: parent.block.width
                mediaHeight: parent.block.height
                video: parent.block.kind === "video"
                unconstrained: parent.block.unconstrained
                maxWidth: root.maxWidth
            }
            MouseArea {
                anchors.fill: parent
                onClicked: ImItems.previewRichMedia(root.message, parent.block.index, root.heroPrefix)
            }
        }
    }
}
