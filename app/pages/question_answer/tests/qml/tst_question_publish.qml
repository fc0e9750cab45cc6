import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.QuestionAnswer
import Korvella.QuestionTest

Item {
    id: root
    width: 900
    height: 760

    Component { id: questionPage; QuestionPublishPage { width: 820; height: 560 } }
    Component { id: darkQuestionPage; QuestionPublishPage { width: 820; height: 560; Theme.mode: Theme.Dark } }
    Component { id: answerPage; AnswerPublishPage { width: 820; height: 460 } }
    Component { id: darkAnswerPage; AnswerPublishPage { width: 820; height: 460; Theme.mode: Theme.Dark } }
    Component { id: questionEditor; QuestionPublishEditor { } }
    Component { id: answerEditor; AnswerPublishEditor { } }
    Component { id: askButton; QuestionPublishButton { } }
    Component { id: spyComponent; SignalSpy { } }

    KorvellaTestCase {
        name: "QuestionPublish"
        when: windowShown

        function init() {
            QuestionTest.reset()
            QuestionTest.clearEditorState()
            for (const key of ["q1", "q2", "q1_edit_p1", "q1_p1", "q1_p2", "q2_p1"]) QuestionTest.keepDraft(key, "")
            QuestionTest.setPublishFlag("q1", false)
        }

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName })
        }
        function question(props) {
            return JSON.stringify(Object.assign({
                thread_id: "p1", channel_id: "q1", author: { user_id: "42" }, title: "How do tides work?",
                content: "Body", post_type: "image",
                attachments: JSON.stringify([{ filename: "a.png", url: "a/a.png", content_type: "image/png", size: 100, width: 24, height: 16 },
                                             { filename: "b.png", url: "a/b.png", content_type: "image/png", size: 100, width: 24, height: 16 }])
            }, props || {}))
        }
        function newQuestion(post) {
            const e = createTemporaryObject(questionEditor, root)
            QuestionTest.openQuestionEditor(e, "q1", post || "")
            return e
        }
        function pick(e, kinds, count) {
            QuestionTest.scriptPicks(kinds)
            e.addMedia()
            tryVerify(() => QuestionTest.picksLeft() === 0, 10000)
            if (count !== undefined) tryCompare(e, "mediaLength", count, 10000)
        }
        function newAnswer(channel, postId) {
            const e = createTemporaryObject(answerEditor, root)
            QuestionTest.openAnswerEditor(e, channel, postId)
            tryVerify(() => e.ready, 10000)
            return e
        }

        function test_titleLengthEnablesPublish_data() {
            return [
                { tag: "five", title: "abcde", enabled: false },
                { tag: "six", title: "abcdef", enabled: true },
                { tag: "five and a space", title: "abcde ", enabled: true },
            ]
        }
        function test_titleLengthEnablesPublish(data) {
            const e = newQuestion()
            e.title = data.title
            compare(e.canPublish, data.enabled)
        }

        // The dialog's title grows with its text up to five lines, then scrolls; Return adds no line.
        function test_titleWrapsUpToFiveLines() {
            const page = createTemporaryObject(questionPage, root)
            const field = findChild(page, "questionTitleInput")
            tryVerify(() => field !== null && field.activeFocus, 10000)
            const one = field.parent.height
            page.editor.title = "Which tide"
            keyClick(Qt.Key_Return)
            compare(page.editor.title, "Which tide")
            page.editor.title = "Which tide suits the harbour walk best, ".repeat(3)
            tryVerify(() => field.parent.height > one, 10000, "a second line")
            page.editor.title = "Which tide suits the harbour walk best, ".repeat(30)
            tryVerify(() => field.implicitHeight > field.parent.height, 10000, "past five lines")
            const lines = field.parent.height
            page.editor.title = page.editor.title + "and the next one"
            wait(50)
            compare(field.parent.height, lines, "five lines at most")
        }

        function test_picksThatWouldChangeAnEditedTypeAreRefused_data() {
            const video = JSON.stringify([{ filename: "v.mp4", url: "a/v.mp4", content_type: "video/mp4", size: 100 }])
            return [
                { tag: "a picture for a video question", post: { post_type: "video", attachments: video }, remove: true, picks: ["png"],
                  toast: "This post is of video type, and images cannot be selected when re editing" },
                { tag: "a video for a kept draft without media", post: { thread_id: "", attachments: "[]" }, remove: false, picks: ["video"],
                  toast: "This post is of image type and cannot be re edited with video images" },
            ]
        }
        function test_picksThatWouldChangeAnEditedTypeAreRefused(data) {
            const e = newQuestion(question(data.post))
            if (data.remove) {
                compare(e.canAddMedia, false)
                e.addMedia()
                compare(QuestionTest.toasts(), ["After selecting the video, you cannot choose any other one"])
                e.removeMedia(0)
            }
            const before = e.mediaLength
            pick(e, data.picks)
            tryVerify(() => QuestionTest.toasts().indexOf(data.toast) >= 0, 10000)
            compare(e.mediaLength, before)
        }

        function test_anUntouchedEditClosesAtOnceAndReorderingBackClearsChanged() {
            const e = newQuestion(question())
            verify(e.isEdit)
            const asked = spy(e, "draftDialogRequested")
            const closed = spy(e, "closeRequested")
            e.moveMedia(0, 1)
            verify(e.isChanged)
            e.moveMedia(1, 0)
            verify(!e.isChanged)
            e.leave()
            compare(asked.count, 0)
            compare(closed.count, 1)
            compare(QuestionTest.draftOf("q1_edit_p1"), "")
        }

        function test_retainKeepsTheQuestionAndReopeningRestoresIt() {
            const e = newQuestion()
            e.title = "Where do eels spawn?"
            e.setContent("Ask @{!7} please")
            pick(e, ["png"], 1)
            const closed = spy(e, "closeRequested")
            e.leave()
            e.retain()
            tryCompare(closed, "count", 1, 10000)
            const kept = QuestionTest.draftOf("q1")
            verify(kept.indexOf("Where do eels spawn?") >= 0, kept)
            const again = newQuestion(kept)
            compare(again.title, "Where do eels spawn?")
            compare(again.initialContent, "Ask @{!7} please")
            compare(again.mediaLength, 1)
            verify(!again.isEdit)
        }

        // An edit's "not retain" drops only the edit's draft: the kept draft of a new question stays.
        function test_notRetainOfAnEditKeepsTheNewQuestionDraft() {
            QuestionTest.keepDraft("q1", question({ thread_id: "", title: "A new one kept" }))
            const e = newQuestion(question())
            e.title = "How do tides work, really?"
            e.retain()
            tryVerify(() => QuestionTest.draftOf("q1_edit_p1") !== "", 10000)
            const edit = newQuestion(question())
            edit.title = "Changed again"
            edit.discard()
            tryVerify(() => QuestionTest.draftOf("q1_edit_p1") === "", 10000)
            verify(QuestionTest.draftOf("q1").indexOf("A new one kept") >= 0)
        }

        function test_askButtonRefusesWhilePublishingAndShowsTheDraftDot() {
            const b = createTemporaryObject(askButton, root, { channelId: "q1", communityId: "g1" })
            verify(!b.dotShown)
            QuestionTest.keepDraft("q1", question({ thread_id: "" }))
            tryVerify(() => b.dotShown, 10000)
            QuestionTest.setPublishFlag("q1", true)
            verify(!b.dotShown)
            b.press()
            tryVerify(() => QuestionTest.toasts().indexOf("There is a question being published, please try again later") >= 0, 10000)
            compare(QuestionTest.location(), "/friend")
            QuestionTest.setPublishFlag("q1", false)
            verify(b.dotShown)
        }

        function test_answerDraftsArePerQuestionAndChannel() {
            const a = newAnswer("q1", "p1")
            a.setContent("First answer", "First answer")
            pick(a, ["png", "png"], 2)
            a.retain()
            tryVerify(() => QuestionTest.draftOf("q1_p1") !== "", 10000)
            const other = newAnswer("q1", "p2")
            compare(other.initialContent, "")
            compare(other.mediaLength, 0)
            const elsewhere = newAnswer("q2", "p1")
            compare(elsewhere.initialContent, "")
            const again = newAnswer("q1", "p1")
            compare(again.initialContent, "First answer")
            compare(again.mediaLength, 2)
        }

        function test_answerPublishNeedsTextOrMedia() {
            const a = newAnswer("q1", "p1")
            verify(!a.canPublish)
            a.setContent("   ", "   ")
            verify(!a.canPublish)
            verify(a.isChanged)
            a.setContent("", "")
            verify(a.isChanged)
            pick(a, ["png"], 1)
            verify(a.canPublish)
            pick(a, ["png", "png", "png", "png", "png", "png", "png", "png"], 9)
            verify(!a.canAddMedia)
            a.addMedia()
            verify(QuestionTest.toasts().indexOf("Only 9 images can be selected at most") >= 0)
            a.moveMedia(0, 40)
            compare(a.mediaLength, 9)
        }

        function test_questionHandOver_data() {
            return [{ tag: "accepted", refuse: false }, { tag: "refused", refuse: true }]
        }
        function test_questionHandOver(data) {
            QuestionTest.refuseQuestion(data.refuse)
            const title = "Handed over " + data.tag
            const e = newQuestion()
            e.title = title
            const closed = spy(e, "closeRequested")
            wait(550)  // past the shared publish throttle of an earlier test
            e.publish()
            e.publish()
            tryCompare(closed, "count", 1, 10000)
            compare(closed.signalArguments[0][0], true)
            verify(QuestionTest.flagOn("q1"))
            if (data.refuse) {
                tryVerify(() => !QuestionTest.flagOn("q1"), 15000)
                verify(QuestionTest.draftOf("q1").indexOf(title) >= 0)
                verify(QuestionTest.questionTitles("q1").indexOf(title) < 0)
            } else {
                tryVerify(() => QuestionTest.questionTitles("q1").indexOf(title) >= 0, 15000)
                tryVerify(() => QuestionTest.draftOf("q1") === "", 10000)
            }
            QuestionTest.refuseQuestion(false)
            tryVerify(() => !QuestionTest.flagOn("q1"), 15000)
        }

        function test_answerHandOver_data() {
            return [{ tag: "accepted", refuse: false }, { tag: "refused", refuse: true }]
        }
        function test_answerHandOver(data) {
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.watchQuestion("q1", q)
            QuestionTest.refuseSend(data.refuse)
            const a = newAnswer("q1", q)
            a.setContent("Ebb and flow " + data.tag, "Ebb and flow " + data.tag)
            const closed = spy(a, "closeRequested")
            wait(550)  // past the shared publish throttle of an earlier test
            a.publish()
            tryCompare(closed, "count", 1, 10000)
            compare(closed.signalArguments[0][0], true)
            tryVerify(() => QuestionTest.shownAnswers("q1", q).length > 0, 10000)
            if (data.refuse) {
                tryVerify(() => QuestionTest.shownAnswers("q1", q)[0] === "Ebb and flow refused:" + QuestionTest.failedStatus(), 15000)
                verify(QuestionTest.draftOf("q1_" + q) !== "")
            } else {
                tryVerify(() => QuestionTest.draftOf("q1_" + q) === "", 15000)
            }
            QuestionTest.refuseSend(false)
        }

        function shot(item, name) {
            waitForRendering(item)
            let saved = false
            verify(item.grabToImage(r => { saved = r.saveToFile(QuestionTest.path(name)) }))
            tryVerify(() => saved, 10000)
        }

        // The phone form wraps the media three to a row under the text; only the question editor leaves a tile's
        // room after a lone item; a held tile dragged onto another's place reorders the list.
        function test_mobileMediaWrapsThreeToARow_data() {
            return [
                { tag: "question one", answer: false, count: 1, addSlot: 2 },
                { tag: "answer one", answer: true, count: 1, addSlot: 1 },
                { tag: "question four", answer: false, count: 4, addSlot: 4 },
                { tag: "answer nine", answer: true, count: 9, addSlot: -1 }
            ]
        }
        function test_mobileMediaWrapsThreeToARow(data) {
            QuestionTest.useMobileBrowser(true)
            try {
                const page = createTemporaryObject(data.answer ? answerPage : questionPage, root, { width: 390, height: 760 })
                if (data.answer) QuestionTest.openAnswerEditor(page.editor, "q1", "p9")
                else QuestionTest.openQuestionEditor(page.editor, "q1", "")
                tryVerify(() => page.frame !== null && page.frame.body !== null, 10000)
                pick(page.editor, Array(data.count).fill("png"), data.count)
                const grid = findChild(page, "publishMediaGrid")
                verify(grid.visible)
                verify(!findChild(page, "publishMediaStrip").visible)
                compare(grid.tileSize, (390 - 48) / 3)
                const last = findChild(grid, "mediaItem_" + (data.count - 1))
                tryCompare(last, "x", ((data.count - 1) % 3) * grid.step, 10000)
                compare(last.y, Math.floor((data.count - 1) / 3) * grid.step)
                const add = findChild(grid, "mediaAdd")
                compare(add.visible, data.addSlot >= 0)
                if (data.addSlot >= 0) {
                    compare(add.x, (data.addSlot % 3) * grid.step)
                    compare(add.y, Math.floor(data.addSlot / 3) * grid.step)
                }
                compare(grid.height, Math.ceil((data.addSlot >= 0 ? data.addSlot + 1 : data.count) / 3) * grid.step - 8)
                if (data.count < 4) return
                // Hold the first tile and drop it on the fourth's place (the second row).
                const first = JSON.stringify(page.editor.mediaList[0])
                mousePress(grid, 20, 20)
                tryCompare(grid, "dragFrom", 0, 10000)
                mouseMove(grid, 30, 20 + grid.step / 2, -1, Qt.LeftButton)
                mouseMove(grid, 20, 20 + grid.step, -1, Qt.LeftButton)
                compare(grid.dragTo, 3)
                mouseRelease(grid, 20, 20 + grid.step)
                tryVerify(() => JSON.stringify(page.editor.mediaList[3]) === first, 10000)
            } finally {
                QuestionTest.useMobileBrowser(false)
            }
        }

        // The mobile browser's full pages.
        function test_screenshotsMobile() {
            QuestionTest.useMobileBrowser(true)
            try {
                const page = createTemporaryObject(questionPage, root, { width: 390, height: 760 })
                QuestionTest.openQuestionEditor(page.editor, "q1", "")
                page.editor.title = "How do the harbour tides turn?"
                pick(page.editor, ["png"], 1)
                verify(findChild(page, "publishEditorMobile") !== null)
                shot(page, "question_publish_mobile.png")
                const answer = createTemporaryObject(answerPage, root, { width: 390, height: 760 })
                QuestionTest.openAnswerEditor(answer.editor, "q1", "p9")
                tryVerify(() => answer.frame !== null && answer.frame.body !== null, 10000)
                answer.frame.body.field.text = "Take the morning ebb."
                tryVerify(() => answer.editor.canPublish, 10000)
                shot(answer, "answer_publish_mobile.png")
            } finally {
                QuestionTest.useMobileBrowser(false)
            }
        }

        function test_screenshots() {
            for (const dark of [false, true]) {
                const page = createTemporaryObject(dark ? darkQuestionPage : questionPage, root)
                QuestionTest.openQuestionEditor(page.editor, "q1", "")
                page.editor.title = "How do the harbour tides turn?"
                pick(page.editor, ["png", "png"], 2)
                waitForRendering(page)
                let saved = false
                verify(page.grabToImage(r => { saved = r.saveToFile(QuestionTest.path(dark ? "question_publish_dark.png" : "question_publish_light.png")) }))
                tryVerify(() => saved, 10000)
                const answer = createTemporaryObject(dark ? darkAnswerPage : answerPage, root)
                QuestionTest.openAnswerEditor(answer.editor, "q1", "p9")
                tryVerify(() => answer.frame !== null, 10000)
                pick(answer.editor, ["png"], 1)
                waitForRendering(answer)
                saved = false
                verify(answer.grabToImage(r => { saved = r.saveToFile(QuestionTest.path(dark ? "answer_publish_dark.png" : "answer_publish_light.png")) }))
                tryVerify(() => saved, 10000)
            }
        }
    }
}
