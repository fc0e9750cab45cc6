// The composer as the "/rich-text-input" route: its inputs come from the route, and its close pops the route.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Router
import Korvella.Pages.RichText
import Korvella.ComposerTest

Item {
    id: host
    width: 900
    height: 560

    RouterView { id: routes; anchors.fill: parent; host: ComposerTest.routerHost }

    KorvellaTestCase {
        name: "RichTextInputRoute"
        when: windowShown

        function routePage() {
            const page = findChild(routes, "richTextInputPage")
            return page && page.pageState && page.pageState.webReady && page.pageState.draftLoaded ? page : null
        }
        function bodyOf(page) {
            const d = JSON.parse(ComposerTest.snapshot(page.editorView.surface) || "{}")
            let out = ""
            for (const op of (d.content || [])) if (typeof op.insert === "string") out += op.insert
            return out
        }

        function init() {
            tryVerify(() => ComposerTest.depth() === 1, 10000)
            ComposerTest.putDraft("rt-" + ComposerTest.channel(), '{"content":[{"insert":"Stored\\n"}],"title":""}')
        }

        function test_theRouteGivesTheDocumentAndItsButtonsAndClosePops_data() {
            return [
                { tag: "new message", edit: false, shown: "richTextSend", hidden: "richTextEditConfirm", action: "close" },
                { tag: "edit", edit: true, shown: "richTextEditConfirm", hidden: "richTextSend", action: "cancel" },
            ]
        }
        function test_theRouteGivesTheDocumentAndItsButtonsAndClosePops(data) {
            const content = '{"content":[{"insert":"Routed\\n"}],"title":"R"}'
            const id = data.edit ? ComposerTest.addRichTextMessage(content) : ""
            ComposerTest.pushRoute(content, id)
            tryVerify(() => ComposerTest.depth() === 2, 10000)
            let page = null
            tryVerify(() => (page = routePage()) !== null, 30000, "the route's editor page is ready")
            compare(page.channelId, "", "the page reads its channel from the route")
            compare(page.pageState.channelId, ComposerTest.channel())
            compare(page.pageState.communityId, ComposerTest.community())
            compare(page.pageState.editMode, data.edit)
            tryVerify(() => bodyOf(page) === "Routed\n", 10000, "the route's document, not the stored draft")
            tryVerify(() => findChild(page, data.shown).visible, 10000)
            verify(!findChild(page, data.hidden).visible)
            // The click runs after the script returns: the page it would answer from is gone once the route pops.
            if (data.action === "close")
                verify(ComposerTest.run(page.editorView.surface,
                                        "setTimeout(() => document.querySelector('[data-action=close]').click(), 0);"))
            else {
                // Clicked once the route's opening has come to rest.
                const cancel = findChild(page, "richTextEditCancel")
                let at = ""
                tryVerify(() => { const p = cancel.mapToItem(null, 0, 0); const was = at; at = p.x + "," + p.y; return at === was }, 10000)
                mouseClick(cancel)
            }
            tryVerify(() => ComposerTest.depth() === 1, 10000)
            tryVerify(() => findChild(routes, "richTextInputPage") === null, 10000)
        }
    }
}
