import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.DialogsTest

Rectangle {
    id: root
    width: 760
    height: 320
    color: Theme.tokens.colors.background01

    // A portrait card and a landscape one, each with the background behind a line of text.
    Rectangle {
        id: portrait
        x: 20; y: 20; width: 300; height: 280; radius: 12
        color: Theme.tokens.colors.fill04
        DialogBackground { id: tall; anchors.fill: parent }
        Text { anchors.centerIn: parent; text: "Join the group"; font.pixelSize: 18; color: Theme.tokens.colors.text01 }
    }
    Rectangle {
        x: 340; y: 20; width: 400; height: 160; radius: 12
        color: Theme.tokens.colors.fill04
        DialogBackground { id: wide; anchors.fill: parent }
    }

    KorvellaTestCase {
        name: "DialogBackground"
        when: windowShown

        // Under the software renderer too: coloured at the top, fading towards the bottom.
        function test_it_draws_a_glow_across_the_top() {
            waitForRendering(root)
            const image = grabImage(tall)
            const top = image.pixel(150, 10)
            const bottom = image.pixel(150, 275)
            verify(!Qt.colorEqual(top, bottom), "a glow at the top: " + top + " vs " + bottom)
            const surface = grabImage(portrait).pixel(150, 275)
            verify(Math.abs(top.r - surface.r) + Math.abs(top.g - surface.g) + Math.abs(top.b - surface.b) > 0.02,
                   "the top differs from the bare card")
        }

        function test_screenshot() {
            waitForRendering(root)
            let saved = false
            let ok = false
            root.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path("dialog_background.png")); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }
    }
}
