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
            height: root.maxHeight >= 0 ? Math.min(root.maxHeight, body.stackHeight + 12) : body.stackHeight + 12
            clip: root.maxHeight >= 0
            DeltaPresentationView {
                id: body
                y: 12
                width: parent.width
                height: stackHeight
                maxWidth: root.maxWidth
                heroPrefix: root.heroPrefix
                message: root.message
                blocks: root.doc.ok ? root.doc.blocks : []
                onMediaTapped: (index) => ImItems.previewRichMedia(root.message, index, root.heroPrefix)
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
}
