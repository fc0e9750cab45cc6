import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.QuestionAnswer
import Korvella.QuestionTest

// A question link from outside: the channel is not among the user's, so the desktop opens the question in a dialog.
Item {
    id: root
    width: 1100
    height: 760

    RouterView { id: view; anchors.fill: parent; host: QuestionTest.routerHost }
    Component { id: detailComponent; QuestionDetailPage { width: 390; height: 600; visible: false } }

    KorvellaTestCase {
        name: "QuestionLinks"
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
    }
}
