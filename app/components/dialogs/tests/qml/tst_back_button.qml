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
    // Stands in for a form's state: it reports whether the form differs from its initial values.
    QtObject { id: form; signal dataChanged(bool changed) }
    ConditionalBackButton { id: withForm; formState: form; z: 10 }
    ConditionalBackButton { id: plain; x: 60; z: 10 }

    KorvellaTestCase {
        name: "ConditionalBackButton"
        when: windowShown

        function init() {
            DialogsTest.reset()
            tryVerify(() => DialogsTest.depth() === 1, 10000)
            DialogsTest.routerHost.push("/friend")
            tryVerify(() => DialogsTest.depth() === 2, 10000)
            plain.unchanged = false
        }
        function pick(name) {
            const page = findChild(view, "page_" + DialogsTest.topPageKey())
            return page ? findChild(page, name) : null
        }

        function test_form_changed_and_back_closes_without_asking() {
            form.dataChanged(true)
            form.dataChanged(false)
            withForm.back()
            tryVerify(() => DialogsTest.depth() === 1, 10000)
        }

        function test_changed_form_asks() {
            form.dataChanged(true)
            withForm.back()
            tryVerify(() => DialogsTest.depth() === 3 && pick("dialogOkButton") !== null, 10000)
            form.dataChanged(false)
        }

        function test_unchanged_flag_data() {
            return [{ tag: "unchanged false asks", unchanged: false, depth: 3 },
                    { tag: "unchanged true never asks", unchanged: true, depth: 1 }]
        }
        function test_unchanged_flag(data) {
            plain.unchanged = data.unchanged
            plain.back()
            tryVerify(() => DialogsTest.depth() === data.depth, 10000)
        }

        function test_confirming_closes_prompt_and_page() {
            plain.back()
            tryVerify(() => DialogsTest.depth() === 3 && pick("dialogOkButton") !== null, 10000)
            waitForRendering(view)
            compare(pick("dialogSubtitleText").text,
                    "The modifications have not been saved. Are you sure you want to exit?")
            mouseClick(pick("dialogOkButton"))
            tryVerify(() => DialogsTest.depth() === 1, 10000)
            wait(50)
            compare(DialogsTest.depth(), 1)
        }

        function test_cancel_keeps_the_page() {
            plain.back()
            tryVerify(() => DialogsTest.depth() === 3 && pick("dialogCancelButton") !== null, 10000)
            mouseClick(pick("dialogCancelButton"))
            tryVerify(() => DialogsTest.depth() === 2, 10000)
        }
    }
}
