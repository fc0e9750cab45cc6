import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 900
    height: 260

    Rectangle { anchors.fill: parent; color: "#F2F3F5" }

    // The shadow box with its own stack of soft edges, and the painted edges under a plain box of the same look.
    component Pair: Item {
        id: pair
        property var shadow
        property real boxWidth
        property real boxHeight
        property real radius: 12
        readonly property alias stacked: stacked
        readonly property alias painted: painted
        width: 2 * (boxWidth + 60)
        height: boxHeight + 60
        KvlShadowBox {
            id: stacked
            x: 30; y: 30; width: pair.boxWidth; height: pair.boxHeight
            radius: pair.radius
            color: "white"
            border.width: 1
            border.color: "#E5E6EB"
            shadow: pair.shadow
        }
        Item {
            id: painted
            x: Math.ceil(pair.boxWidth) + 90; y: 30; width: pair.boxWidth; height: pair.boxHeight
            KvlShadowEdges { anchors.fill: parent; shadow: pair.shadow; radius: pair.radius }
            Rectangle {
                anchors.fill: parent
                radius: pair.radius
                color: "white"
                border.width: 1
                border.color: "#E5E6EB"
            }
        }
    }
    Component { id: pairComponent; Pair {} }

    KorvellaTestCase {
        name: "ShadowEdges"
        when: windowShown

        function test_thePaintedEdgesDrawAsTheStack_data() {
            return [
                { tag: "card", shadow: Theme.tokens.effects.shadowCard, w: 368, h: 68, radius: 12 },
                { tag: "dialog", shadow: Theme.tokens.effects.shadowDialog, w: 100, h: 60, radius: 12 },
                { tag: "fractional size", shadow: Theme.tokens.effects.shadowCard, w: 151.5, h: 40.25, radius: 8 },
                { tag: "round ends", shadow: Theme.tokens.effects.shadowCard, w: 90, h: 24, radius: 12 },
            ]
        }
        function test_thePaintedEdgesDrawAsTheStack(data) {
            const pair = createTemporaryObject(pairComponent, root, { shadow: data.shadow, boxWidth: data.w,
                                                                      boxHeight: data.h, radius: data.radius })
            verify(pair)
            waitForRendering(pair)
            const img = grabImage(root)
            const dx = pair.painted.x - pair.stacked.x
            let differ = 0, first = ""
            for (let y = 0; y < pair.height; ++y) {
                for (let x = 0; x < pair.stacked.x + data.w + 30; ++x) {
                    const a = img.pixel(x, y), b = img.pixel(x + dx, y)
                    if (!Qt.colorEqual(a, b)) {
                        if (!differ) first = x + "," + y + ": " + a + " against " + b
                        ++differ
                    }
                }
            }
            compare(differ, 0, "pixels differ, first at " + first)
            // The shadow is there at all: below the box it is darker than the ground.
            verify(Qt.color(img.pixel(pair.painted.x + data.w / 2, pair.painted.y + data.h + 3)).hslLightness
                   < Qt.color(img.pixel(2, 2)).hslLightness)
        }
    }
}
