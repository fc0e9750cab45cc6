// The format panel over the composer's toolbar: bold, italic and underline as one segmented row, the headings and
// body text, then the lists and the quote. What is active at the caret is highlighted; a heading or body choice
// shows at once while the page applies it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Pages.RichText

Rectangle {
    id: panel
    objectName: "mobileFormatPanel"
    property alias page: wrap.page
    readonly property alias wrap: wrap
    signal focusClaimRequested()

    implicitHeight: content.implicitHeight + 32
    radius: 12
    color: Theme.tokens.colors.schemesSurfaceContainerLowest
    border.width: 1
    border.color: Theme.tokens.colors.line03

    WebFontStyleWrapState {
        id: wrap
        onFocusClaimRequested: panel.focusClaimRequested()
    }

    // One button: a segment of the inline row (outer corners rounded, tinted when selected) or a block button
    // (outlined when selected).
    component FormatButton: Rectangle {
        id: button
        property string glyph
        property string tip
        property bool selected: false
        property bool segmented: false
        // "first", "middle" or "last" in a segmented row.
        property string segment: "middle"
        property bool bold: false
        property bool italic: false
        property bool underline: false
        signal tapped()
        height: 48
        radius: segmented ? (segment === "middle" ? 0 : 12) : 8
        color: segmented && selected ? Qt.alpha(Theme.tokens.colors.primary03, 0.12) : Theme.tokens.colors.fill02
        border.width: !segmented && selected ? 1 : 0
        border.color: Theme.tokens.colors.primary03
        // The segmented form rounds only the row's outer corners.
        Rectangle {
            visible: button.segmented && button.segment !== "middle"
            width: parent.width / 2
            height: parent.height
            x: button.segment === "first" ? parent.width / 2 : 0
            color: button.color
            z: -1
        }
        // Tooltips open upwards; the heading buttons have none.
        Loader {
            anchors.fill: parent
            sourceComponent: button.tip !== "" ? tipped : plain
        }
        Component {
            id: plain
            Item { Glyph { anchors.centerIn: parent; of: button } }
        }
        Component {
            id: tipped
            KvlTooltip {
                message: button.tip
                direction: KvlTooltip.Up
                Item {
                    width: button.width
                    height: button.height
                    Glyph { anchors.centerIn: parent; of: button }
                }
            }
        }
        TapHandler { onTapped: button.tapped() }
    }

    component Glyph: Text {
        required property var of
        text: of.glyph
        font.pixelSize: 20
        font.bold: of.bold
        font.italic: of.italic
        font.underline: of.underline
        color: of.selected ? Theme.tokens.colors.primary03 : Theme.tokens.colors.text01
    }

    Column {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 12

        Text {
            text: Tr.richTextFormat
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Row {
            id: inlineRow
            width: parent.width
            spacing: 1
            readonly property real cell: (width - 2 * spacing) / 3
            FormatButton {
                objectName: "formatBold"
                width: inlineRow.cell
                segmented: true; segment: "first"
                glyph: "B"; bold: true; tip: Tr.richTextBold
                selected: wrap.bold
                onTapped: wrap.toggleInline("bold")
            }
            FormatButton {
                objectName: "formatItalic"
                width: inlineRow.cell
                segmented: true; segment: "middle"
                glyph: "I"; italic: true; tip: Tr.richTextItalic
                selected: wrap.italic
                onTapped: wrap.toggleInline("italic")
            }
            FormatButton {
                objectName: "formatUnderline"
                width: inlineRow.cell
                segmented: true; segment: "last"
                glyph: "U"; underline: true; tip: Tr.richTextUnderline
                selected: wrap.underline
                onTapped: wrap.toggleInline("underline")
            }
        }
        Row {
            id: headingRow
            width: parent.width
            spacing: 8
            readonly property real cell: (width - 3 * spacing) / 4
            FormatButton {
                objectName: "formatHeading1"
                width: headingRow.cell
                glyph: "H1"; bold: true
                selected: wrap.header === 1
                onTapped: wrap.selectHeader(1)
            }
            FormatButton {
                objectName: "formatHeading2"
                width: headingRow.cell
                glyph: "H2"; bold: true
                selected: wrap.header === 2
                onTapped: wrap.selectHeader(2)
            }
            FormatButton {
                objectName: "formatHeading3"
                width: headingRow.cell
                glyph: "H3"; bold: true
                selected: wrap.header === 3
                onTapped: wrap.selectHeader(3)
            }
            FormatButton {
                objectName: "formatBody"
                width: headingRow.cell
                glyph: "T"
                selected: wrap.header === 0
                onTapped: wrap.selectBody()
            }
        }
        Row {
            id: blockRow
            width: parent.width
            spacing: 8
            readonly property real cell: (width - 3 * spacing) / 4
            FormatButton {
                objectName: "formatOrderedList"
                width: blockRow.cell
                glyph: "1."; tip: Tr.richTextOrderedList
                selected: wrap.list === "ordered"
                onTapped: wrap.toggleList("ordered")
            }
            FormatButton {
                objectName: "formatBulletList"
                width: blockRow.cell
                glyph: "\u2022"; tip: Tr.richTextUnorderedList
                selected: wrap.list === "bullet"
                onTapped: wrap.toggleList("bullet")
            }
            FormatButton {
                objectName: "formatQuote"
                width: blockRow.cell
                glyph: "\u201C"; tip: Tr.richTextBlockQuote
                selected: wrap.blockquote
                onTapped: wrap.toggleBlockquote()
            }
        }
    }
}
