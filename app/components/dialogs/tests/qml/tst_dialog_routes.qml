import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.DialogsTest

Item {
    id: root
    width: 900
    height: 700

    RouterView { id: view; anchors.fill: parent; host: DialogsTest.routerHost }

    KorvellaTestCase {
        id: test
        name: "DialogRoutes"
        when: windowShown

        function init() {
            DialogsTest.reset()
            tryVerify(() => DialogsTest.depth() === 1, 10000)
        }

        // The dialog card of the top page.
        function pick(name) {
            const page = findChild(view, "page_" + DialogsTest.topPageKey())
            return page ? findChild(page, name) : null
        }
        function open(options) {
            const depth = DialogsTest.depth()
            const result = DialogHost.showDialogRoute(options)
            tryVerify(() => DialogsTest.depth() === depth + 1, 10000)
            tryVerify(() => pick("generalDialog") !== null && pick("generalDialog").height > 0, 10000)
            waitForRendering(view)
            return result
        }
        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function deferred() {
            const d = {}
            d.promise = new Promise(function(resolve, reject) { d.resolve = resolve; d.reject = reject })
            return d
        }

        function test_ok_completes_with_true_after_on_ok() {
            const d = deferred()
            let ran = false
            const result = open({ title: { title: "Leave", subtitle: "Leave **this** place?" },
                                  button: { type: "twoH", onOk: function() { ran = true; return d.promise } } })
            save(view, "dialog_route_two_h.png")
            mouseClick(pick("dialogOkButton"))
            verify(ran)
            wait(50)
            verify(!result.done, "still open while onOk runs")
            d.resolve()
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, true)
            compare(result.value, true)
            compare(DialogsTest.depth(), 1)
        }

        function test_cancel_completes_with_false() {
            const result = open({ button: { type: "twoH" } })
            mouseClick(pick("dialogCancelButton"))
            tryCompare(result, "done", true, 10000)
            compare(result.value, false)
        }

        function test_dismissals_complete_with_none_data() {
            return [{ tag: "barrier" }, { tag: "close button" }, { tag: "escape" }]
        }
        function test_dismissals_complete_with_none(data) {
            let okRan = false
            const result = open({ title: { title: "T" }, button: { type: "twoH", onOk: function() { okRan = true } } })
            if (data.tag === "barrier") mouseClick(view, 5, 5)
            else if (data.tag === "close button") mouseClick(pick("dialogCloseButton"))
            else keyClick(Qt.Key_Escape)
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, false)
            verify(!okRan)
            compare(DialogsTest.depth(), 1)
        }

        function test_barrier_not_dismissible_stays() {
            const result = open({ barrierDismissible: false, button: { type: "oneOk" } })
            mouseClick(view, 5, 5)
            wait(50)
            verify(!result.done)
            mouseClick(pick("dialogOkButton"))
            tryCompare(result, "done", true, 10000)
            compare(result.value, true)
        }

        function test_back_action_leaves_a_held_dialog() {
            const held = open({ barrierDismissible: false, backDismissible: false, title: { title: "Held" },
                                button: { type: "oneOk" } })
            keyClick(Qt.Key_Escape)
            compare(DialogHost.popRoutes(1), 0)
            mouseClick(view, 5, 5)
            wait(50)
            verify(!held.done)
            compare(DialogsTest.depth(), 2)
            // A dialog above it still closes by back, and back stops at the held one.
            const above = open({ title: { title: "Above" } })
            compare(DialogHost.popRoutes(5), 1)
            tryCompare(above, "done", true, 10000)
            compare(DialogsTest.depth(), 2)
            verify(!held.done)
            // Its own content still closes it.
            mouseClick(pick("dialogOkButton"))
            tryCompare(held, "done", true, 10000)
            compare(held.value, true)
        }

        function test_cancel_without_auto_pop_stays_open() {
            let cancelled = 0
            const result = open({ button: { type: "twoH", autoPopWhenCancel: false,
                                            onCancel: function() { ++cancelled } } })
            mouseClick(pick("dialogCancelButton"))
            wait(50)
            compare(cancelled, 1)
            verify(!result.done)
            compare(DialogsTest.depth(), 2)
        }

        function test_failing_on_ok_leaves_it_open() {
            const result = open({ button: { type: "oneOk", onOk: function() { return Promise.reject("refused") } } })
            mouseClick(pick("dialogOkButton"))
            wait(100)
            verify(!result.done)
            compare(DialogsTest.depth(), 2)
            tryVerify(() => !pick("dialogOkButton").busy, 10000)
        }

        function test_no_on_ok_without_auto_pop_is_disabled() {
            open({ button: { type: "oneOk", autoPopWhenOk: false } })
            verify(pick("dialogOkButton").disabled)
        }

        function test_barrier_while_on_ok_runs_gives_one_result() {
            const below = open({ title: { title: "Below" }, button: { type: "oneOk" } })
            const d = deferred()
            const result = open({ button: { type: "oneOk", onOk: function() { return d.promise } } })
            mouseClick(pick("dialogOkButton"))
            mouseClick(view, 5, 5)
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, false)
            compare(DialogsTest.depth(), 2)
            d.resolve()
            wait(100)
            // The dialog below is not closed in its place.
            compare(DialogsTest.depth(), 2)
            verify(!below.done)
            compare(result.hasValue, false)
        }

        function test_empty_dialog_is_a_padded_card() {
            open({})
            const card = pick("generalDialog")
            compare(card.width, 420)
            compare(card.height, 28 + 24)
            save(view, "dialog_route_empty.png")
        }

        function test_card_grows_without_max_height() {
            open({ maxHeight: null, child: tallChild })
            compare(pick("generalDialog").height, 28 + 500 + 24)
            DialogsTest.reset()
            tryVerify(() => DialogsTest.depth() === 1, 10000)
            open({ maxHeight: 400, child: tallChild, button: { type: "oneOk" } })
            compare(pick("generalDialog").height, 400)
            // The content gives way; the buttons stay inside the card.
            const ok = pick("dialogOkButton")
            verify(ok.mapToItem(pick("generalDialog"), 0, ok.height).y <= 400 - 24)
        }
        Component { id: tallChild; Rectangle { implicitWidth: 100; implicitHeight: 500; color: "#ddd" } }

        function test_confirmation_from_cpp() {
            DialogsTest.confirmFromCpp(false)
            tryVerify(() => pick("dialogOkButton") !== null, 10000)
            compare(pick("dialogTitleText").text, "Leave")
            verify(pick("dialogCloseButton").visible === false)
            mouseClick(pick("dialogOkButton"))
            tryVerify(() => DialogsTest.cppResult() === "true", 10000)
            compare(DialogsTest.okRuns(), 1)
        }

        function test_confirmation_from_cpp_failing_ok_stays_open() {
            DialogsTest.confirmFromCpp(true)
            tryVerify(() => pick("dialogOkButton") !== null, 10000)
            mouseClick(pick("dialogOkButton"))
            tryVerify(() => DialogsTest.okRuns() === 1, 10000)
            wait(100)
            compare(DialogsTest.cppResult(), "")
            compare(DialogsTest.depth(), 2)
            mouseClick(pick("dialogCancelButton"))
            tryVerify(() => DialogsTest.cppResult() === "false", 10000)
        }
    }
}
