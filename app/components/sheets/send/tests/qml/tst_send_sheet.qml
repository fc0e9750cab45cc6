import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.SendTest

Item {
    id: root
    width: 900
    height: 760

    RouterView { id: view; anchors.fill: parent; host: SendTest.routerHost }

    KorvellaTestCase {
        name: "SendSheet"
        when: windowShown

        function initTestCase() { verify(UiHost.install(root.Window.window)) }
        function init() {
            SendTest.reset()
            tryVerify(() => SendTest.depth() === 1, 10000)
        }
        function dialog(name) { return findChild(view, name) }
        function opened(name) {
            tryVerify(() => SendTest.depth() === 2 && dialog(name) !== null && dialog(name).height > 0, 10000)
            waitForRendering(view)
            return dialog(name)
        }
        function row(d, i) {
            let r = null
            tryVerify(() => (r = findChild(d, "choiceRow_" + i)) !== null, 10000)
            return r
        }
        function tick(d, i) { mouseClick(row(d, i)) }
        // Rows follow the last messages of earlier tests: find a target by its id.
        function tickTarget(d, id) {
            for (let i = 0; i < d.session.model.count; ++i)
                if (String(row(d, i).value) === id) return mouseClick(row(d, i))
            fail("no row for " + id)
        }
        function search(d, text) {
            d.session.model.searchDelay = 0
            findChild(d, "searchInput").text = text
            tryCompare(d.session.model, "searchText", text.trim(), 10000)
        }
        function to(sent, channel) {
            var out = []
            for (var j = 0; j < sent.length; ++j)
                if (sent[j].channel == channel) out.push(sent[j])
            return out
        }
        // The content with its one attachment, then the comment as typed.
        function checkTarget(sent, channel) {
            const mine = to(sent, channel)
            compare(mine.length, 2, channel)
            compare(mine[0].content, "hello")
            compare(mine[0].attachmentIds.length, 1)
            compare(mine[1].content, "  see this")
        }
        function save(name) {
            let saved = false
            let ok = false
            view.grabToImage(function(r) { ok = r.saveToFile(SendTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }

        function test_three_targets_get_own_attachments_and_the_comment_after() {
            SendTest.open(true, true)
            const d = opened("sendMessageDialog")
            compare(d.session.model.count, 4)
            const send = findChild(d, "sendButton")
            verify(send.disabled)
            tickTarget(d, "70"); tickTarget(d, "71"); tickTarget(d, "72")
            tickTarget(d, "80"); tickTarget(d, "80")  // ticked and cleared again
            compare(d.session.selection.length, 3)
            verify(!send.disabled)
            findChild(d, "sendComment").text = "  see this"
            save("send_dialog.png")
            mouseClick(send)
            tryCompare(SendTest, "closed", true, 10000)
            compare(SendTest.successes, 1)
            compare(SendTest.failures, 0)
            verify(!UiHost.loadingVisible)
            const sent = SendTest.sent()
            compare(sent.length, 6)
            checkTarget(sent, "70")
            checkTarget(sent, "71")
            checkTarget(sent, "72")
            // Each target sent copies under ids of its own.
            const ids = SendTest.attachmentIds()
            compare(ids.length, 3)
            verify(ids.indexOf("original") < 0)
            compare(new Set(ids).size, 3)
        }

        function test_a_gone_caller_gets_success_but_no_close() {
            SendTest.openForGoneCaller()
            const d = opened("sendMessageDialog")
            wait(20)  // the caller is deleted on a later turn
            tickTarget(d, "70")
            mouseClick(findChild(d, "sendButton"))
            tryCompare(SendTest, "successes", 1, 10000)
            tryVerify(() => !UiHost.loadingVisible, 10000)
            wait(50)
            compare(SendTest.depth(), 2)
        }

        function test_a_spaces_only_comment_is_not_sent() {
            SendTest.open(false, true)
            const d = opened("sendMessageDialog")
            tick(d, 0)
            findChild(d, "sendComment").text = "   "
            mouseClick(findChild(d, "sendButton"))
            tryCompare(SendTest, "closed", true, 10000)
            compare(SendTest.sent().length, 1)
        }

        function test_a_refused_target_fails_and_keeps_the_picker_open() {
            SendTest.refuse("71")
            SendTest.open(false, true)
            const d = opened("sendMessageDialog")
            tickTarget(d, "70"); tickTarget(d, "71"); tickTarget(d, "72")
            mouseClick(findChild(d, "sendButton"))
            tryCompare(SendTest, "failures", 1, 10000)
            compare(SendTest.successes, 0)
            tryVerify(() => !UiHost.loadingVisible, 10000)
            wait(50)
            compare(SendTest.depth(), 2)
            verify(!SendTest.closed)
            compare(d.session.selection.length, 3)
        }

        function test_search_hides_one_to_one_and_a_hidden_tick_gets_nothing() {
            SendTest.open(false, true)
            const d = opened("sendMessageDialog")
            tickTarget(d, "70")  // a one-to-one conversation
            search(d, "hik")
            compare(d.session.model.count, 1)
            tick(d, 0)  // the group, the only row now
            compare(d.session.selection, ["80"])
            search(d, "nothing like it")
            verify(findChild(d, "choiceNoResults").visible)
            search(d, "hik")
            mouseClick(findChild(d, "sendButton"))
            tryCompare(SendTest, "closed", true, 10000)
            const sent = SendTest.sent()
            compare(sent.length, 1)
            compare(sent[0].channel, "80")
        }

        function test_search_choice_returns_in_insertion_order_and_disables_when_unchanged() {
            SendTest.openChoice(false)
            const d = opened("searchChoiceDialog")
            const share = findChild(d, "choiceShare")
            verify(share.disabled)
            tick(d, 0); tick(d, 0)  // checked and cleared: unchanged again
            verify(share.disabled)
            tick(d, 3)
            verify(!share.disabled)
            search(d, "   ")
            compare(d.session.model.count, 4)
            search(d, "qq")
            verify(findChild(d, "choiceNoResults").visible)
            search(d, "")
            save("search_choice_dialog.png")
            mouseClick(share)
            tryVerify(() => SendTest.depth() === 1, 10000)
            tryVerify(() => SendTest.choiceResult() === "b,z,d", 10000)
        }

        // Away from the desktop the choice is a bottom sheet whose bar confirms, once the selection differs.
        function test_search_choice_on_a_phone_is_a_sheet_confirmed_from_its_bar() {
            SendTest.usePhone(true)
            try {
                SendTest.openChoice(false)
                const d = opened("searchChoiceSheet")
                verify(dialog("searchChoiceDialog") === null)
                compare(findChild(d, "sheetTitle").text, "Pick fruit")
                const confirm = findChild(d, "choiceConfirm")
                compare(confirm.text, "Save")
                mouseClick(confirm)
                wait(200)
                compare(SendTest.choiceResult(), "pending", "unchanged: the bar's action does nothing")
                tick(d, 3)
                mouseClick(confirm)
                tryVerify(() => SendTest.choiceResult() === "b,z,d", 10000)
                tryVerify(() => SendTest.depth() === 1, 10000)
            } finally {
                SendTest.usePhone(false)
            }
        }

        function test_single_choice_retap_keeps_it_and_tells_the_listener() {
            SendTest.openChoice(true)
            const d = opened("searchChoiceDialog")
            const before = SendTest.changes()
            tick(d, 1)  // "Banana", already chosen
            compare(SearchChoice.selectValues, ["b"])
            compare(SendTest.changes(), before + 1)
            mouseClick(findChild(d, "choiceCancel"))
            tryVerify(() => SendTest.choiceResult() === "none", 10000)
        }
    }
}
