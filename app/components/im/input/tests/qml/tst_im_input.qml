import QtQuick
import QtTest
import Korvella.Design
import Korvella.Im.Input
import Korvella.ImInputTest

Rectangle {
    id: host
    color: "white"
    width: 520
    height: 200

    ImInput {
        id: input
        width: 480
        anchors.centerIn: parent
        channelId: ImInputTest.channel()
        hintText: "Message"
    }

    SignalSpy { id: finished; target: input; signalName: "finished" }

    TestCase {
        name: "ImInput"
        when: windowShown

        function findChild(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findChild(item.children[i], name)
                if (found) return found
            }
            return null
        }

        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function save(name) {
            let saved = false
            let ok = false
            host.grabToImage(function(result) {
                ok = result.saveToFile(ImInputTest.path(name))
                saved = true
            })
            tryVerify(() => saved, 5000)
            verify(ok, "saved " + name)
        }

        function test_typeShiftEnterAndEnterSends() {
            const editor = findChild(input, "textInput")
            const button = findChild(input, "sendButton")
            verify(editor && button)
            verify(!button.enabled, "nothing to send yet")
            editor.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(!button.enabled, "blanks are nothing to send")
            editor.text = ""
            type("hi")
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            type("there")
            compare(editor.text, "hi\nthere")
            verify(button.enabled)
            wait(50)
            save("im_input_typed.png")

            const before = finished.count
            const requests = ImInputTest.sent().length
            keyClick(Qt.Key_Return)
            compare(editor.text, "", "Enter sends and empties the field")
            tryCompare(finished, "count", before + 1, 5000)
            compare(finished.signalArguments[before][1], "sent")
            const shown = ImInputTest.window()
            compare(shown[shown.length - 1], "hi\nthere|sent")
            compare(ImInputTest.sent().length, requests + 1)
            compare(JSON.parse(ImInputTest.sent()[requests]).content, "hi\nthere")
        }

        function test_theButtonSends() {
            const editor = findChild(input, "textInput")
            const button = findChild(input, "sendButton")
            editor.forceActiveFocus()
            type("ok")
            const before = finished.count
            mouseClick(button)
            tryCompare(finished, "count", before + 1, 5000)
            compare(editor.text, "")
            const shown = ImInputTest.window()
            compare(shown[shown.length - 1], "ok|sent")
            save("im_input_empty.png")
        }
    }
}
