import QtQuick
import QtTest
import Korvella.Im.Input
import Korvella.ImInputTest

Rectangle {
    id: host
    color: "white"
    width: 400
    height: 420

    EmojiKeyboard {
        id: keyboard
        anchors.fill: parent
    }
    SignalSpy { id: tapped; target: keyboard; signalName: "tapped" }

    TestCase {
        name: "EmojiKeyboard"
        when: windowShown

        function test_gridAndTap() {
            tryVerify(() => findChild(keyboard, "emojiRow_10") !== null, 5000)
            verify(findChild(keyboard, "emojiRow_11") === null, "11 rows of 7")
            const first = findChild(keyboard, "emoji_ok")
            verify(first !== null)
            mouseClick(first)
            compare(tapped.count, 1)
            compare(tapped.signalArguments[0][0], "ok")
            mouseMove(first)
            const tip = findChild(first, "emojiTooltip")
            verify(tip !== null)
            compare(tip.message, "ok")
            waitForRendering(host)
            let saved = false
            host.grabToImage(function(result) { result.saveToFile(ImInputTest.path("emoji_keyboard.png")); saved = true })
            tryVerify(() => saved, 5000)
        }
    }
}
