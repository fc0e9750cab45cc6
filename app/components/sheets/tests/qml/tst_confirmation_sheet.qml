import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.DialogsTest

// The confirmation and modal-sheet routes in a phone's browser, switched to after the route table was built.
Item {
    id: root
    width: 430
    height: 844

    RouterView { id: view; anchors.fill: parent; host: DialogsTest.routerHost }
    // What lies beneath every page, as a shell's own controls do.
    property int tapsBeneath: 0
    TapHandler { onTapped: root.tapsBeneath++ }

    // A sheet whose entry asks, as a page's menu sheet does: the tap closes it and opens the question.
    property var asked: null
    Component {
        id: menuBody
        Rectangle {
            width: parent ? parent.width : 0
            height: 120
            color: "white"
            Rectangle {
                objectName: "menuEntry"
                x: 16; y: 16; width: 120; height: 80
                color: "grey"
                TapHandler {
                    onTapped: {
                        DialogHost.popRoutes(1)
                        root.asked = DialogHost.showConfirmationRoute({ subtitle: "End it?", onOk: function() {} })
                    }
                }
            }
        }
    }

    KorvellaTestCase {
        name: "ConfirmationSheet"
        when: windowShown

        function init() {
            root.tapsBeneath = 0
            DialogsTest.reset()
            tryVerify(() => DialogsTest.depth() === 1, 10000)
            DialogsTest.useMobileBrowser()
        }
        function cleanup() { DialogsTest.reset() }
        function pick(name) {
            const page = findChild(view, "page_" + DialogsTest.topPageKey())
            return page ? findChild(page, name) : null
        }
        function shown(name, depth) {
            const want = depth || 2
            tryVerify(() => DialogsTest.depth() === want && pick(name) !== null && pick(name).height > 0, 10000)
            const page = findChild(view, "page_" + DialogsTest.topPageKey())
            tryVerify(() => !page.rising, 10000)
            waitForRendering(view)
        }
        function save(name) {
            let saved = false
            let ok = false
            view.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }

        // OK runs the action once and then closes the sheet, as the dialog does; an action that closes the
        // sheet itself closes nothing beneath it.
        function test_ok_runs_the_action_then_closes_once_data() {
            return [{ tag: "action leaves closing", closes: false },
                    { tag: "action closes the sheet", closes: true }]
        }
        function test_ok_runs_the_action_then_closes_once(data) {
            // A prompt beneath, which neither form may close.
            const beneath = DialogHost.showConfirmationRoute({ subtitle: "Beneath" })
            shown("confirmationSheet")
            let ran = 0
            const result = DialogHost.showConfirmationRoute({
                title: "Delete Activity", subtitle: "Delete **this** activity?", okText: "Delete",
                cancelText: "Keep", dangerous: true,
                onOk: function() { ++ran; if (data.closes) DialogHost.popRoutes(1) } })
            shown("confirmationSheet", 3)
            verify(pick("confirmationDialog") === null, "the sheet, not the dialog")
            const ok = pick("dialogOkButton")
            compare(ok.text, "Delete")
            compare(pick("dialogCancelButton").text, "Keep")
            verify(pick("confirmationSheetSubtitle").text.indexOf("**") < 0)
            // As tall as its content, at the screen's lower edge.
            const sheet = pick("sheet")
            verify(sheet.height < view.height / 2, "sheet height " + sheet.height)
            compare(sheet.y + sheet.height, pick("confirmationSheet").height)
            if (!data.closes) save("confirmation_sheet_phone.png")
            mouseClick(ok)
            tryCompare(result, "done", true, 10000)
            // Closed by the action, the sheet has no value to give; closed by itself, true.
            compare(result.hasValue, !data.closes)
            if (!data.closes) compare(result.value, true)
            compare(ran, 1)
            tryVerify(() => DialogsTest.depth() === 2, 10000)
            wait(100)
            compare(DialogsTest.depth(), 2)
            verify(!beneath.done)
        }

        function test_cancel_and_barrier_run_no_action_data() {
            return [{ tag: "cancel", hasValue: true },
                    { tag: "barrier", hasValue: false }]
        }
        function test_cancel_and_barrier_run_no_action(data) {
            let ran = 0
            const result = DialogHost.showConfirmationRoute({ subtitle: "Leave?", onOk: function() { ++ran } })
            shown("confirmationSheet")
            compare(pick("dialogOkButton").text, "OK")
            // A tap on the sheet itself is not a tap on the barrier.
            mouseClick(pick("confirmationSheetSubtitle"))
            wait(100)
            verify(!result.done, "a tap on the sheet keeps it")
            if (data.hasValue) mouseClick(pick("dialogCancelButton"))
            else mouseClick(view, view.width / 2, 10)
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, data.hasValue)
            if (data.hasValue) compare(result.value, false)
            compare(ran, 0)
        }

        // A tap on a phone's sheet reaches nothing beneath the pages, nor does the tap of a menu sheet's entry
        // that closes it and asks.
        function test_a_menu_entry_that_asks_taps_nothing_beneath() {
            DialogHost.showSheet({ child: menuBody })
            shown("menuEntry")
            mouseClick(pick("menuEntry").parent, 300, 100)
            compare(root.tapsBeneath, 0, "a tap on the sheet")
            mouseClick(pick("menuEntry"))
            shown("confirmationSheet")
            compare(root.tapsBeneath, 0)
            mouseClick(pick("dialogCancelButton"))
            tryCompare(root.asked, "done", true, 10000)
            compare(root.tapsBeneath, 0)
        }

        function test_without_cancel_or_action_ok_closes_with_true() {
            const result = DialogHost.showConfirmationRoute({ subtitle: "You do not have invitation permission",
                                                              showCancel: false, barrierDismissible: false })
            shown("confirmationSheet")
            verify(!pick("dialogCancelButton").visible)
            // Not dismissible: the barrier keeps it.
            mouseClick(view, view.width / 2, 10)
            wait(100)
            verify(!result.done)
            mouseClick(pick("dialogOkButton"))
            tryCompare(result, "done", true, 10000)
            compare(result.value, true)
        }

        // A short drag snaps the sheet back to its stop, a long one dismisses it.
        function test_drag_snaps_back_or_dismisses_data() {
            return [{ tag: "short", by: 30, dismissed: false },
                    { tag: "long", by: 200, dismissed: true }]
        }
        function test_drag_snaps_back_or_dismisses(data) {
            const result = DialogHost.showConfirmationRoute({ subtitle: "Leave?" })
            shown("confirmationSheet")
            const title = pick("confirmationSheetSubtitle")
            const scaffold = pick("confirmationSheet")
            mouseDrag(title, title.width / 2, 2, 0, data.by, Qt.LeftButton, Qt.NoModifier, 300)
            if (data.dismissed) {
                tryCompare(result, "done", true, 10000)
                compare(result.hasValue, false)
            } else {
                tryCompare(scaffold, "position", 1.0, 10000)
                verify(!result.done)
            }
            compare(root.tapsBeneath, 0)
        }

        // The sheet opens at its opening stop: the route's positions, as a share of the sheet's height.
        function test_sheet_route_opens_at_its_stop_data() {
            return [{ tag: "one stop", scroll: false, initial: -1, max: -1, want: 1.0 },
                    { tag: "scroll-controlled", scroll: true, initial: -1, max: -1, want: 0.6 },
                    { tag: "scroll-controlled at 0.4", scroll: true, initial: 0.4, max: 1.0, want: 0.4 },
                    { tag: "one stop at 0.7", scroll: false, initial: 0.7, max: 0.7, want: 0.7 }]
        }
        function test_sheet_route_opens_at_its_stop(data) {
            DialogsTest.pushSheet(data.scroll, data.initial, data.max)
            shown("modalSheetScaffold")
            verify(pick("modalSheetDialog") === null, "the phone's scaffold, not the desktop dialog")
            const scaffold = pick("modalSheetScaffold")
            compare(scaffold.position, data.want)
            const sheet = pick("sheet")
            fuzzyCompare(scaffold.height - sheet.y, sheet.height * data.want, 1)
        }
    }
}
