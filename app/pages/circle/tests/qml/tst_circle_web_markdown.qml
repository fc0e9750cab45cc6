import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Circle

Item {
    id: root
    width: 900
    height: 520

    // The post body's markdown item beside the painted row that stands in for it, each on its own ground.
    component Pair: Row {
        id: pair
        property string text
        property real textWidth
        readonly property alias markdown: markdown
        readonly property alias painted: painted
        spacing: 20
        Rectangle {
            width: pair.textWidth + 20; height: 500
            color: "white"
            Text {
                id: markdown
                x: 10; y: 10
                width: pair.textWidth
                text: pair.text
                textFormat: Text.MarkdownText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                lineHeight: 1.3
                color: "#1F2329"
            }
        }
        Rectangle {
            width: pair.textWidth + 20; height: 500
            color: "white"
            KvlRowText {
                id: painted
                x: 10; y: 10
                width: pair.textWidth
                text: pair.text
                wrap: true
                elide: false
                richMetrics: true
                pixelSize: 15
                lineHeight: 1.3
                color: "#1F2329"
            }
        }
    }
    Component { id: pairComponent; Pair {} }

    KorvellaTestCase {
        name: "CircleWebMarkdown"
        when: windowShown

        // One line; many lines, so that the lines' rounded steps part from the unrounded ones (the sixth line's
        // top lands either side of a half pixel); a word longer than the line; digits and marks at the start.
        function test_aPlainBodyDrawsAsTheMarkdownItem_data() {
            const walk = "The harbour wall runs out past the old lighthouse, and on a calm morning (like today) the "
                       + "water is flat enough to see the stones 3 metres down; it is 100% worth the walk! Bring a "
                       + "coat = the wind turns at noon / or so they say?"
            return [
                { tag: "one line", text: "Morning light over the boats.", width: 400, lines: 1 },
                { tag: "many lines", text: walk, width: 180, lines: 7 },
                { tag: "a word longer than the line", text: "Supercalifragilisticexpialidocious days", width: 110, lines: 3 },
                { tag: "digits first", text: "2024 was calm, 'mostly' \"fine\" - and quiet.", width: 160, lines: 2 },
            ]
        }
        function test_aPlainBodyDrawsAsTheMarkdownItem(data) {
            verify(CircleWebMarkdown.isPlain(data.text))
            const pair = createTemporaryObject(pairComponent, root, { text: data.text, textWidth: data.width })
            waitForRendering(pair)
            const md = pair.markdown, row = pair.painted
            compare(row.implicitHeight, md.implicitHeight)
            compare(row.height, md.height)
            verify(row.lineCount >= data.lines, row.lineCount + " lines")
            const img = grabImage(root)
            const dx = data.width + 40
            let differ = 0, ink = 0, first = ""
            for (let y = 0; y < 500; ++y) {
                for (let x = 0; x < data.width + 20; ++x) {
                    const a = img.pixel(x, y), b = img.pixel(x + dx, y)
                    if (!Qt.colorEqual(a, Qt.rgba(1, 1, 1, 1))) ++ink
                    if (!Qt.colorEqual(a, b)) {
                        if (!differ) first = x + "," + y + ": " + a + " against " + b
                        ++differ
                    }
                }
            }
            verify(ink > 100, "the markdown item drew its text")
            compare(differ, 0, "pixels differ, first at " + first)
        }

        // Whatever markdown could read as markup, a link or a block, or that may lay out other than one plain
        // paragraph, goes to the markdown item.
        function test_anythingDoubtfulGoesToTheMarkdownItem_data() {
            return [
                { tag: "strong", text: "a **bold** move" },
                { tag: "emphasis", text: "an _odd_ one" },
                { tag: "struck", text: "~~gone~~ now" },
                { tag: "code", text: "run `make` first" },
                { tag: "link", text: "see [the map](x) first" },
                { tag: "bare link", text: "see https//example.com or http://a.b" },
                { tag: "bare www link", text: "see WWW.example.com today" },
                { tag: "mail address", text: "write to harbour@example.com" },
                { tag: "html", text: "a <b>bold</b> move" },
                { tag: "entity", text: "fish &amp; chips" },
                { tag: "escape", text: "a \\ b" },
                { tag: "heading", text: "# Harbour" },
                { tag: "quote", text: "> said so" },
                { tag: "table", text: "a | b" },
                { tag: "list", text: "- one" },
                { tag: "rule", text: "---" },
                { tag: "ordered list", text: "1. one" },
                { tag: "ordered list, parenthesis", text: "12) twelve" },
                { tag: "plus list", text: "+ one" },
                { tag: "newline", text: "one\ntwo" },
                { tag: "folded spaces", text: "one  two" },
                { tag: "leading space", text: " one" },
                { tag: "trailing space", text: "one " },
                { tag: "tab", text: "one\ttwo" },
                { tag: "non-ASCII", text: "caf\u00e9 by the water" },
                { tag: "emoji", text: "boats \u{1F6A4}" },
                { tag: "empty", text: "" },
            ]
        }
        function test_anythingDoubtfulGoesToTheMarkdownItem(data) {
            verify(!CircleWebMarkdown.isPlain(data.text))
        }
    }
}
