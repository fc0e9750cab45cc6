import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.QuestionAnswer
import Korvella.QuestionTest

Item {
    id: root
    width: 390
    height: 760

    Component {
        id: pageComponent
        AnswerDetailPage { width: 390; height: root.height }
    }
    Component {
        id: darkPageComponent
        AnswerDetailPage { width: 390; height: root.height; Theme.mode: Theme.Dark }
    }

    Component {
        id: dialogComponent
        LandscapeAnswerDetailPage { width: 820; height: 700 }
    }
    Component {
        id: darkDialogComponent
        LandscapeAnswerDetailPage { width: 820; height: 700; Theme.mode: Theme.Dark }
    }

    SignalSpy { id: refusals; signalName: "refused" }

    KorvellaTestCase {
        name: "AnswerDetail"
        when: windowShown

        function init() { QuestionTest.reset() }

        function find(parent, name) {
            if (!parent) return null
            if (parent.objectName === name) return parent
            const kids = parent.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = find(kids[i], name)
                if (hit) return hit
            }
            return null
        }
        // The everyone role of "g1": comments allowed or not.
        function mayComment(on) {
            QuestionTest.setEveryone(on ? [Permission.SendContent, Permission.PostComment] : [Permission.SendContent])
            tryVerify(() => QuestionTest.holds(Permission.PostComment) === on, 10000)
        }
        // A question with one answer (two pictures) and `comments` comments under it; gives [question, answer, ids].
        function seed(comments) {
            QuestionTest.clear("q1")
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.seedAnswers(q, 1)
            const answer = QuestionTest.answerIds(q)[0]
            QuestionTest.setAnswerImages(answer, 2)
            return [q, answer, comments > 0 ? QuestionTest.seedReplies(answer, comments, "1") : []]
        }
        function open(q, answer, commentId, component) {
            const page = createTemporaryObject(component || pageComponent, root)
            page.detail.openIds("q1", q, answer, commentId || "")
            tryVerify(() => page.detail.view !== "loading" && page.detail.listEnd !== "loading", 10000)
            if (page.detail.view === "answer")
                tryVerify(() => page.detail.count === 0 || page.list.itemAtIndex(0) !== null, 10000)
            return page
        }
        function rowOf(page, id) {
            for (let i = 0; i < page.detail.count; ++i) {
                page.list.positionViewAtIndex(i, ListView.Contain)
                const row = page.list.itemAtIndex(i)
                if (row && row.commentId === id) return row
            }
            return null
        }
        function lastBody(q) {
            const sent = QuestionTest.changes("/threads/" + q + "/answers")
            return JSON.parse(sent[sent.length - 1].split(" ").slice(2).join(" "))
        }

        // The answer with its thread: a comment never names whom it answers, a reply does once its root is loaded;
        // "View more comments" only on a thread's last loaded reply; the spacer under three comments or fewer.
        function test_answerShowsItsThread() {
            const [q, answer, comments] = seed(3)
            const replies = QuestionTest.seedThreadReplies(comments[0], 4)
            const page = open(q, answer)
            compare(page.detail.view, "answer")
            compare(find(page, "answerDetailTitle").text, "Question 1")
            verify(page.detail.content.indexOf("Answer 1") === 0)
            compare(page.detail.images.length, 2)
            verify(page.detail.timeText.indexOf("Replied at") === 0)
            // Three comments and the first three replies of the first one's thread.
            compare(page.detail.count, 6)
            const first = rowOf(page, comments[0])
            verify(!first.isReply)
            verify(!find(first, "answerCommentQuoted").visible)
            verify(find(first, "answerCommentAuthor") !== null)
            const reply = rowOf(page, replies[0])
            verify(reply.isReply)
            verify(find(reply, "answerCommentQuoted").visible)
            compare(reply.quotedUserId, "1")
            verify(!reply.hasMore)
            const last = rowOf(page, replies[2])
            verify(last.hasMore, "the last loaded reply of a thread with more")
            page.detail.viewMore(last.index)
            tryCompare(page.detail, "count", 7, 10000)
            verify(!rowOf(page, replies[2]).hasMore)
            verify(!rowOf(page, replies[3]).hasMore)
            compare(page.list.footerItem.spacer, 0)
            for (const [n, spacer] of [[3, 20], [4, 0]]) {
                const [q2, a2] = seed(n)
                const shown = open(q2, a2)
                compare(shown.detail.count, n)
                compare(shown.list.footerItem.spacer, spacer, n + " comments")
            }
            for (const dark of [false, true]) {
                const [q3, a3, c3] = seed(3)
                QuestionTest.seedThreadReplies(c3[1], 2)
                const shot = open(q3, a3, "", dark ? darkPageComponent : pageComponent)
                waitForRendering(shot)
                let saved = false
                verify(shot.grabToImage(r => { saved = r.saveToFile(QuestionTest.path(dark ? "answer_detail_dark.png" : "answer_detail_light.png")) }))
                tryVerify(() => saved, 10000)
            }
        }

        // A comment on the answer lands last and brings the header up; a tap on a comment replies in its thread;
        // a refused comment shows as failed and a tap sends it again in place, without opening the input.
        function test_answerSendsCommentsAndReplies() {
            mayComment(true)
            try {
                const [q, answer, comments] = seed(2)
                const page = open(q, answer)
                verify(page.detail.commentOnAnswer())
                verify(page.inputShown)
                compare(page.detail.replyTarget.commentId, undefined)
                page.detail.sendComment("Same here")
                tryVerify(() => QuestionTest.changes("/threads/" + q + "/answers").length === 1, 10000)
                compare(lastBody(q).quote_l1, answer)
                compare(lastBody(q).quote_l2, undefined)
                compare(page.detail.count, 3)
                tryVerify(() => page.list.itemAtIndex(2) && page.list.itemAtIndex(2).content === "Same here", 10000, "last")

                compare(page.detail.tap(rowOf(page, comments[0]).index), "reply")
                compare(page.detail.replyTarget.commentId, comments[0])
                page.detail.sendComment("Thanks")
                tryVerify(() => QuestionTest.changes("/threads/" + q + "/answers").length === 2, 10000)
                compare(lastBody(q).quote_l1, answer)
                compare(lastBody(q).quote_l2, comments[0])
                // The rows are laid out again on the next polish.
                tryVerify(() => page.list.itemAtIndex(1) && page.list.itemAtIndex(1).content === "Thanks", 10000,
                          "right under the comment it answers")
                verify(page.list.itemAtIndex(1).isReply)

                page.inputShown = false
                QuestionTest.refuseSend(true)
                page.detail.commentOnAnswer()
                page.detail.sendComment("Lost")
                const at = page.detail.count - 1
                tryVerify(() => page.list.itemAtIndex(at) && page.list.itemAtIndex(at).status === "failed", 10000)
                QuestionTest.refuseSend(false)
                page.inputShown = false
                compare(page.detail.tap(at), "resend")
                verify(!page.inputShown)
                tryVerify(() => page.list.itemAtIndex(at).status === "sent", 10000)
                compare(page.detail.count, at + 1, "no second copy")
            } finally {
                mayComment(false)
            }
        }

        // Without the comment right: the prompt says so, neither the button nor a row opens the input, liking works.
        function test_answerWithoutCommentRight() {
            mayComment(false)
            const [q, answer, comments] = seed(1)
            const page = open(q, answer)
            compare(find(page, "answerDetailPromptText").text, "No permission to input")
            verify(!page.detail.commentOnAnswer())
            compare(page.detail.tap(0), "noPermission")
            verify(!page.inputShown)
            page.detail.toggleLike()
            tryVerify(() => QuestionTest.changes("/answers/like/" + answer).length === 1, 10000)
            tryVerify(() => page.detail.liked, 10000)
        }

        // A long press offers deletion of one's own comment, and of another's only with manageMessages.
        function test_answerCommentDeletion() {
            const [q, answer, comments] = seed(1)
            const mine = QuestionTest.seedReplies(answer, 1, "42")[0]
            const page = open(q, answer)
            const at = id => rowOf(page, id).index
            verify(page.detail.offersDelete(at(mine)))
            verify(!page.detail.offersDelete(at(comments[0])))
            QuestionTest.setEveryone([Permission.SendContent, Permission.ManageMessages])
            try {
                tryVerify(() => QuestionTest.holds(Permission.ManageMessages), 10000)
                verify(page.detail.offersDelete(at(comments[0])))
                page.detail.remove(at(mine))
                tryCompare(page.detail, "count", 1, 10000)
                compare(QuestionTest.changes("/answers/" + mine).length, 1)
            } finally {
                mayComment(false)
            }
        }

        // A question visible only to its author hides its answers from others; a non-public community's too.
        function test_answerGate() {
            const [q, answer] = seed(0)
            QuestionTest.setQuestion(q, { display: 1 })
            const hidden = open(q, answer)
            tryCompare(hidden.detail, "view", "hidden", 10000)
            compare(hidden.detail.refusalText, "This dynamic has been set to be visible to the author")
            verify(find(hidden, "answerDetailRefusal").visible)
            const other = QuestionTest.seed("q2", 1)[0]
            QuestionTest.seedAnswers(other, 1)
            const closed = createTemporaryObject(pageComponent, root)
            closed.detail.openIds("q2", other, QuestionTest.answerIds(other)[0])
            tryCompare(closed.detail, "view", "nonPublic", 10000)
            compare(closed.detail.refusalText, "The current community is in a non-public state")
        }

        // Opened to reply to the answer: the input shows with the answer as target and takes the keyboard at 150 ms.
        function test_answerOpenedToReplyFocusesItsInputLater() {
            mayComment(true)
            try {
                const [q, answer] = seed(1)
                let delays = [], pending = null
                const page = createTemporaryObject(pageComponent, root, {
                    schedule: function(ms, run) { delays.push(ms); pending = run } })
                page.detail.pageKey = QuestionTest.pushAnswerToReply("q1", q, answer)
                tryVerify(() => page.inputShown && find(page, "answerDetailInput").item !== null, 10000)
                compare(page.detail.replyTarget.commentId, answer)
                compare(delays, [150])
                const editor = find(page, "answerDetailInput").item.editor
                verify(!editor.activeFocus)
                pending()
                tryVerify(() => editor.activeFocus, 10000)
            } finally {
                mayComment(false)
            }
        }

        // A tap on the answer's second picture opens the gallery there (the phone's gallery page).
        function test_answerPictureOpensTheGallery() {
            const [q, answer] = seed(0)
            QuestionTest.useMobileBrowser(true)
            try {
                const page = open(q, answer)
                const picture = find(page, "answerDetailImage_1")
                verify(picture && picture.visible)
                mouseClick(picture)
                tryVerify(() => QuestionTest.location().indexOf("/gallery") === 0, 10000, QuestionTest.location())
                verify(QuestionTest.location().indexOf("init-index=1") > 0, QuestionTest.location())
            } finally {
                QuestionTest.useMobileBrowser(false)
            }
        }

        // A non-member of a public community sees the answer; a like or a tap on a comment only asks them to join.
        function test_answerNonMemberIsAskedToJoinFirst() {
            const other = QuestionTest.seed("q2", 1)[0]
            QuestionTest.setQuestion(other, { community_flags: 16 })
            QuestionTest.seedAnswers(other, 1)
            const answer = QuestionTest.answerIds(other)[0]
            QuestionTest.seedReplies(answer, 1, "1")
            const page = createTemporaryObject(pageComponent, root)
            page.detail.openIds("q2", other, answer, "")
            tryCompare(page.detail, "view", "answer", 10000)
            tryVerify(() => page.detail.count === 1, 10000)
            QuestionTest.clearEditorState()
            page.detail.toggleLike()
            compare(QuestionTest.toasts(), ["Please join the community first"])
            compare(page.detail.tap(0), "join")
            verify(!page.inputShown)
            wait(300)
            compare(QuestionTest.changes("/answers/like/" + answer).length, 0)
            verify(!page.detail.liked)
        }

        // The bar: "Write Answer" only with the comment right, opening the answer editor on this question; the
        // share sheet's entries and icon follow the message-manager right ("Report" alone for another's answer).
        function test_answerBarWritesAndShares() {
            const [q, answer] = seed(0)
            mayComment(false)
            const page = open(q, answer)
            const write = find(page, "answerDetailWriteAnswer")
            verify(!write.visible)
            compare(find(page, "answerDetailMore").glyph, 0xF198)
            compare(page.shareMenu.entries().map(e => e.label), ["Report"])
            verify(page.shareMenu.link.indexOf(answer) >= 0)
            QuestionTest.setEveryone([Permission.SendContent, Permission.PostComment, Permission.ManageMessages])
            try {
                tryVerify(() => QuestionTest.holds(Permission.ManageMessages) && write.visible, 10000)
                compare(page.shareMenu.glyph, 0xF182)
                compare(page.shareMenu.entries().map(e => e.label), ["Delete", "Report"])
                mouseClick(write)
                tryVerify(() => QuestionTest.location().indexOf("/answer_publish_page") === 0, 10000, "the answer editor")
                verify(QuestionTest.location().indexOf("title=Question+1") > 0, "titled with its question: " + QuestionTest.location())
            } finally {
                mayComment(false)
            }
        }

        // The desktop dialog: "Answer Detail" with the answer's menu and the close control, no back button, the
        // counts beside the bar's controls; outside the community only the close control, and the join bar.
        function test_answerDialogFrame_data() {
            return [{ tag: "member", member: true, dark: false, shot: "answer_dialog_light.png" },
                    { tag: "member dark", member: true, dark: true, shot: "answer_dialog_dark.png" },
                    { tag: "outsider", member: false, dark: false, shot: "answer_dialog_outsider.png" }]
        }
        function test_answerDialogFrame(data) {
            let channel = "q1", q, answer
            if (data.member) {
                const seeded = seed(3)
                q = seeded[0]
                answer = seeded[1]
            } else {
                channel = "q2"
                q = QuestionTest.seed("q2", 1)[0]
                QuestionTest.setQuestion(q, { community_flags: 16 })
                QuestionTest.seedAnswers(q, 1)
                answer = QuestionTest.answerIds(q)[0]
            }
            const page = createTemporaryObject(data.dark ? darkDialogComponent : dialogComponent, root)
            page.detail.openIds(channel, q, answer, "")
            tryVerify(() => page.detail.view === "answer" && page.detail.listEnd !== "loading" && page.detail.title !== "", 10000)
            compare(find(page, "answerDetailDialogTitle").text, "Answer Detail")
            verify(find(page, "answerDetailDialogTitle").visible)
            verify(!find(page, "answerDetailBack").visible)
            verify(!find(page, "answerDetailWriteAnswer").visible)
            verify(find(page, "answerDetailClose").visible)
            compare(find(page, "answerDetailMenu").visible, data.member)
            compare(find(page, "answerDetailBottomBar").visible, data.member)
            compare(find(page, "answerDetailJoinBar").visible, !data.member)
            if (data.member) {
                compare(page.webMenuItems().map(e => e.isDivider ? "-" : e.label),
                        ["Copy Link", "Share to Friend", "Share to Channel", "-", "Report"])
                const like = find(page, "answerDetailLike")
                verify(like.width > like.height, "the like count beside its heart")
            } else {
                compare(page.webMenuItems().length, 0)
            }
            waitForRendering(page)
            let saved = false
            verify(page.grabToImage(r => { saved = r.saveToFile(QuestionTest.path(data.shot)) }))
            tryVerify(() => saved, 10000)
        }

        // The dialog's input: a click above it closes it and keeps the text for the next opening; over 500
        // characters it is refused with the input's warning.
        function test_answerDialogInputKeepsItsTextAndItsLimit() {
            mayComment(true)
            try {
                const [q, answer] = seed(1)
                const page = createTemporaryObject(dialogComponent, root, { schedule: function(ms, run) { run() } })
                page.detail.openIds("q1", q, answer, "")
                tryVerify(() => page.detail.view === "answer" && page.detail.mayComment, 10000)
                verify(page.detail.commentOnAnswer())
                let input = null
                tryVerify(() => { input = find(page, "answerDetailInput").item; return input !== null && input.editor.activeFocus }, 10000)
                input.editor.insert(0, "Half a thought")
                tryVerify(() => page.inputMarkup.indexOf("Half a thought") >= 0, 10000)
                mouseClick(find(page, "answerDetailInputShade"), 400, 100)
                tryVerify(() => !page.inputShown, 10000)
                verify(page.detail.commentOnAnswer())
                tryVerify(() => { input = find(page, "answerDetailInput").item; return input !== null }, 10000)
                tryVerify(() => input.editor.text.indexOf("Half a thought") >= 0, 10000, "the text kept")
                refusals.clear()
                refusals.target = input.menuState
                input.editor.text = "x".repeat(501)
                tryVerify(() => input.menuState.sendable, 10000)
                input.menuState.throttledSubmit()
                tryCompare(refusals, "count", 1, 10000)
                compare(refusals.signalArguments[0][0], "Comment length cannot exceed 500")
                verify(page.inputShown, "the text stays to be shortened")
                wait(200)
                compare(QuestionTest.changes("/answers/" + answer + "/comments").length, 0)
            } finally {
                mayComment(false)
            }
        }

        // A question removed since: the answer loads, yet the dialog says the content does not exist.
        function test_answerDialogOfARemovedQuestion() {
            const [q, answer] = seed(0)
            QuestionTest.removeQuestion(q)
            const page = createTemporaryObject(dialogComponent, root)
            page.detail.openIds("q1", q, answer, "")
            tryCompare(page.detail, "view", "missing", 10000)
            compare(page.detail.refusalText, "Sorry, the content you are accessing does not exist")
            verify(find(page, "answerDetailRefusal").visible)
        }

        // Opened on a comment: it comes first, glows for three seconds, and the header stands a tenth down.
        function test_answerJumpsToAComment() {
            const [q, answer, comments] = seed(4)
            const page = open(q, answer, comments[3])
            tryVerify(() => page.detail.jumped && page.list.itemAtIndex(0) && page.list.itemAtIndex(0).commentId === comments[3], 10000)
            const row = page.list.itemAtIndex(0)
            verify(row.highlight)
            tryVerify(() => !row.highlight, 10000)
            compare(page.detail.jumpCommentId, "")
        }
    }
}
