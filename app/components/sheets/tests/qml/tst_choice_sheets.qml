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

    Component {
        id: sheetBody
        Column {
            objectName: "sheetBodyColumn"
            width: 360
            Text { objectName: "sheetLine"; x: 16; text: "Three members can see this channel"; font.pixelSize: 16 }
        }
    }
    Component {
        id: doneAction
        Text { objectName: "sheetDone"; text: "Done"; font.pixelSize: 16 }
    }

    KorvellaTestCase {
        name: "ChoiceSheets"
        when: windowShown

        readonly property var fruit: [{ title: "Apple", value: "a" }, { title: "Banana", value: "b" },
                                      { title: "Cherry", subtitle: "Red", value: "c" }]

        function init() {
            DialogsTest.reset()
            tryVerify(() => DialogsTest.depth() === 1, 10000)
        }
        function pick(name) {
            const page = findChild(view, "page_" + DialogsTest.topPageKey())
            return page ? findChild(page, name) : null
        }
        function shown(name) {
            tryVerify(() => DialogsTest.depth() === 2 && pick(name) !== null && pick(name).height > 0, 10000)
            waitForRendering(view)
        }
        function save(name) {
            let saved = false
            let ok = false
            view.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }

        function test_sheet_min_height_data() {
            return [{ tag: "title", screen: 1000, title: 40, bar: 0, pad: 0, want: 518 },
                    { tag: "no title", screen: 1000, title: -1, bar: 0, pad: 0, want: 584 },
                    { tag: "bottom bar and inset", screen: 1000, title: -1, bar: 50, pad: 30, want: 520 },
                    { tag: "inset below 16", screen: 1000, title: -1, bar: 0, pad: 10, want: 584 },
                    { tag: "tiny screen", screen: 100, title: 40, bar: 0, pad: 0, want: 0 }]
        }
        function test_sheet_min_height(data) {
            compare(DialogHost.sheetMinContentHeight(data.screen, data.title, data.bar, data.pad), data.want)
        }

        function test_sheet_shows_title_content_and_closes_with_the_popped_value() {
            const result = DialogHost.showSheet({ child: sheetBody, title: "Visibility",
                                                  sheetOptions: { trailing: doneAction } })
            shown("sheetContent")
            compare(pick("sheetTitleBar").title, "Visibility")
            verify(pick("sheetDone") !== null)
            verify(pick("sheetLine").visible)
            compare(pick("sheetContent").height, Math.max(0.6 * root.height - 66 - 16, pick("sheetBodyColumn").height))
            save("sheet_generic.png")
            DialogHost.popRoute(pick("sheetLine"), "kept")
            tryCompare(result, "done", true, 10000)
            compare(result.value, "kept")
        }

        function test_sheet_without_title_or_min_height() {
            const result = DialogHost.showSheet({ child: sheetBody, sheetOptions: { useMinHeight: false } })
            shown("sheetContent")
            compare(pick("sheetTitleBar"), null)
            compare(pick("sheetContent").height, pick("sheetBodyColumn").height)
            keyClick(Qt.Key_Escape)
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, false)
        }

        function test_empty_single_list_shows_the_picture() {
            const result = ChoiceSheets.showSingleChoiceSheet({ items: [], title: "Pick" })
            shown("choiceEmpty")
            compare(pick("choiceEmpty").height, 400)
            const picture = findChild(pick("choiceEmpty"), "emptyPicture")
            verify(picture.source.toString().endsWith("/Alone_Channel_Light.svg"))
            tryCompare(picture, "status", Image.Ready, 10000)
            compare(picture.width, 140)
            save("choice_single_empty.png")
            keyClick(Qt.Key_Escape)
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, false)
        }

        function test_save_mode_waits_for_a_different_choice() {
            const result = ChoiceSheets.showSingleChoiceSheet({ items: fruit, selected: "a", title: "Fruit",
                                                                 trailing: true, useCheckIcon: true })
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
            tryCompare(result, "done", true, 10000)
            compare(result.value, "c")
        }

        function test_tap_on_the_chosen_option_closes_with_it() {
            const result = ChoiceSheets.showSingleChoiceSheet({ items: fruit, selected: "b", title: "Fruit",
                                                                 useCheckIcon: true })
            shown("choiceOption_1")
            verify(findChild(pick("choiceOption_1"), "choiceCheck").visible)
            mouseClick(pick("choiceOption_1"))
            tryCompare(result, "done", true, 10000)
            compare(result.value, "b")
        }

        function test_check_rows_lead_with_an_item_picture_and_show_the_subtitle() {
            const dot = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg=="
            const result = ChoiceSheets.showSingleChoiceSheet({ items: [{ title: "Apple", icon: dot, value: "a" },
                                                                        { title: "Cherry", subtitle: "Red", value: "c" }],
                                                               selected: "a", useCheckIcon: true })
            shown("choiceOption_1")
            const withPicture = findChild(pick("choiceOption_0"), "choicePicture")
            verify(withPicture.visible)
            tryCompare(withPicture, "status", Image.Ready, 10000)
            verify(!findChild(pick("choiceOption_1"), "choicePicture").visible, "no picture: the text starts at the edge")
            verify(!findChild(pick("choiceOption_0"), "choiceSubtitle").visible)
            compare(findChild(pick("choiceOption_1"), "choiceSubtitle").text, "Red")
            keyClick(Qt.Key_Escape)
            tryCompare(result, "done", true, 10000)
        }

        function test_radio_form_marks_the_selection_and_closes_on_a_change() {
            const result = ChoiceSheets.showSingleChoiceSheet({ items: fruit, selected: "b", title: "Fruit" })
            shown("choiceRadioForm")
            const radios = []
            const walk = (i) => {
                if (i.objectName === "radio") radios.push(i)
                for (let k = 0; k < i.children.length; ++k) walk(i.children[k])
            }
            walk(pick("choiceRadioForm"))
            compare(radios.length, 3)
            compare(radios.map(r => r.checked), [false, true, false])
            save("choice_single_radio.png")
            mouseClick(radios[2])
            tryCompare(result, "done", true, 10000)
            compare(result.value, "c")
            compare(ChoiceSheets.selectValue, "c")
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
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, false)
        }

        function test_multi_save_returns_insertion_order() {
            const result = ChoiceSheets.showMultiChoiceSheet({ items: fruit, selected: ["b"], title: "Fruit",
                                                                trailing: true })
            shown("multiOption_2")
            mouseClick(pick("multiOption_2"))
            mouseClick(pick("multiOption_0"))
            mouseClick(pick("choiceSave"))
            tryCompare(result, "done", true, 10000)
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
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, false)
            compare(ran.length, 0)

            result = ChoiceSheets.showActionSheet({ items: items })
            shown("actionRow_1")
            mouseClick(pick("actionRow_1"))
            tryCompare(result, "done", true, 10000)
            compare(result.value, "delete")
            compare(ran, ["delete"])
        }

        // Who may see a question: both rows with their subtitles, the tick on the current one; tapping the
        // current row still answers it.
        function test_post_visible_sheet() {
            const items = [{ value: "all", title: "Publicly visible", subtitle: "No viewing restrictions; visible to all" },
                           { value: "onlyMe", title: "Invisible in Channel",
                             subtitle: "Not displayed in others' question lists; visible only to the author" }]
            const result = DialogHost.showDialogRoute({
                childSource: "qrc:/qt-project.org/imports/Korvella/Components/PostVisibleDialog.qml",
                childProperties: { items: items, current: "onlyMe" },
                title: { title: "Set the visibility scope of the question" } })
            shown("postVisible_onlyMe")
            compare(pick("postVisibleDialog").height, 140)
            compare(findChild(pick("postVisible_all"), "postVisibleSubtitle").text, items[0].subtitle)
            verify(!findChild(pick("postVisible_all"), "postVisibleTick").visible)
            verify(findChild(pick("postVisible_onlyMe"), "postVisibleTick").visible)
            verify(findChild(pick("postVisible_all"), "postVisibleIcon").codePoint !==
                   findChild(pick("postVisible_onlyMe"), "postVisibleIcon").codePoint)
            save("post_visible_sheet.png")
            mouseClick(pick("postVisible_onlyMe"), 40, 20)
            tryCompare(result, "done", true, 10000)
            compare(result.value, "onlyMe")
        }
    }
}
