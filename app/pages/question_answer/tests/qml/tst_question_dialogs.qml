import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.QuestionAnswer
import Korvella.QuestionTest

// What the question screens open through the real router: a question link's dialog, the deletion prompt.
Item {
    id: root
    width: 1100
    height: 760

    RouterView { id: view; anchors.fill: parent; host: QuestionTest.routerHost }
    Component { id: detailComponent; QuestionDetailPage { width: 390; height: 600; visible: false } }
    Component { id: answerMenuComponent; AnswerShareMenu { } }

    KorvellaTestCase {
        name: "QuestionDialogs"
        when: windowShown

        function init() {
            QuestionTest.reset()
            tryVerify(() => QuestionTest.depth() === 1, 10000)
        }
        function cleanup() { QuestionTest.reset() }
        function topItem(name) {
            const page = findChild(view, "page_" + QuestionTest.topPageKey())
            return page ? findChild(page, name) : null
        }

        // A question link from outside: its channel is not among the user's, so the desktop opens a dialog.
        function test_outsideQuestionLinkOpensTheDialog() {
            QuestionTest.clear("q9")
            const q = QuestionTest.seed("q9", 1)[0]
            // The link a question's share entries give.
            const source = createTemporaryObject(detailComponent, root)
            source.detail.openIds("q9", q)
            const link = source.detail.shareLink
            verify(link.indexOf(q) > 0, link)
            QuestionTest.openLink(link)
            tryVerify(() => QuestionTest.location().indexOf("/question_detail_landscape") === 0, 10000, QuestionTest.location())
            verify(QuestionTest.location().indexOf("question-id=" + q) > 0, QuestionTest.location())
            tryVerify(() => topItem("questionDetailPage") !== null, 10000, "the dialog's question page")
            const page = topItem("questionDetailPage")
            tryCompare(page.detail, "view", "question", 10000)
            tryCompare(page.detail, "title", "Question 1", 10000)
            waitForRendering(view)
            let saved = false
            verify(view.grabToImage(r => { saved = r.saveToFile(QuestionTest.path("question_link_dialog.png")) }))
            tryVerify(() => saved, 10000)
        }

        // The answer page's question title opens the question on that answer: it comes first, glows, and the
        // answer header stands a tenth down with the question above it.
        function test_answerTitleOpensTheQuestionOnThatAnswer() {
            QuestionTest.clear("q1")
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.seedAnswers(q, 25)
            // Beyond the first page of answers.
            const answer = QuestionTest.answerIds(q)[22]
            QuestionTest.push("/answer_detail?post-id=" + q + "&answer-id=" + answer + "&channel-id=q1")
            let title = null
            tryVerify(() => { title = topItem("answerDetailTitle"); return title !== null && title.visible && title.text !== "" },
                      10000, "the answer's question title")
            mouseClick(title)
            tryVerify(() => QuestionTest.location().indexOf("/question_detail_id") === 0, 10000, QuestionTest.location())
            compare(QuestionTest.location(), "/question_detail_id?channel-id=q1&post-id=" + q + "&comment-id=" + answer)
            let page = null
            tryVerify(() => { page = topItem("questionDetailPage"); return page !== null }, 10000, "the question page")
            tryVerify(() => page.detail.jumped && page.list.itemAtIndex(0) !== null
                      && page.list.itemAtIndex(0).commentId === answer, 10000)
            const row = page.list.itemAtIndex(0)
            verify(row.highlight, "the answer glows")
            const head = page.list.headerItem
            tryVerify(() => Math.abs(head.y + head.height - page.list.contentY - page.list.height * 0.1) < 2, 10000,
                      "the answer header a tenth down")
            tryVerify(() => page.list.itemAtIndex(0) && !page.list.itemAtIndex(0).highlight
                      && page.detail.jumpCommentId === "", 10000)
        }

        // "Delete" of an answer's menu asks first; confirmed, the answer named goes, once.
        function test_answerMenuDeleteAsksThenDeletes() {
            QuestionTest.clear("q1")
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.seedAnswers(q, 2)
            const answer = QuestionTest.answerIds(q)[1]
            QuestionTest.setEveryone([Permission.SendContent, Permission.ManageMessages])
            try {
                tryVerify(() => QuestionTest.holds(Permission.ManageMessages), 10000)
                const menu = createTemporaryObject(answerMenuComponent, root, {
                    channelId: "q1", communityId: "g1", questionId: q, answerId: answer, authorId: "8" })
                verify(menu.entries().map(e => e.label).indexOf("Delete") >= 0)
                menu.run("delete")
                tryVerify(() => QuestionTest.depth() === 2 && topItem("dialogOkButton") !== null, 10000, "the prompt")
                compare(QuestionTest.changes("/answers/" + answer).length, 0)
                mouseClick(topItem("dialogOkButton"))
                tryVerify(() => QuestionTest.changes("/answers/" + answer).length === 1, 10000)
            } finally {
                QuestionTest.setEveryone([Permission.SendContent])
            }
        }
    }
}
