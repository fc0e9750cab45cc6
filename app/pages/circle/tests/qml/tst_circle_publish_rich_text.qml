import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 900
    height: 760

    Component {
        id: editorComponent
        CirclePublishRichTextEditor { }
    }
    Component {
        id: rowComponent
        CircleTopicPickerRow { width: 390 }
    }
    Component {
        id: spyComponent
        SignalSpy { }
    }

    KorvellaTestCase {
        name: "CirclePublishRichText"
        when: windowShown

        function cleanup() { CircleTest.holdDraftTimers(false) }

        function init() {
            CircleTest.reset()
            CircleTest.keepDraft("c1", "")
            CircleTest.keepDraft("c1_edit_p1", "")
        }

        readonly property string body: JSON.stringify([{ insert: "Boats at dawn\n" }])

        function editor(param) {
            const e = createTemporaryObject(editorComponent, root)
            CircleTest.openRichTextEditor(e, Object.assign({ circleId: "c1" }, param || {}))
            return e
        }
        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName })
        }
        function article(props) {
            return JSON.stringify(Object.assign({
                post_id: "p1", author: { user_id: "42" }, title: "Old title", post_type: "richText",
                content: JSON.stringify([{ insert: "Old body\n" }]), channel_id: "c1", community_id: "g1",
                attachments: JSON.stringify([{ filename: "a.png", url: "a/a.png", content_type: "image/png", size: 100, width: 24, height: 16 }])
            }, props || {}))
        }

        function test_fromScratchTypingWritesTheDraftAndAnEmptyPageNone() {
            const e = editor()
            const closed = spy(e, "closeRequested")
            // Nothing typed: leaving closes at once and writes nothing.
            e.leave()
            compare(closed.count, 1)
            compare(closed.signalArguments[0][0], false)
            wait(400)
            compare(CircleTest.draftOf("c1"), "")

            const typed = editor()
            CircleTest.typeRichText(typed, "Harbour", body)
            verify(typed.isChanged)
            tryVerify(() => CircleTest.draftOf("c1") !== "", 10000, "the coalesced write")
            const kept = JSON.parse(CircleTest.draftOf("c1"))
            compare(kept.title, "Harbour")
            compare(kept.post_id, "")
            compare(kept.post_type, "richText")
            compare(JSON.parse(kept.content), JSON.parse(body))
            // Emptied again: no draft is left behind.
            CircleTest.typeRichText(typed, "", JSON.stringify([{ insert: "\n" }]))
            tryVerify(() => CircleTest.draftOf("c1") === "", 10000)
        }

        function test_aRestoredDraftWithACoverCountsAsChanged() {
            CircleTest.keepDraft("c1", JSON.stringify({ post_id: "", author: { user_id: "42" }, title: "Kept", post_type: "richText",
                content: body, attachments: JSON.parse(article()).attachments }))
            const e = editor()
            tryVerify(() => e.coverList.length === 1, 10000)
            verify(e.isChanged)
            const asked = spy(e, "draftDialogRequested")
            e.leave()
            compare(asked.count, 1)
        }

        function test_keepPrompt() {
            const e = editor()
            const closed = spy(e, "closeRequested")
            CircleTest.typeRichText(e, "x".repeat(101), body)
            // "retain" with a title over 100 stays with the warning.
            e.retain()
            verify(CircleTest.toasts().indexOf("The length of the title cannot exceed 100") >= 0)
            compare(closed.count, 0)
            // "not retain" drops what the writer had kept.
            tryVerify(() => CircleTest.draftOf("c1") !== "", 10000)
            e.discard()
            compare(closed.count, 1)
            tryVerify(() => CircleTest.draftOf("c1") === "", 10000)
        }

        function test_anEditWritesNoDraftWhileTypingButRetainKeepsItsId() {
            const e = editor({ post: article() })
            verify(e.continuing)
            compare(e.coverList.length, 1)
            CircleTest.typeRichText(e, "New title", body)
            wait(500)
            compare(CircleTest.draftOf("c1_edit_p1"), "")
            compare(CircleTest.draftOf("c1"), "")
            const closed = spy(e, "closeRequested")
            e.retain()
            tryCompare(closed, "count", 1, 10000)
            const kept = JSON.parse(CircleTest.draftOf("c1_edit_p1"))
            compare(kept.post_id, "p1")
            compare(kept.title, "New title")
            compare(CircleTest.draftOf("c1"), "")
        }

        function test_publishChecksThenHandsOverOnce() {
            CircleTest.setPublishFlag("c1", false)
            const e = editor({ topicId: "t9", topicName: "Boats" })
            const closed = spy(e, "closeRequested")
            CircleTest.typeRichText(e, "Harbour", body)
            verify(!e.canPublish)
            e.publish()
            verify(CircleTest.toasts().indexOf("Please choose a cover") >= 0)
            compare(closed.count, 0)
            wait(550)
            CircleTest.setRichTextCover(e)
            verify(e.canPublish)
            e.publish()
            e.publish()
            tryCompare(closed, "count", 1, 10000)
            compare(closed.signalArguments[0][0], true)
            verify(CircleTest.flagOn("c1"))
            wait(600)
            compare(closed.count, 1)
        }

        function test_aBodyThatCannotBeMappedKeepsTheLastDraft() {
            const e = editor()
            CircleTest.typeRichText(e, "Good", body)
            tryVerify(() => CircleTest.draftOf("c1") !== "", 10000)
            // A local file the editor never registered: neither https nor a token.
            CircleTest.typeRichText(e, "Bad", JSON.stringify([{ insert: { image: "/etc/passwd" } }, { insert: "\n" }]))
            tryVerify(() => CircleTest.toasts().indexOf("Failed to save the post") >= 0, 10000)
            compare(JSON.parse(CircleTest.draftOf("c1")).title, "Good")
            const closed = spy(e, "closeRequested")
            CircleTest.setRichTextCover(e)
            wait(550)
            e.publish()
            wait(300)
            compare(closed.count, 0)
        }
            // The publisher sends the body's Delta as the content, with the chosen topic; an edit goes to its post.
        function test_publishSendsTheDeltaAndAnEditItsPost() {
            // Circles of their own: a circle's publisher takes one post until its banner is done.
            CircleTest.keepDraft("c5", "")
            CircleTest.keepDraft("c6_edit_p1", "")
            CircleTest.seedTopic("c5", "t5", "Boats")
            CircleTest.reloadTopics("c5")
            const e = editor({ circleId: "c5" })
            tryVerify(() => e.topics.some((t) => t.value === "t5"), 10000, "the circle's topics")
            const closed = spy(e, "closeRequested")
            CircleTest.typeRichText(e, "Harbour", body)
            CircleTest.setRichTextCover(e, true)
            e.selectTopic("t5")
            e.publish()
            tryCompare(closed, "count", 1, 10000)
            tryVerify(() => CircleTest.bodies("/v1/circle/post/c5", "POST").length === 1, 15000, "one send")
            const sent = JSON.parse(CircleTest.bodies("/v1/circle/post/c5", "POST")[0])
            compare(sent.title, "Harbour")
            compare(JSON.parse(sent.content), JSON.parse(body))
            compare(sent.topic_id, "t5")

            const uploaded = JSON.stringify([{ filename: "a.png", url: "https://files.korvella.test/a.png",
                                               content_type: "image/png", size: 100, width: 24, height: 16 }])
            const edit = editor({ circleId: "c6", post: article({ channel_id: "c6", attachments: uploaded }) })
            const done = spy(edit, "closeRequested")
            CircleTest.typeRichText(edit, "New title", body)
            edit.publish()
            tryCompare(done, "count", 1, 10000)
            tryVerify(() => CircleTest.bodies("/v1/circle/post/c6/p1", "PATCH").length === 1, 15000, "the edit")
            compare(JSON.parse(CircleTest.bodies("/v1/circle/post/c6/p1", "PATCH")[0]).title, "New title")
            compare(CircleTest.bodies("/v1/circle/post/c5", "POST").length, 1, "no second post")
        }

        // Choosing a topic is a change kept in the draft; clearing it takes it out again.
        function test_choosingAndClearingATopic() {
            CircleTest.seedTopic("c1", "t1", "Boats")
            CircleTest.reloadTopics("c1")
            const e = editor()
            // A list held from an earlier test may show first: wait for the seeded one.
            tryVerify(() => e.topics.some((t) => t.value === "t1"), 10000)
            verify(!e.isChanged)
            e.selectTopic("t1")
            compare(e.topicId, "t1")
            verify(e.isChanged)
            tryVerify(() => CircleTest.draftOf("c1") !== "" && JSON.parse(CircleTest.draftOf("c1")).topic !== undefined, 10000)
            // The phone's row shows the chip; its tap clears the topic.
            const row = createTemporaryObject(rowComponent, root, { editor: e })
            const chip = findChild(row, "circleTopicChip")
            tryVerify(() => chip.visible && chip.width > 0, 10000)
            compare(e.topicLabel, "#Boats#")
            mouseClick(chip)
            compare(e.topicId, "")
            verify(!chip.visible)
            // Nothing else was typed: the draft goes.
            tryVerify(() => CircleTest.draftOf("c1") === "", 10000)
        }
            // A phone's editing layout follows the user: focus the editor takes on its own changes nothing, a touch then
        // focus enters it, ending it gives the keyboard back; the desktop never enters it.
        function test_editingFollowsTheUsersFocus() {
            const e = editor()
            e.mobile = true
            CircleTest.reportEditorEvent(e, "focus")
            CircleTest.reportEditorEvent(e, "focused")
            verify(!e.editing, "not touched yet")
            e.touchEditor()
            CircleTest.reportEditorEvent(e, "focus")
            verify(e.editing)
            e.unFocus()
            verify(!e.editing)
            CircleTest.reportEditorEvent(e, "focused")
            verify(!e.editing, "untouched again after ending")
            CircleTest.reportEditorEvent(e, "title_focus")
            verify(e.editing, "the title is the user's")

            const desk = editor()
            desk.touchEditor()
            CircleTest.reportEditorEvent(desk, "title_focus")
            CircleTest.reportEditorEvent(desk, "focus")
            verify(!desk.editing)
        }
            // Going inactive or hidden writes what is pending at once, without waiting for the coalescing timer.
        // The editor page's emoji button: the panel opens at the caret while the page takes no clicks; a pick goes
        // in once, a click into the page closes it with nothing, and either way the page gets the clicks back.
        function test_theEditorPagesEmojiRequest() {
            const e = editor()
            const asked = spy(e, "emojiMenuRequested")
            CircleTest.requestEmoji(e, 120, 200)
            compare(asked.count, 1)
            compare(asked.signalArguments[0][0], 120)
            compare(asked.signalArguments[0][1], 218, "below the caret")
            compare(asked.signalArguments[0][2], 200, "or above it")
            verify(CircleTest.pointerGateHeld())
            e.emojiMenuClosed("smile")
            tryVerify(function() { return CircleTest.emojiInserts().length === 1 }, 10000)
            compare(CircleTest.emojiInserts(), ["smile"])
            verify(!CircleTest.pointerGateHeld())

            CircleTest.requestEmoji(e, 120, 200)
            verify(CircleTest.pointerGateHeld())
            CircleTest.clickBrowserArea()
            tryVerify(function() { return !CircleTest.pointerGateHeld() }, 10000)
            e.emojiMenuClosed("late")
            wait(50)
            compare(CircleTest.emojiInserts(), ["smile"], "a click into the page inserts nothing")
        }

        function test_leavingTheApplicationWritesTheDraftAtOnce() {
            CircleTest.holdDraftTimers(true)
            const e = editor()
            CircleTest.typeRichText(e, "Pending", body)
            wait(400)
            compare(CircleTest.draftOf("c1"), "", "the held timer writes nothing")
            CircleTest.announceApplicationState("inactive")
            tryVerify(() => CircleTest.draftOf("c1") !== "", 10000, "flushed on going inactive")
            compare(JSON.parse(CircleTest.draftOf("c1")).title, "Pending")
            CircleTest.typeRichText(e, "Hidden", body)
            CircleTest.announceApplicationState("hidden")
            tryVerify(() => JSON.parse(CircleTest.draftOf("c1")).title === "Hidden", 10000, "flushed on going hidden")
            CircleTest.announceApplicationState("active")
        }
    }
}
