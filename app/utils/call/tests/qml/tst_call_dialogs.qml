import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.CallTest

Item {
    id: root
    width: 900
    height: 640

    RouterView { id: view; anchors.fill: parent; host: CallTest.routerHost }

    KorvellaTestCase {
        name: "CallDialogs"
        when: windowShown

        function init() {
            CallTest.reset()
            tryVerify(() => CallTest.depth() === 1, 10000)
        }
        function page() { return findChild(view, "page_" + CallTest.topPageKey()) }
        function pick(name) { return page() ? findChild(page(), name) : null }
        // The first visible item below `item` showing exactly `text`.
        function withText(item, text) {
            if (!item) return null
            if (item.visible && item.text === text) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = withText(item.children[i], text)
                if (found) return found
            }
            return null
        }
        function shown() {
            tryVerify(() => CallTest.depth() === 2, 10000)
            tryVerify(() => pick("confirmationDialog") !== null && pick("confirmationDialog").height > 0, 10000)
            waitForRendering(view)
            return pick("confirmationDialog")
        }
        function save(name) {
            let saved = false
            let ok = false
            view.grabToImage(function(r) { ok = r.saveToFile(CallTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }

        function test_switch_confirmation_no_keeps_the_running_call() {
            CallTest.inCall("g1")
            CallTest.openGroup("g2")
            const dialog = shown()
            verify(withText(dialog, "Connecting a new call will disconnect the current call") !== null)
            verify(withText(findChild(dialog, "dialogOkButton"), "Yes") !== null)
            verify(withText(findChild(dialog, "dialogCancelButton"), "No") !== null)
            save("call_switch_confirmation.png")
            mouseClick(findChild(dialog, "dialogCancelButton"))
            tryVerify(() => CallTest.answered(), 10000)
            verify(!CallTest.answer())
            compare(CallTest.currentRoom(), "g1")
            compare(CallTest.depth(), 1)
        }

        function test_switch_confirmation_yes_moves_the_call() {
            CallTest.inCall("g1")
            CallTest.openGroup("g2")
            const dialog = shown()
            mouseClick(findChild(dialog, "dialogOkButton"))
            tryVerify(() => CallTest.answered(), 10000)
            verify(CallTest.answer())
            tryVerify(() => CallTest.currentRoom() === "g2", 10000)
            // Left as a user would, so that no call of this test goes on into the next.
            CallTest.leave("g2")
            tryVerify(() => CallTest.currentRoom() === "", 10000)
        }

        function test_error_notice_ok_hangs_up() {
            CallTest.refuseMeeting("g3", 1002)
            CallTest.start("g3")
            const dialog = shown()
            verify(withText(dialog, "Prompt") !== null)
            verify(withText(dialog, "Call ended") !== null)
            verify(withText(findChild(dialog, "dialogOkButton"), "I Got It") !== null)
            verify(!findChild(dialog, "dialogCancelButton").visible)
            save("call_error_notice.png")
            compare(CallTest.currentRoom(), "", "a failed start leaves no session behind")
            mouseClick(findChild(dialog, "dialogOkButton"))
            tryVerify(() => CallTest.depth() === 1, 10000)
            tryVerify(() => CallTest.currentRoom() === "", 10000)
        }

        // A voice channel's early refusals: one "I Got It" and no cancel.
        function test_voice_channel_refusals_data() {
            return [{ tag: "permission", why: "permission", title: "Tips",
                      text: "You don't have permission to connect to this channel", file: "call_refusal_tips.png" },
                    { tag: "full", why: "full", title: "Prompt",
                      text: "Room joining failed, the maximum number of people has been reached",
                      file: "call_refusal_room_full.png" }]
        }
        function test_voice_channel_refusals(row) {
            CallTest.refuse(row.why)
            const dialog = shown()
            verify(withText(dialog, row.title) !== null)
            verify(withText(dialog, row.text) !== null)
            verify(withText(findChild(dialog, "dialogOkButton"), "I Got It") !== null)
            verify(!findChild(dialog, "dialogCancelButton").visible)
            save(row.file)
            mouseClick(findChild(dialog, "dialogOkButton"))
            tryVerify(() => CallTest.depth() === 1, 10000)
            compare(CallTest.currentRoom(), "", "a refusal starts nothing")
        }

        function test_group_call_question_join_hangs_nothing_up() {
            CallTest.refuseMeeting("g4", 2418)
            CallTest.start("g4")
            const dialog = shown()
            verify(withText(dialog, "Other members have enabled group voice call. Do you want to join?") !== null)
            verify(withText(findChild(dialog, "dialogOkButton"), "Join") !== null)
            save("call_group_join_question.png")
            mouseClick(findChild(dialog, "dialogOkButton"))
            tryVerify(() => CallTest.depth() === 1, 10000)
            wait(50)
            compare(CallTest.currentRoom(), "", "a failed start leaves no session behind")
        }
    }
}
