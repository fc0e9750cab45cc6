import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.DialogsTest

Item {
    id: root
    width: 900
    height: 700

    KorvellaTestCase {
        name: "UpdateDialog"
        when: windowShown

        function initTestCase() { verify(UiHost.install(root.Window.window)) }
        function init() { DialogsTest.clearPreferences() }
        function cleanup() { UpdateDialog.close(false); wait(0) }

        function entries() {
            const out = []
            const layer = UiHost.layer
            for (let i = 0; i < layer.children.length; ++i)
                if (layer.children[i].objectName === "updateDialog" && layer.children[i].visible) out.push(layer.children[i])
            return out
        }
        function shownFor(version) {
            tryVerify(() => entries().length === 1 && entries()[0].version === version, 10000)
            waitForRendering(root)
            return entries()[0]
        }
        function save(name) {
            let saved = false
            let ok = false
            root.Window.window.contentItem.grabToImage(function(r) {
                ok = r.saveToFile(DialogsTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }

        function test_same_version_twice_is_one_dialog() {
            const a = UpdateDialog.showUpdateDialog({ version: "2.3.0", content: "Faster start" })
            const b = UpdateDialog.showUpdateDialog({ version: "2.3.0", content: "Faster start" })
            shownFor("2.3.0")
            compare(entries().length, 1)
            save("update_dialog.png")
            mouseClick(findChild(entries()[0], "dialogCancelButton"))
            tryCompare(a, "done", true, 10000)
            tryCompare(b, "done", true, 10000)
            compare(a.value, false)
            compare(b.value, false)
        }

        function test_newer_version_replaces_and_first_gets_false() {
            const first = UpdateDialog.showUpdateDialog({ version: "2.3.0", content: "a" })
            shownFor("2.3.0")
            const second = UpdateDialog.showUpdateDialog({ version: "2.4.0", content: "b" })
            tryCompare(first, "done", true, 10000)
            compare(first.value, false)
            shownFor("2.4.0")
            verify(!second.done)
        }

        function test_cancel_remembers_the_version() {
            const result = UpdateDialog.showUpdateDialog({ version: "2.3.0", content: "a" })
            mouseClick(findChild(shownFor("2.3.0"), "dialogCancelButton"))
            tryCompare(result, "done", true, 10000)
            compare(DialogsTest.storedPreference("ignoredUpdateVersion"), "2.3.0")
        }

        function test_enforced_has_one_update_button_and_stays() {
            const result = UpdateDialog.showUpdateDialog({ version: "3.0.0", content: "Required", isEnforce: true })
            const entry = shownFor("3.0.0")
            verify(!findChild(entry, "dialogCancelButton").visible)
            compare(findChild(findChild(entry, "dialogOkButton"), "buttonLabel").label, "Update")
            save("update_dialog_enforced.png")
            mouseClick(entry, 5, 5)
            keyClick(Qt.Key_Escape)
            wait(50)
            verify(!result.done)
            mouseClick(findChild(entry, "dialogOkButton"))
            tryCompare(result, "done", true, 10000)
            compare(result.value, true)
            compare(DialogsTest.launched().length, 1)
            verify(DialogsTest.launched()[0].endsWith("/download"), DialogsTest.launched()[0])
            compare(entries().length, 0)
        }

        function test_shade_and_escape_close_an_optional_one_data() {
            return [{ tag: "shade" }, { tag: "escape" }]
        }
        function test_shade_and_escape_close_an_optional_one(data) {
            const result = UpdateDialog.showUpdateDialog({ version: "2.5.0", content: "a" })
            const entry = shownFor("2.5.0")
            if (data.tag === "shade") mouseClick(entry, 5, 5); else keyClick(Qt.Key_Escape)
            tryCompare(result, "done", true, 10000)
            compare(result.value, false)
            compare(DialogsTest.storedPreference("ignoredUpdateVersion"), "")
        }
    }
}
