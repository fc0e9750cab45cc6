import QtQuick
import QtTest
import Korvella.Testing
import Korvella.L10n
import Korvella.L10nTest 1.0

KorvellaTestCase {
    name: "Tr"

    Text { id: plain; text: Tr.join }
    Text { id: counted; property int count: 1234; text: Tr.numMembers(count) }

    function cleanup() { L10nTestControl.setLanguage("en") }

    function test_boundTextsFollowTheLanguage() {
        compare(plain.text, "Join")
        compare(counted.text, "1,234 Members")
        compare(Tr.language, "en")
        L10nTestControl.setLanguage("zh")
        compare(plain.text, "加入")
        compare(counted.text, "1,234 成员")
        L10nTestControl.setLanguage("hi")
        compare(plain.text, "शामिल हों")
        compare(counted.text, "1,234 सदस्य")
        compare(Tr.language, "hi")
    }

    function test_messagesWithArguments() {
        counted.count = 1
        compare(counted.text, "1 member")
        compare(Tr.week("8"), "Error")
        compare(Tr.selfDestructBurnBySeconds("30"), "Burn after 30 seconds")
        counted.count = 1234
    }
}
