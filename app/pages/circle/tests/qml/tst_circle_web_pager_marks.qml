import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Circle

Item {
    id: root
    width: 560
    height: 220

    component Arrow: Rectangle {
        id: arrow
        property int glyph
        property bool steps
        opacity: steps ? 1 : 0.4
        anchors.verticalCenter: parent.verticalCenter
        width: 32; height: 32; radius: 16
        color: "#66000000"
        KvlGlyph { anchors.centerIn: parent; codePoint: arrow.glyph; size: 18; color: "white" }
    }

    // The marks as rectangles and glyph items (the dots' row, the two round arrows) beside the painted marks,
    // each over the same ground.
    component Pair: Row {
        id: pair
        property int count
        property int currentIndex
        readonly property alias drawn: drawn
        readonly property alias painted: painted
        Rectangle {
            id: drawn
            width: 260; height: 200
            color: "#8A94A6"
            readonly property int first: Math.max(0, Math.min(pair.currentIndex - 2, pair.count - 5))
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 16
                spacing: 6
                Repeater {
                    model: Math.min(5, pair.count)
                    Rectangle {
                        required property int index
                        width: 6; height: 6; radius: 3
                        color: drawn.first + index === pair.currentIndex ? "#00B578" : "#D0D3DA"
                    }
                }
            }
            Arrow { x: 12; glyph: 0xF10E; steps: pair.currentIndex > 0 }
            Arrow { x: drawn.width - width - 12; glyph: 0xF1DC; steps: pair.currentIndex < pair.count - 1 }
        }
        Item { width: 20; height: 1 }
        Rectangle {
            width: 260; height: 200
            color: "#8A94A6"
            CircleWebPagerMarks {
                id: painted
                anchors.fill: parent
                count: pair.count
                currentIndex: pair.currentIndex
                page: pair.currentIndex
                dotColor: "#D0D3DA"
                currentDotColor: "#00B578"
            }
        }
    }
    Component { id: pairComponent; Pair {} }

    KorvellaTestCase {
        name: "CircleWebPagerMarks"
        when: windowShown

        // The first page (its previous arrow dimmed), a page inside a window of five that has moved on, the last.
        function test_theMarksDrawAsTheirItems_data() {
            return [
                { tag: "first of four", count: 4, current: 0 },
                { tag: "sixth of nine", count: 9, current: 5 },
                { tag: "last of seven", count: 7, current: 6 },
            ]
        }
        function test_theMarksDrawAsTheirItems(data) {
            const pair = createTemporaryObject(pairComponent, root, { count: data.count, currentIndex: data.current })
            verify(pair)
            waitForRendering(pair)
            const img = grabImage(root)
            const dx = 280
            let differ = 0, first = ""
            for (let y = 0; y < 200; ++y) {
                for (let x = 0; x < 260; ++x) {
                    const a = img.pixel(x, y), b = img.pixel(x + dx, y)
                    if (!Qt.colorEqual(a, b)) {
                        if (!differ) first = x + "," + y + ": " + a + " against " + b
                        ++differ
                    }
                }
            }
            compare(differ, 0, "pixels differ, first at " + first)
        }

        // A tap on a dimmed arrow goes on to what lies beneath; one on a lit arrow steps and stops there.
        function test_theArrowsStepWithinThePages() {
            const pair = createTemporaryObject(pairComponent, root, { count: 3, currentIndex: 0 })
            const marks = pair.painted
            const steps = []
            marks.stepped.connect(index => steps.push(index))
            const beneath = createTemporaryObject(tapped, marks.parent)
            const previous = findChild(marks, "circleWebMediaPrevious"), next = findChild(marks, "circleWebMediaNext")
            verify(!previous.enabled && next.enabled)
            mouseClick(previous)
            compare(beneath.taps, 1, "the dimmed arrow's tap reached the page")
            mouseClick(next)
            compare(steps, [1])
            compare(beneath.taps, 1, "the lit arrow keeps its tap")
            pair.currentIndex = 2
            verify(previous.enabled && !next.enabled)
            mouseClick(previous)
            compare(steps, [1, 1])
            pair.count = 1
            verify(!findChild(marks, "circleWebMediaDots").visible && !previous.visible && !next.visible)
        }
    }
    Component {
        id: tapped
        Item {
            property int taps: 0
            anchors.fill: parent
            z: -1
            TapHandler { onTapped: parent.taps++ }
        }
    }
}
