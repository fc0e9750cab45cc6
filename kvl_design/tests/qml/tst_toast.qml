import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.DesignTest

Item {
    id: root
    width: 640
    height: 420

    Rectangle { anchors.fill: parent; color: root.Theme.tokens.colors.background02 }

    MouseArea {
        id: page
        anchors.fill: parent
        property int clicks: 0
        onClicked: clicks++
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "Toast"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
        }
        function cleanup() {
            Toast.useManualClock(false)
            TestScreens.takeErrors()
        }

        function pill() { return Toast.current }

        function test_style_table_data() {
            return [
                { tag: "success", show: () => Toast.success("Saved"), glyph: 0xF16B, color: "#279e68" },
                { tag: "info", show: () => Toast.info("Note"), glyph: 0xF1FD, color: "#ab8dff" },
                { tag: "warning", show: () => Toast.warning("Careful"), glyph: 0xF224, color: "#ffc400" },
                { tag: "error keeps red", show: () => Toast.toast("Failed", { toastStyle: Toast.Error, iconColor: "blue" }),
                  glyph: 0xF2A2, color: "#da1414" },
                { tag: "friend by name", show: () => Toast.toast("Hi", { toastStyle: "friend" }), glyph: 0xF2CC, color: "#38c585" },
                { tag: "custom no colour", show: () => Toast.toast("C", { toastStyle: Toast.Custom, icon: 0xF100 }),
                  glyph: 0xF100, color: "#060707" },
            ]
        }
        function test_style_table(data) {
            verify(data.show())
            const icon = findChild(pill(), "toastIcon")
            compare(icon.codePoint, data.glyph)
            compare(icon.color, Qt.color(data.color))
        }

        function test_copy_toast_uses_primary01() {
            verify(Toast.showCopyToast("Copied"))
            compare(findChild(pill(), "toastIcon").color, pill().Theme.tokens.colors.primary01)
        }

        function test_caller_errors_show_nothing() {
            verify(Toast.success("before"))
            const before = pill()
            verify(!Toast.toast("x", { toastStyle: Toast.Custom }))
            compare(pill(), before)
            verify(TestScreens.takeErrors().length > 0)
            UiHost.uninstall()
            verify(!Toast.success("no host"))
            compare(pill(), null)
            verify(TestScreens.takeErrors().length > 0)
        }

        function test_place_and_text() {
            verify(Toast.success("<b>plain</b>"))
            const p = pill()
            compare(p.y, 44)
            fuzzyCompare(p.x + p.width / 2, root.width / 2, 0.5)
            const label = findChild(p, "toastText")
            compare(label.textFormat, Text.PlainText)
            compare(label.text, "<b>plain</b>")
        }

        // A text that fits stays on one line, whatever its glyphs' fractional widths.
        function test_short_texts_stay_on_one_line_data() {
            return ["Forwarded successfully", "Link sent", "Delete successfully.", "Copied", "Unbind successful",
                    "The maximum number of toppings has been reached"].map(t => ({ tag: t, text: t }))
        }
        function test_short_texts_stay_on_one_line(data) {
            verify(Toast.success(data.text))
            const label = findChild(pill(), "toastText")
            compare(label.lineCount, 1)
            verify(!label.truncated)
        }

        function test_long_text_cut_after_three_lines() {
            const longText = "word ".repeat(200)
            verify(Toast.info(longText))
            const p = pill()
            const label = findChild(p, "toastText")
            verify(label.truncated)
            compare(label.lineCount, 3)
            verify(p.x >= 48 && p.x + p.width <= root.width - 48)
        }

        function test_empty_text_shows_icon_alone() {
            verify(Toast.success(""))
            verify(!findChild(pill(), "toastText").visible)
            compare(pill().width, 20 + 24)
        }

        function test_fade_and_lifetime() {
            Toast.useManualClock(true)
            verify(Toast.success("One"))
            const p = pill()
            compare(p.opacity, 0)
            Toast.advanceClock(100)
            fuzzyCompare(p.opacity, 0.5, 1e-6)
            Toast.advanceClock(100)
            compare(p.opacity, 1)
            Toast.advanceClock(1900)
            compare(p.opacity, 1)
            Toast.advanceClock(100)
            fuzzyCompare(p.opacity, 0.5, 1e-6)
            Toast.advanceClock(99)
            compare(pill(), p)
            Toast.advanceClock(1)
            compare(pill(), null)
        }

        function test_new_toast_replaces_at_once_and_lasts_its_full_time() {
            Toast.useManualClock(true)
            verify(Toast.success("First"))
            const first = pill()
            Toast.advanceClock(1000)
            verify(Toast.error("Second"))
            const second = pill()
            verify(second !== first)
            compare(UiHost.layer.toastLayer.children.length, 1)
            compare(second.opacity, 0)
            // Past the end the first would have had.
            Toast.advanceClock(2299)
            compare(pill(), second)
            Toast.advanceClock(1)
            compare(pill(), null)
        }

        // The one test on the real clock: the pill shows and goes by itself.
        function test_real_clock_fades_in_and_goes() {
            verify(Toast.success("Real"))
            const p = pill()
            tryVerify(() => p.opacity === 1, 10000)
            tryCompare(Toast, "current", null, 10000)
        }

        function test_clicks_pass_through() {
            verify(Toast.success("Over the page"))
            const p = pill()
            page.clicks = 0
            mouseClick(root, p.x + p.width / 2, p.y + p.height / 2)
            compare(page.clicks, 1)
        }

        function test_gallery() {
            UiHost.install(root.Window.window)
            const looks = [
                () => Toast.success("Saved"), () => Toast.info("A new version is ready"),
                () => Toast.warning("The file is large"), () => Toast.error("Could not send the message"),
                () => Toast.toast("Friend request sent", { toastStyle: "friend" }), () => Toast.showCopyToast("Copied"),
                () => Toast.error("A long error message that goes on and on, over more than three lines of the pill, so that it has to be cut with an ellipsis at the end of the third line of text in this toast."),
            ]
            const names = ["success", "info", "warning", "error", "friend", "copy", "long"]
            Toast.useManualClock(true)
            for (let i = 0; i < looks.length; ++i) {
                looks[i]()
                const p = pill()
                Toast.advanceClock(500)
                compare(p.opacity, 1)
                waitForRendering(root, 250)
                shots.save(root.Window.window.contentItem, "toast_" + names[i] + ".png")
            }
        }
    }
}
