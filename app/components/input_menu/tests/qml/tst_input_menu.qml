import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.InputMenu
import Korvella.InputMenuTest
import Korvella.WebPc.Components

Rectangle {
    id: host
    color: "white"
    width: 640
    height: 420

    property var sends: []
    property int cancelledReplies: 0

    InputMenu {
        id: first
        x: 20
        y: 200
        width: 600
        channelId: ""
        reply: ({ content: "What about the schedule?", userId: "7", name: "Ann" })
        onSent: (markup, attachments) => host.sends.push({ who: "first", markup: markup, attachments: attachments })
        onReplyCancelled: host.cancelledReplies++
    }
    InputMenu {
        id: second
        x: 4
        y: 20
        width: 600
        onSent: (markup, attachments) => host.sends.push({ who: "second", markup: markup, attachments: attachments })
    }

    KorvellaTestCase {
        name: "CommentComposer"
        when: windowShown

        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function field(menu) { return findChild(menu, "inputMenuField") }
        function settle() { wait(600) }  // past both composers' throttle windows

        // The popovers' and toasts' layer, as the app window has it.
        function initTestCase() { verify(UiHost.install(host.Window.window)) }

        function init() {
            host.sends = []
            first.menuState.clear()
            second.menuState.clear()
            settle()
        }

        function test_limitCountsUnitsAndKeepsTheText() {
            field(first).forceActiveFocus()
            field(first).text = "a".repeat(500)
            keyClick(Qt.Key_Return)
            compare(host.sends.length, 1)
            compare(host.sends[0].markup.length, 500)
            settle()
            field(first).text = "a".repeat(501)
            const refused = []
            const spy = function(reason) { refused.push(reason) }
            first.menuState.refused.connect(spy)
            keyClick(Qt.Key_Return)
            first.menuState.refused.disconnect(spy)
            compare(host.sends.length, 1)
            compare(refused, ["Comment length cannot exceed 500"])
            compare(field(first).text.length, 501, "the text stays")
        }

        function test_anEmojiFromThePopoverIsOnePlace() {
            field(first).forceActiveFocus()
            field(first).text = "a".repeat(499)
            field(first).cursorPosition = 499
            const button = findChild(first, "inputMenuEmoji")
            mouseClick(findChild(button, "toolButtonIcon"))
            tryVerify(() => button.isOpen && button.panel !== null, 10000)
            tryVerify(() => findChild(button.panel, "emoji_ok") !== null, 10000)
            wait(300)  // the popover's opening animation
            // The other composer's "@" lies under one of the emoji: picking it must not tap the "@" as well.
            const below = findChild(second, "inputMenuMention")
            const names = findChild(button.panel, "emojiPopover").names
            let emoji = null, name = ""
            for (const n of names) {
                const e = findChild(button.panel, "emoji_" + n)
                const at = e ? e.mapToItem(host, e.width / 2, e.height / 2) : null
                if (at && below.contains(below.mapFromItem(host, at.x, at.y))) { emoji = e; name = n; break }
            }
            verify(emoji !== null, "the fixture puts the button under an emoji")
            mouseClick(emoji)
            tryVerify(() => !button.isOpen, 10000)
            verify(field(first).activeFocus, "typing goes on here")
            compare(field(second).text, "", "nothing typed in the other composer")
            compare(field(first).text, "a".repeat(499) + "[" + name + "]")
            keyClick(Qt.Key_Return)
            compare(host.sends.length, 1, "499 letters and an emoji are 500")
            compare(host.sends[0].markup, "a".repeat(499) + "[" + name + "]")
            mouseClick(below)  // the button itself still types "@" where it belongs
            verify(field(second).activeFocus)
            compare(field(second).text, "@")
            compare(second.menuState.trigger, "@")
        }

        // Open, the popover keeps the browser views from the pointer; a click into one closes it, and no way
        // of closing it leaves the gate held.
        function test_theEmojiPopoverHoldsThePointerGateOnlyWhileOpen() {
            const button = findChild(first, "inputMenuEmoji")
            const held = DesktopPlatformViewPointerGate.holdCount
            mouseClick(findChild(button, "toolButtonIcon"))
            tryVerify(() => button.isOpen, 10000)
            compare(DesktopPlatformViewPointerGate.holdCount, held + 1)
            DesktopPlatformViewPointerGate.notifyOutsidePointer()
            tryVerify(() => !button.isOpen, 10000, "closed by a click into a browser view")
            compare(DesktopPlatformViewPointerGate.holdCount, held)
            DesktopPlatformViewPointerGate.notifyOutsidePointer()
            compare(DesktopPlatformViewPointerGate.holdCount, held, "the closed popover no longer listens")

            mouseClick(findChild(button, "toolButtonIcon"))
            tryVerify(() => button.isOpen && button.panel !== null && findChild(button.panel, "emoji_ok") !== null, 10000)
            wait(300)
            mouseClick(findChild(button.panel, "emoji_ok"))
            tryVerify(() => !button.isOpen, 10000)
            compare(DesktopPlatformViewPointerGate.holdCount, held, "released after a pick")
            field(first).text = ""
        }

        function test_enterTwiceSendsOnceAndComposersAreIndependent() {
            field(first).forceActiveFocus()
            type("hello")
            keyClick(Qt.Key_Return)
            type("again")
            keyClick(Qt.Key_Return)  // within 500 ms of the first: dropped
            compare(host.sends.length, 1)
            compare(host.sends[0].markup, "hello")
            compare(field(first).text, "again")
            field(second).forceActiveFocus()
            type("other")
            keyClick(Qt.Key_Return)  // another composer has its own window
            compare(host.sends.length, 2)
            compare(host.sends[1].who, "second")
        }

        function test_blanksShiftEnterAndAnImageAlone() {
            field(first).forceActiveFocus()
            type("  ")
            verify(!first.menuState.sendable)
            keyClick(Qt.Key_Return)
            compare(host.sends.length, 0)
            first.menuState.clear()
            type("one")
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            type("two")
            compare(field(first).text, "one\ntwo")
            // Enter during an input method's composition is the input method's.
            InputMenuTest.compose(field(first), "ni", "")
            verify(field(first).inputMethodComposing)
            keyClick(Qt.Key_Return)
            compare(host.sends.length, 0)
            InputMenuTest.compose(field(first), "", "你")
            verify(!field(first).inputMethodComposing)
            first.menuState.clear()
            first.menuState.attachImage("/tmp/picture.png", "image/png")
            first.menuState.attachImage("/tmp/other.png", "image/png")  // a new pick replaces the image
            compare(first.menuState.attachments.length, 1)
            verify(first.menuState.sendable)
            keyClick(Qt.Key_Return)
            compare(host.sends.length, 1)
            compare(host.sends[0].markup, "")
            compare(host.sends[0].attachments.length, 1)
            compare(host.sends[0].attachments[0].filename, "other.png")
            compare(first.menuState.attachments.length, 0)
        }

        function test_atOpensTheTriggerAndCancellingTheReplyClears() {
            field(first).forceActiveFocus()
            type("hi @an")
            compare(first.menuState.trigger, "@")
            compare(first.menuState.query, "an")
            verify(findChild(first, "mentionMenu").width <= 460)
            first.menuState.insertMention("@Ann", "@{!7}")
            compare(field(first).text, "hi @Ann ")
            compare(first.menuState.markupText(), "hi @{!7} ")
            type("#x")
            compare(first.menuState.trigger, "", "no channel mentions in comments")
            first.menuState.attachImage("/tmp/picture.png", "image/png")
            waitForRendering(host)
            let saved = false
            host.grabToImage(function(r) { r.saveToFile(InputMenuTest.path("comment_composer.png")); saved = true })
            tryVerify(() => saved, 10000)
            verify(findChild(first, "inputMenuReply").visible)
            mouseClick(findChild(findChild(first, "inputMenuReply"), "quoteBarClose"))
            compare(field(first).text, "")
            compare(host.cancelledReplies, 1)
            first.menuState.removeAttachment(0)
        }
    }
}
