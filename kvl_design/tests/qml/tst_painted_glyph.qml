import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 300
    height: 200

    // The painted glyph beside the icon item it stands in for, each centred in a box as the buttons place them.
    Component {
        id: pairComponent
        Row {
            id: pair
            property alias painted: painted
            property alias text: text
            property int codePoint
            property real size
            property color color
            spacing: 10
            Rectangle {
                width: 36; height: 36; color: "white"
                KvlGlyph { id: painted; anchors.centerIn: parent; codePoint: pair.codePoint; size: pair.size; color: pair.color }
            }
            Rectangle {
                width: 36; height: 36; color: "white"
                KvlIcon { id: text; anchors.centerIn: parent; codePoint: pair.codePoint; size: pair.size; color: pair.color }
            }
        }
    }

    KorvellaTestCase {
        name: "PaintedGlyph"
        when: windowShown

        function test_looksAsTheIconItem_data() {
            return [
                { tag: "send", codePoint: 0xF1C0, size: 24, color: "#3366ff" },
                { tag: "expand", codePoint: 0xF294, size: 20, color: "#202020" },
                { tag: "odd size", codePoint: 0xF233, size: 17, color: "#808080" },
            ]
        }
        function test_looksAsTheIconItem(data) {
            const pair = createTemporaryObject(pairComponent, root,
                                               { codePoint: data.codePoint, size: data.size, color: data.color })
            waitForRendering(pair)
            compare(pair.painted.implicitWidth, pair.text.implicitWidth)
            compare(pair.painted.implicitHeight, pair.text.implicitHeight)
            const a = grabImage(pair.painted.parent)
            const b = grabImage(pair.text.parent)
            let differing = 0, ink = 0
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x) {
                    if (String(a.pixel(x, y)) !== String(b.pixel(x, y))) ++differing
                    if (String(a.pixel(x, y)) !== String(Qt.color("white"))) ++ink
                }
            compare(differing, 0)
            verify(ink > 10, "the glyph is drawn")
        }

        // A new code point, size or colour is drawn at once, and no code point draws nothing.
        function test_followsItsProperties() {
            const pair = createTemporaryObject(pairComponent, root, { codePoint: 0xF1C0, size: 24, color: "#3366ff" })
            waitForRendering(pair)
            pair.codePoint = 0xF294
            pair.size = 16
            pair.color = "#aa0000"
            waitForRendering(pair)
            compare(pair.painted.implicitWidth, pair.text.implicitWidth)
            const a = grabImage(pair.painted.parent), b = grabImage(pair.text.parent)
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x)
                    compare(String(a.pixel(x, y)), String(b.pixel(x, y)), x + "," + y)
            pair.codePoint = 0
            waitForRendering(pair)
            compare(pair.painted.implicitWidth, 0)
            const empty = grabImage(pair.painted.parent)
            compare(String(empty.pixel(18, 18)), String(Qt.color("white")))
        }
    }
}
