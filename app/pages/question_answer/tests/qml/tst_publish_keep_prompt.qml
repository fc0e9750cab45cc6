import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.QuestionAnswer
import Korvella.QuestionTest

// The keep-or-drop prompt as a user meets it: the question editor pushed by its route, a title typed, then closed.
Item {
    id: root
    width: 900
    height: 760

    RouterView { id: view; width: parent.width; height: parent.height; host: QuestionTest.routerHost }

    KorvellaTestCase {
        name: "PublishKeepPrompt"
        when: windowShown

        function init() {
            QuestionTest.reset()
            QuestionTest.clearEditorState()
            QuestionTest.keepDraft("q1", "")
            QuestionTest.setPublishFlag("q1", false)
            tryVerify(() => QuestionTest.depth() === 1, 10000)
        }
        function cleanup() {
            view.Theme.mode = Theme.Inherit
            view.width = root.width
            QuestionTest.useMobileBrowser(false)
            QuestionTest.reset()
        }
        function topItem(name) {
            const page = findChild(view, "page_" + QuestionTest.topPageKey())
            return page ? findChild(page, name) : null
        }
        function shot(name) {
            waitForRendering(view)
            let saved = false
            verify(view.grabToImage(r => { saved = r.saveToFile(QuestionTest.path(name)) }))
            tryVerify(() => saved, 10000)
        }

        // Desktop light and dark through the confirmation dialog, the phone through the options sheet; "retain"
        // keeps the draft and closes the editor.
        function test_keepPromptKeepsTheDraft_data() {
            return [
                { tag: "desktop light", mobile: false, dark: false, retain: "dialogOkButton", file: "qa_keep_prompt_light.png" },
                { tag: "desktop dark", mobile: false, dark: true, retain: "dialogOkButton", file: "qa_keep_prompt_dark.png" },
                { tag: "phone sheet", mobile: true, dark: false, retain: "keepRetain", file: "qa_keep_prompt_mobile.png" },
                { tag: "phone sheet dark", mobile: true, dark: true, retain: "keepRetain", file: "qa_keep_prompt_mobile_dark.png" }
            ]
        }
        function test_keepPromptKeepsTheDraft(data) {
            QuestionTest.useMobileBrowser(data.mobile)
            if (data.mobile) view.width = 390
            if (data.dark) view.Theme.mode = Theme.Dark
            QuestionTest.pushQuestionEditor("q1")
            tryVerify(() => QuestionTest.depth() === 2 && topItem("questionPublishPage") !== null, 10000)
            const page = topItem("questionPublishPage")
            page.editor.title = "How do the harbour tides turn?"
            tryVerify(() => page.editor.isChanged, 10000)
            page.editor.leave()
            tryVerify(() => QuestionTest.depth() === 3 && topItem(data.retain) !== null && topItem(data.retain).height > 0, 10000)
            shot(data.file)
            mouseClick(topItem(data.retain))
            tryVerify(() => QuestionTest.depth() === 1, 10000)
            tryVerify(() => QuestionTest.draftOf("q1").indexOf("harbour tides") >= 0, 10000)
        }
    }
}
