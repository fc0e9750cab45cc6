import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Im.Input
import Korvella.ImInputTest
import Korvella.WebPc.Components

Rectangle {
    id: host
    color: "white"
    width: 520
    height: 200

    // The chat pane's bottom panel host, which the composer's rich-text edits open.
    BottomPanelWidget {
        id: panelHost
        anchors.fill: parent
        panel: Component { RichTextComposerPanel {} }
        ImInput {
            id: input
            width: 480
            anchors.centerIn: parent
            channelId: ImInputTest.channel()
            hintText: "Message"
        }
    }

    SignalSpy { id: finished; target: input; signalName: "finished" }
    SignalSpy { id: refused; target: input; signalName: "refused" }

    Component { id: attachComponent; ImAttachController { } }
    SignalSpy { id: offered; signalName: "filesReady" }

    Component {
        id: composerComponent
        ImInput { width: 480; x: 20; y: 20 }
    }

    KorvellaTestCase {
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

        function save(name, item) {
            let saved = false
            let ok = false
            ;(item || host).grabToImage(function(result) {
                ok = result.saveToFile(ImInputTest.path(name))
                saved = true
            })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }

        // The send throttle is one window for the whole process.
        function settle(composer) {
            tryVerify(() => composer.session.ready, 10000)
            tryVerify(() => !composer.session.throttled(), 10000)
        }

        function sendAndWait(editor, text) {
            const before = finished.count
            editor.text = text
            keyClick(Qt.Key_Return)
            tryCompare(finished, "count", before + 1, 10000)
            return finished.signalArguments[before][0]
        }

        // On a desktop a composer that opens a conversation takes the keyboard; one with no conversation does not.
        function test_aDesktopComposerTakesTheKeyboardWhenItOpensAConversation() {
            const idle = createTemporaryObject(composerComponent, host)
            verify(!findChild(idle, "textInput").activeFocus)
            const opened = createTemporaryObject(composerComponent, host, { channelId: ImInputTest.channel() })
            verify(findChild(opened, "textInput").activeFocus)
            idle.channelId = ImInputTest.channel()
            verify(findChild(idle, "textInput").activeFocus)
        }

        function test_typeShiftEnterAndEnterSends() {
            settle(input)
            const editor = findChild(input, "textInput")
            const button = findChild(input, "sendButton")
            verify(editor && button)
            verify(!button.enabled, "nothing to send yet")
            editor.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(!button.enabled, "blanks are nothing to send")
            const none = ImInputTest.sent().length
            keyClick(Qt.Key_Return)
            compare(editor.text, " ", "Enter on blanks sends nothing and breaks no line")
            compare(ImInputTest.sent().length, none)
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
            tryCompare(finished, "count", before + 1, 10000)
            compare(finished.signalArguments[before][1], "sent")
            verify(ImInputTest.window().indexOf("hi\nthere|sent") >= 0)
            compare(ImInputTest.sent().length, requests + 1)
            compare(JSON.parse(ImInputTest.sent()[requests]).content, "hi\nthere")
        }

        function test_theButtonSends() {
            settle(input)
            const editor = findChild(input, "textInput")
            const button = findChild(input, "sendButton")
            editor.forceActiveFocus()
            type("ok")
            const before = finished.count
            mouseClick(button)
            tryCompare(finished, "count", before + 1, 10000)
            compare(editor.text, "")
            verify(ImInputTest.window().indexOf("ok|sent") >= 0)
            save("im_input_empty.png")
        }
    
        function test_enterTwiceInTheWindowSendsOnce() {
            settle(input)
            const editor = findChild(input, "textInput")
            editor.forceActiveFocus()
            const requests = ImInputTest.sent().length
            editor.text = "one"
            keyClick(Qt.Key_Return)
            editor.text = "two"
            keyClick(Qt.Key_Return)
            compare(editor.text, "two", "the second Enter is dropped and its text kept")
            tryVerify(() => !input.session.throttled(), 10000)
            keyClick(Qt.Key_Return)
            compare(editor.text, "")
            tryVerify(() => ImInputTest.sent().length === requests + 2, 10000)
            compare(JSON.parse(ImInputTest.sent()[requests]).content, "one")
            compare(JSON.parse(ImInputTest.sent()[requests + 1]).content, "two")
        }

        function test_overTheLimitKeepsTheText() {
            settle(input)
            const editor = findChild(input, "textInput")
            editor.forceActiveFocus()
            const requests = ImInputTest.sent().length
            const before = refused.count
            editor.text = "a".repeat(5001)
            keyClick(Qt.Key_Return)
            compare(refused.count, before + 1)
            compare(refused.signalArguments[before][0], "Message content exceeds the character limit")
            compare(editor.text.length, 5001, "the text stays")
            tryVerify(() => !input.session.throttled(), 10000)
            editor.text = "a".repeat(5000)
            keyClick(Qt.Key_Return)
            compare(editor.text, "")
            tryVerify(() => ImInputTest.sent().length === requests + 1, 10000)
        }

        function test_aRefusedMessageKeepsItsTextInItsFailedRow() {
            settle(input)
            const editor = findChild(input, "textInput")
            editor.forceActiveFocus()
            ImInputTest.refuseSends(true)
            const before = finished.count
            type("refused words")
            keyClick(Qt.Key_Return)
            compare(editor.text, "")
            tryCompare(finished, "count", before + 1, 10000)
            ImInputTest.refuseSends(false)
            compare(finished.signalArguments[before][1], "failed")
            verify(ImInputTest.window().indexOf("refused words|failed") >= 0, ImInputTest.window().join(","))
        }

        function test_aDraftSurvivesTheComposer() {
            let composer = createTemporaryObject(composerComponent, host, { channelId: "72" })
            tryVerify(() => composer.session.ready, 10000)
            let editor = findChild(composer, "textInput")
            editor.forceActiveFocus()
            type("kept text")
            // Coalesced, then written.
            tryVerify(() => ImInputTest.draftRow("72").content === "kept text", 10000)
            type("!")
            composer.destroy()  // the pending write goes out as the composer goes
            tryVerify(() => ImInputTest.draftRow("72").content === "kept text!", 10000)

            composer = createTemporaryObject(composerComponent, host, { channelId: "72" })
            tryVerify(() => composer.session.ready, 10000)
            editor = findChild(composer, "textInput")
            compare(editor.text, "kept text!")
            verify(!editor.readOnly)
        }

        function test_aDraftWhoseRepliedMessageIsGoneRestoresTheTextOnly() {
            ImInputTest.putDraft("73", "orphan", "{\"replyMessageId\":\"999\"}")
            const composer = createTemporaryObject(composerComponent, host, { channelId: "73" })
            tryVerify(() => composer.session.ready, 10000)
            compare(findChild(composer, "textInput").text, "orphan")
            wait(200)  // the reference lookup ends without a message
            verify(!composer.session.replying)
            verify(!findChild(composer, "composerQuoteBar").visible)
        }

        // The expand button's dot tells of a rich-text draft kept in the bottom panel, and only then.
        function test_theExpandDotFollowsAKeptRichTextDraft() {
            const plain = createTemporaryObject(composerComponent, host, { channelId: "75" })
            tryVerify(() => plain.session.ready, 10000)
            compare(findChild(plain, "bubble"), null)

            ImInputTest.putDraft("rt-76", "{\"blocks\":[]}", "")
            const kept = createTemporaryObject(composerComponent, host, { channelId: "76" })
            tryVerify(() => kept.session.richTextDraft, 10000)
            const dot = findChild(findChild(kept, "expandButton"), "bubble")
            verify(dot !== null && dot.visible)
            const button = findChild(kept, "expandButton")
            const corner = dot.mapToItem(button, dot.width / 2, dot.height / 2)
            verify(corner.x > button.width / 2 && corner.y < button.height / 2, "over the top-right corner")
        }

        function test_tenPickedFilesAreRefusedWithTheToast() {
            verify(UiHost.install(host.Window.window))
            const attach = createTemporaryObject(attachComponent, host, { channelId: ImInputTest.channel() })
            offered.target = attach
            offered.clear()
            const ten = []
            for (let i = 0; i < 10; ++i) ten.push("/tmp/picked_" + i + ".txt")
            attach.openFileSendDialog(ten, false)
            tryVerify(() => Toast.current && Toast.current.text === "You can only select up to 9 files", 10000)
            wait(100)
            compare(offered.count, 0)
            compare(attach.files.length, 0)
        }

        function test_aStoredMarkupLoadsOnlyWhatItCanShow() {
            // A visible channel, one gone, an unknown role, bracketed text that is no emoji and one that is.
            ImInputTest.putDraft("74", "@{!7} in ${#501} and ${#888}@{&999} [1] [ok]", "")
            const composer = createTemporaryObject(composerComponent, host, { channelId: "74" })
            tryVerify(() => composer.session.ready, 10000)
            const editor = findChild(composer, "textInput")
            compare(composer.session.fieldMarkup(), "@{!7} in ${#501} and  [1] [ok]")
            verify(editor.text.startsWith("@") && editor.text.endsWith(" in #slow and  [1] [ok]"), editor.text)
            compare(editor.cursorPosition, editor.text.length)
            save("im_input_loaded_markup.png", composer)
        }

        function test_editRoundTripRestoresTheEarlierText() {
            settle(input)
            const editor = findChild(input, "textInput")
            editor.forceActiveFocus()
            const id = sendAndWait(editor, "original")
            tryVerify(() => !input.session.throttled(), 10000)
            editor.text = "unsent words"
            ImInputTest.requestEdit(ImInputTest.channel(), id, true)
            tryVerify(() => input.session.editing, 10000)
            compare(editor.text, "original")
            const bar = findChild(input, "composerQuoteBar")
            verify(bar.visible)
            verify(findChild(bar, "quoteBarEditing").visible)
            verify(!findChild(bar, "quoteBarExcerpt").visible, "an edit shows no excerpt")
            wait(50)
            save("im_input_editing.png", input)

            const posts = ImInputTest.sent().length
            editor.text = "changed"
            keyClick(Qt.Key_Return)
            verify(!input.session.editing)
            compare(editor.text, "unsent words", "the set-aside text comes back")
            tryVerify(() => ImInputTest.message(ImInputTest.channel(), id).content === "changed", 10000)
            verify(ImInputTest.message(ImInputTest.channel(), id).isEdited)
            compare(ImInputTest.sent().length, posts, "no new message")
            tryVerify(() => ImInputTest.draftRow("70").content === "unsent words", 10000)

            // Closing an edit gives the earlier text back, too.
            ImInputTest.requestEdit(ImInputTest.channel(), id, true)
            tryVerify(() => input.session.editing, 10000)
            mouseClick(findChild(bar, "quoteBarClose"))
            verify(!input.session.editing)
            compare(editor.text, "unsent words")
            editor.text = ""
        }

        // A rich-text message is edited in the bottom panel, not in the field: the field keeps its text.
        function test_aRichTextEditOpensTheBottomPanel() {
            settle(input)
            const editor = findChild(input, "textInput")
            editor.forceActiveFocus()
            editor.text = "typed"
            const id = ImInputTest.addRichTextMessage(ImInputTest.channel())
            ImInputTest.requestEdit(ImInputTest.channel(), id, true)
            // Up and at rest before its close button is pressed.
            tryVerify(() => panelHost.panelItem !== null && panelHost.factor === 1, 10000)
            compare(panelHost.panelItem.messageId, id)
            verify(!input.session.editing)
            compare(editor.text, "typed")
            verify(!editor.activeFocus)
            mouseClick(findChild(panelHost.panelItem, "bottomPanelClose"))
            tryVerify(() => panelHost.panelItem === null, 10000)
            editor.text = ""
        }

        function test_aRefusedEditComesBackIntoTheField() {
            settle(input)
            const editor = findChild(input, "textInput")
            editor.forceActiveFocus()
            const id = sendAndWait(editor, "before refusal")
            tryVerify(() => !input.session.throttled(), 10000)
            ImInputTest.refuseEdits(true)
            ImInputTest.requestEdit(ImInputTest.channel(), id, true)
            tryVerify(() => input.session.editing, 10000)
            editor.text = "rejected words"
            const before = refused.count
            keyClick(Qt.Key_Return)
            tryCompare(refused, "count", before + 1, 10000)
            ImInputTest.refuseEdits(false)
            verify(input.session.editing, "back in edit mode")
            compare(input.session.barMessageId, id)
            compare(editor.text, "rejected words")
            compare(ImInputTest.message(ImInputTest.channel(), id).content, "before refusal")
            tryVerify(() => !input.session.throttled(), 10000)
            keyClick(Qt.Key_Return)
            tryVerify(() => ImInputTest.message(ImInputTest.channel(), id).content === "rejected words", 10000)
            compare(editor.text, "")
        }

        function test_aRecallEndsTheEditAndEditAgainInsertsAtTheCaret() {
            settle(input)
            const editor = findChild(input, "textInput")
            editor.forceActiveFocus()
            const id = sendAndWait(editor, "to be recalled")
            editor.text = "ab"
            ImInputTest.requestEdit(ImInputTest.channel(), id, true)
            tryVerify(() => input.session.editing, 10000)
            ImInputTest.recall(ImInputTest.channel(), id)
            tryVerify(() => !input.session.editing, 10000)
            compare(editor.text, "ab")

            editor.cursorPosition = 1
            ImInputTest.requestEdit(ImInputTest.channel(), id, false)
            tryCompare(editor, "text", "ato be recalledb", 10000)
            verify(!input.session.editing, "taken back as a new message")
            editor.text = ""
        }

        function test_aReplyAddsNoMentionInAOneToOneChat() {
            settle(input)
            const editor = findChild(input, "textInput")
            editor.forceActiveFocus()
            const id = sendAndWait(editor, "quoted one")
            tryVerify(() => !input.session.throttled(), 10000)
            ImInputTest.requestReply(ImInputTest.channel(), id, "7")
            tryVerify(() => input.session.replying, 10000)
            compare(editor.text, "", "no mention in a one-to-one conversation")
            tryCompare(input.session, "replyExcerpt", "quoted one", 10000)
            tryVerify(() => ImInputTest.draftRow("70").extra === "{\"replyMessageId\":\"" + id + "\"}", 10000)
            const posts = ImInputTest.sent().length
            type("answer")
            keyClick(Qt.Key_Return)
            tryVerify(() => ImInputTest.sent().length === posts + 1, 10000)
            compare(JSON.parse(ImInputTest.sent()[posts]).reference.message_id, id)
            tryVerify(() => !input.session.replying, 10000)
            tryVerify(() => ImInputTest.draftRow("70").content === undefined, 10000)
        }

        function test_slowModeHoldsTheNextMessage() {
            const now = 1700000000000
            ImInputTest.setSlowClock(now, 200)
            const composer = createTemporaryObject(composerComponent, host, { channelId: ImInputTest.slowChannel() })
            settle(composer)
            const editor = findChild(composer, "textInput")
            const field = findChild(composer, "composerField")
            compare(composer.session.hint, "Send a message every 30 seconds")
            editor.forceActiveFocus()
            const requests = ImInputTest.sent(ImInputTest.slowChannel()).length
            type("first")
            keyClick(Qt.Key_Return)
            tryVerify(() => ImInputTest.sent(ImInputTest.slowChannel()).length === requests + 1, 10000)
            tryVerify(() => !composer.session.maySend, 10000)
            verify(composer.session.hint.startsWith("You can speak after 00:"), composer.session.hint)
            compare(field.hintText, composer.session.hint)
            tryVerify(() => ImInputTest.lastSendTime(ImInputTest.slowChannel()) === now, 10000)
            tryVerify(() => !composer.session.throttled(), 10000)
            type("second")
            keyClick(Qt.Key_Return)
            compare(editor.text, "second", "Enter does nothing while the wait runs")
            verify(!findChild(composer, "sendButton").enabled)
            compare(ImInputTest.sent(ImInputTest.slowChannel()).length, requests + 1)
            editor.text = ""
            wait(50)
            save("im_input_slow_mode.png", composer)
            editor.text = "second"
            tryVerify(() => composer.session.maySend, 20000)
            compare(composer.session.hint, "Send a message every 30 seconds")
            keyClick(Qt.Key_Return)
            tryVerify(() => ImInputTest.sent(ImInputTest.slowChannel()).length === requests + 2, 10000)
        }
    
        function test_theBurnButtonFollowsTheTimer() {
            ImInputTest.addEncryptedDm("74", 0)
            const composer = createTemporaryObject(composerComponent, host, { channelId: "74" })
            settle(composer)
            const button = findChild(composer, "burnDurationButton")
            tryVerify(() => button.visible, 10000)
            verify(findChild(button, "burnIcon").visible, "no timer: the burn icon")
            const entries = button.entries()
            compare(entries.length, 7)
            compare(entries[0].label, "Do not burn messages")
            compare(entries[3].label, "Burn after 5 minutes")
            entries[3].onTap()
            tryCompare(findChild(button, "burnLabel"), "text", "5M", 10000)
            verify(findChild(button, "burnLabel").visible)
            // The timer shows at once; the request follows.
            tryVerify(() => ImInputTest.ttlRequests("74").length === 1, 10000)
            compare(JSON.parse(ImInputTest.ttlRequests("74")[0]).ttl, 300)
            wait(50)
            save("im_input_burn.png", composer)

            button.entries()[3].onTap()  // the same value
            wait(200)
            compare(ImInputTest.ttlRequests("74").length, 1, "the same value sends nothing")

            ImInputTest.setTtlLocally("74", 45)
            tryVerify(() => findChild(button, "burnIcon").visible, 10000)
            verify(!findChild(button, "burnLabel").visible, "45 s is none of the values")
            verify(!findChild(input, "burnDurationButton").visible, "a plain conversation has no burn button")
        }
    }
}
