import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 520
    height: 200

    Rectangle { anchors.fill: parent; color: "white" }
    KvlShadowBox {
        id: box
        x: 50; y: 50; width: 100; height: 60
        radius: 12
        color: "white"
        shadow: Theme.tokens.effects.shadowDialog
        shadowVisible: false
    }

    // An opaque box keeps only the shadow's edges; a see-through one the whole layer. Outside both they draw alike.
    KvlShadowBox {
        id: opaque
        x: 230; y: 50; width: 100; height: 60
        radius: 12
        color: "white"
        shadow: Theme.tokens.effects.shadowDialog
    }
    KvlShadowBox {
        id: seeThrough
        x: 390; y: 50; width: 100; height: 60
        radius: 12
        color: Qt.rgba(1, 1, 1, 254 / 255)
        shadow: Theme.tokens.effects.shadowDialog
    }

    KorvellaTestCase {
        name: "BoxShadow"
        when: windowShown

        // A hidden shadow draws nothing and skips its picture; shown later, it draws as one shown from the start.
        function test_aShadowShownLaterDraws() {
            const below = function() { return Qt.color(grabImage(root).pixel(100, box.y + box.height + 6)).hslLightness }
            compare(below(), 1)
            box.shadowVisible = true
            tryVerify(function() { return below() < 0.99 }, 10000)
        }

        function test_anOpaqueBoxDrawsTheShadowOfASeeThroughOne() {
            // Above, below, beside, in the rounded corners' cut-outs, across the bands' seams and far out.
            const spots = [[50, -3], [50, 61], [50, 70], [50, 85], [-4, 30], [-12, 5], [104, 30], [112, 55],
                           [1, 59], [98, 59], [1, 1], [98, 1], [-6, 49], [-6, 70], [106, 12], [-25, 80]]
            let img = null
            tryVerify(function() {
                img = grabImage(root)
                return Qt.color(img.pixel(opaque.x + 50, opaque.y + 70)).hslLightness < 0.99
            }, 10000)
            for (const [dx, dy] of spots) {
                const a = Qt.color(img.pixel(opaque.x + dx, opaque.y + dy))
                const b = Qt.color(img.pixel(seeThrough.x + dx, seeThrough.y + dy))
                for (const c of ["r", "g", "b"])
                    verify(Math.abs(a[c] - b[c]) <= 1.5 / 255, "at " + dx + "," + dy + ": " + a + " against " + b)
            }
        }
    }
}
