import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 200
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
    }
}
