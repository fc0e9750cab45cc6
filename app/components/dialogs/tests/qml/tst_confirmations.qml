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
        id: widgetContent
        Column {
            objectName: "widgetContent"
            width: 372
            Text { width: parent.width; wrapMode: Text.Wrap; text: "Pick up where you left off?"; font.pixelSize: 16 }
        }
    }

    KorvellaTestCase {
        name: "Confirmations"
        when: windowShown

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

        function test_one_full_width_ok_without_cancel() {
            let ran = false
            const result = DialogHost.showConfirmationDialog({ title: "Done", subtitle: "All **set**.", showCancel: false,
                                                                onOk: function() { ran = true } })
            shown("dialogOkButton")
            const ok = pick("dialogOkButton")
            verify(!pick("dialogCancelButton").visible)
            compare(ok.width, pick("generalDialogButton").width)
            save("confirmation_one_ok.png")
            mouseClick(ok)
            tryCompare(result, "done", true, 10000)
            verify(ran)
            compare(result.value, true)
        }

        function test_widget_confirmation_shows_the_content_without_title() {
            let ran = false
            const result = DialogHost.showConfirmationWithWidgetDialog({ child: widgetContent, okText: "Resume",
                                                                          dangerous: true,
                                                                          onOk: function() { ran = true } })
            shown("widgetContent")
            const title = pick("generalDialogTitle")
            verify(title === null || !title.visible)
            compare(findChild(pick("dialogOkButton"), "buttonLabel").label, "Resume")
            verify(pick("dialogCancelButton").visible)
            save("confirmation_widget.png")
            mouseClick(pick("dialogOkButton"))
            tryCompare(result, "done", true, 10000)
            verify(ran)
            compare(result.value, true)
        }

        function test_widget_confirmation_results_data() {
            return [{ tag: "cancel", click: "dialogCancelButton", value: false, hasValue: true },
                    { tag: "barrier", click: "", value: undefined, hasValue: false }]
        }
        function test_widget_confirmation_results(data) {
            let ran = false
            const result = DialogHost.showConfirmationWithWidgetDialog({ child: widgetContent,
                                                                          onOk: function() { ran = true } })
            shown("widgetContent")
            if (data.click) mouseClick(pick(data.click))
            else mouseClick(view, 5, 5)
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, data.hasValue)
            if (data.hasValue) compare(result.value, data.value)
            verify(!ran)
        }

        function test_barrier_runs_no_action() {
            let ran = 0
            const result = DialogHost.showConfirmationDialog({ title: "Leave", subtitle: "Sure?",
                                                                onOk: function() { ++ran }, onCancel: function() { ++ran } })
            shown("dialogOkButton")
            save("confirmation_two_h.png")
            mouseClick(view, 5, 5)
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, false)
            compare(ran, 0)
        }

        function test_delete_prompt() {
            let deleted = 0
            const result = DialogHost.showDeleteChannelDialog("", function() { ++deleted })
            shown("dialogOkButton")
            compare(pick("dialogTitleText").text, "Delete Channel")
            const ok = pick("dialogOkButton")
            compare(ok.variant, ButtonStyle.FilledVariant.Dangerous)
            const subtitle = pick("dialogSubtitleText").text
            compare(subtitle, "Are you sure you want to delete ? This action cannot be undone.")
            save("confirmation_delete_channel.png")
            mouseClick(ok)
            tryCompare(result, "done", true, 10000)
            compare(result.value, true)
            compare(deleted, 1)
        }

        function test_icon_dialog_stays_until_its_action_pops() {
            let taps = 0
            const result = DialogHost.showConfirmationWithIconDialog({ okText: "Leave", content: "Unsaved work is lost.",
                                                                        title: "Leave?", showCancel: false,
                                                                        onOk: function() { ++taps } })
            shown("iconDialogOk")
            verify(!pick("iconDialogCancel").visible)
            save("confirmation_icon.png")
            mouseClick(pick("iconDialogOk"))
            wait(50)
            compare(taps, 1)
            verify(!result.done)
            compare(DialogsTest.depth(), 2)
            keyClick(Qt.Key_Escape)
            tryCompare(result, "done", true, 10000)
            compare(result.hasValue, false)
        }

        function test_delete_prompt_name_is_literal() {
            DialogHost.showDeleteChannelDialog("<b>**x**</b>", function() {})
            shown("dialogSubtitleText")
            const subtitle = pick("dialogSubtitleText").text
            verify(subtitle.indexOf("&lt;b&gt;") >= 0, subtitle)
        }
    }
}
