import QtQuick
import QtTest
import Korvella.Design
import Korvella.Router
import Korvella.Components
import Korvella.DialogsTest

Item {
    id: root
    width: 900
    height: 700

    RouterView { id: view; anchors.fill: parent; host: DialogsTest.routerHost }

    TestCase {
        name: "ChoiceSheets"
        when: windowShown

        readonly property var fruit: [{ title: "Apple", value: "a" }, { title: "Banana", value: "b" },
                                      { title: "Cherry", subtitle: "Red", value: "c" }]

        function init() {
            DialogsTest.reset()
            tryVerify(() => DialogsTest.depth() === 1)
        }
        function pick(name) {
            const page = findChild(view, "page_" + DialogsTest.topPageKey())
            return page ? findChild(page, name) : null
        }
        function shown(name) {
            tryVerify(() => DialogsTest.depth() === 2 && pick(name) !== null && pick(name).height > 0, 5000)
            waitForRendering(view)
        }
        function save(name) {
            let saved = false
            let ok = false
            view.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path(name)); saved = true })
            tryVerify(() => saved, 5000)
            verify(ok)
        }

        function test_empty_single_list_shows_the_picture_box() {
            const result = ChoiceSheets.showSingleChoiceSheet({ items: [], title: "Pick" })
            shown("choiceEmpty")
            compare(pick("choiceEmpty").height, 400)
            keyClick(Qt.Key_Escape)
            tryCompare(result, "done", true)
            compare(result.hasValue, false)
        }

        function test_save_mode_waits_for_a_different_choice() {
            const result = ChoiceSheets.showSingleChoiceSheet({ items: fruit, selected: "a", title: "Fruit",
                                                                 trailing: true })
            shown("choiceOption_1")
            const saveText = pick("choiceSave")
            verify(!saveText.live)
            mouseClick(saveText)
            wait(50)
            verify(!result.done, "Save is inert while nothing changed")
            mouseClick(pick("choiceOption_1"))
            verify(saveText.live)
            verify(!result.done, "a tap does not close in save mode")
            save("choice_single_save.png")
            mouseClick(pick("choiceOption_0"))
            verify(!saveText.live, "the initial choice again is dim again")
            mouseClick(pick("choiceOption_2"))
            mouseClick(saveText)
            tryCompare(result, "done", true)
            compare(result.value, "c")
        }

        function test_tap_on_the_chosen_option_closes_with_it() {
            const result = ChoiceSheets.showSingleChoiceSheet({ items: fruit, selected: "b", title: "Fruit" })
            shown("choiceOption_1")
            verify(findChild(pick("choiceOption_1"), "choiceCheck").visible)
            mouseClick(pick("choiceOption_1"))
            tryCompare(result, "done", true)
            compare(result.value, "b")
        }

        function test_multi_check_uncheck_is_unchanged() {
            let changes = 0
            const result = ChoiceSheets.showMultiChoiceSheet({ items: fruit, selected: ["a"], title: "Fruit",
                                                                trailing: true, onChangeListener: function() { ++changes } })
            shown("multiOption_1")
            const saveText = pick("choiceSave")
            mouseClick(pick("multiOption_1"))
            verify(saveText.live)
            save("choice_multi.png")
            mouseClick(pick("multiOption_1"))
            verify(!saveText.live, "the same set again")
            compare(changes, 2)
            mouseClick(view, 5, 5)
            tryCompare(result, "done", true)
            compare(result.hasValue, false)
        }

        function test_multi_save_returns_insertion_order() {
            const result = ChoiceSheets.showMultiChoiceSheet({ items: fruit, selected: ["b"], title: "Fruit",
                                                                trailing: true })
            shown("multiOption_2")
            mouseClick(pick("multiOption_2"))
            mouseClick(pick("multiOption_0"))
            mouseClick(pick("choiceSave"))
            tryCompare(result, "done", true)
            compare(result.value, ["b", "c", "a"])
        }

        function test_action_sheet() {
            let ran = []
            const items = [{ label: "Copy", icon: 0xF100, value: "copy", action: function() { ran.push("copy") } },
                           { label: "Delete", dangerous: true, value: "delete", action: function() { ran.push("delete") } }]
            let result = ChoiceSheets.showActionSheet({ items: items, title: "Message", showCancel: true })
            shown("actionCancel")
            const withIcon = findChild(pick("actionRow_0"), "actionLabel")
            const plain = findChild(pick("actionRow_1"), "actionLabel")
            compare(withIcon.horizontalAlignment, Text.AlignLeft)
            compare(plain.horizontalAlignment, Text.AlignHCenter)
            save("action_sheet.png")
            mouseClick(pick("actionCancel"))
            tryCompare(result, "done", true)
            compare(result.hasValue, false)
            compare(ran.length, 0)

            result = ChoiceSheets.showActionSheet({ items: items })
            shown("actionRow_1")
            mouseClick(pick("actionRow_1"))
            tryCompare(result, "done", true)
            compare(result.value, "delete")
            compare(ran, ["delete"])
        }
    }
}
