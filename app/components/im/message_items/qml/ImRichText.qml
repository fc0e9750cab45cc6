// A rich-text message: the cleaned document as blocks 12 apart under its coloured title; fixed-size
// documents are 600 wide; a preview is cut at `maxHeight`.
import QtQuick
import Korvella.Design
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
    readonly property var doc: ImItems.richText(message)
    readonly property var bands: ({
        yellow: ["extendedColorsSecondaryColorsYellowContainer", "extendedColorsSecondaryColorsOnYellowContainer"],
        purple: ["extendedColorsSecondaryColorsPurpleContainer", "extendedColorsSecondaryColorsOnPurpleContainer"],
        pink: ["extendedColorsSecondaryColorsPinkContainer", "extendedColorsSecondaryColorsOnPinkContainer"],
        red: ["schemesErrorContainer", "schemesOnErrorContainer"],
        blue: ["schemesTertiaryContainer", "schemesOnTertiaryContainer"],
        green: ["schemesSecondaryContainer", "schemesOnSecondaryContainer"] })
    readonly property var band: bands[doc.theme || ""] || null
    readonly property real contentWidth: doc.fixed ? 600 : (doc.adaptive ? Math.min(maxWidth, body.widest) : maxWidth)
    implicitWidth: doc.ok ? contentWidth : unsupported.implicitWidth
    implicitHeight: doc.ok ? column.implicitHeight : unsupported.implicitHeight
    width: implicitWidth
    height: implicitHeight
    clip: maxHeight >= 0

    ImUnsupported { id: unsupported; visible: !root.doc.ok }
    Column {
        id: column
        visible: root.doc.ok
        width: root.contentWidth
        Rectangle {
            objectName: "titleBand"
            visible: (root.doc.title || "") !== ""
            width: parent.width
            height: visible ? titleText.implicitHeight + 16 : 0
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
            Column {
                id: body
                y: 12
                width: parent.width
                spacing: 12
                property real widest: 0
                Repeater {
                    model: root.doc.ok ? root.doc.blocks : []
                    delegate: Loader {
                        required property var modelData
                        sourceComponent: modelData.kind === "text" ? textBlock : modelData.kind === "divider" ? dividerBlock : mediaBlock
                        onLoaded: {
                            item.block = modelData
                            body.widest = Math.max(body.widest, item.naturalWidth)
                        }
                    }
                }
            }
            TapHandler { onLongPressed: root.longPressed() }
        }
    }
    Component {
        id: textBlock
        Text {
            property var block: ({})
            readonly property real naturalWidth: Math.ceil(measure.implicitWidth)
            width: root.contentWidth
            text: block.html || ""
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            lineHeight: 20 / 14
            color: Theme.tokens.colors.schemesOnSurface
            linkColor: Theme.tokens.colors.bluePrimary
            Text { id: measure; visible: false; text: parent.text; textFormat: Text.StyledText; font: parent.font }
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
            property var block: ({ url: "", width: 0, height: 0, unconstrained: false, index: 0, kind: "image" })
            readonly property real naturalWidth: image.implicitWidth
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
