// The tips strip in a real offscreen window: its height follows the tip, the notice's buttons, and what a
// press elsewhere in the window does.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.WebPc.Components
import Korvella.WebPcTest

Item {
    id: host
    width: 900
    height: 300

    Rectangle {
        id: tipsBox
        Theme.mode: Theme.Light
        width: host.width
        height: strip.height + 8
        color: Theme.tokens.colors.background01
        TopTipsWindow { id: strip; width: parent.width }
    }
    Rectangle { id: elsewhere; y: 200; width: 100; height: 50; color: "#888888" }

    KorvellaTestCase {
        name: "TopTipsWindow"
        when: windowShown

        function cleanup() { WebPcTest.clearTips() }

        function test_displacedNoticeReconnectsClosesAndIgnoresPressesOutside() {
            compare(strip.height, 0)
            WebPcTest.showDisplaced()
            compare(strip.height, 40)
            const before = WebPcTest.reconnects
            mouseClick(findChild(strip, "voiceRoomDisplacedReconnect"))
            compare(WebPcTest.reconnects, before + 1)
            const outside = WebPcTest.outsidePresses
            mouseClick(elsewhere)
            compare(WebPcTest.outsidePresses, outside)
            compare(strip.tip, TopTipsWidgetNotifier.VoiceRoomDisplaced)

            for (const mode of [Theme.Light, Theme.Dark]) {
                // The tip takes the mode when it is made.
                WebPcTest.clearTips()
                tipsBox.Theme.mode = mode
                WebPcTest.showDisplaced()
                let saved = false
                tipsBox.grabToImage(function(result) {
                    result.saveToFile(WebPcTest.path(mode === Theme.Dark ? "top_tips_displaced_dark.png"
                                                                          : "top_tips_displaced.png"))
                    saved = true
                })
                tryVerify(() => saved, 10000)
            }
            tipsBox.Theme.mode = Theme.Light

            mouseClick(findChild(strip, "voiceRoomDisplacedClose"))
            compare(strip.tip, TopTipsWidgetNotifier.None)
            compare(strip.height, 0)
        }

        function test_reminderRunsItsActionOnAPressOutside() {
            WebPcTest.showReminder()
            const before = WebPcTest.outsidePresses
            mouseClick(elsewhere)
            compare(WebPcTest.outsidePresses, before + 1)
            WebPcTest.clearTips()
            mouseClick(elsewhere)
            compare(WebPcTest.outsidePresses, before + 1)
        }
    }
}
