import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 200
    height: 100

    Rectangle {
        id: lightBox
        width: 50; height: 50
        color: Theme.tokens.colors.text01
    }
    AppImage {
        id: lightImage
        x: 60
        width: 20; height: 20
    }
    Item {
        id: darkScope
        Theme.mode: Theme.Dark
        Item {
            Rectangle {
                id: darkBox
                width: 50; height: 50
                color: Theme.tokens.colors.text01
                readonly property color shadowColor: Theme.tokens.effects.shadowCard.color
            }
            AppImage {
                id: hiddenImage
                width: 20; height: 20
                visible: false
            }
            Popup {
                id: darkPopup
                Rectangle {
                    id: popupBox
                    width: 10; height: 10
                    color: Theme.tokens.colors.text01
                }
            }
        }
    }

    KorvellaTestCase {
        name: "Theme"
        when: windowShown

        function cleanup() {
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }

        function test_fixed_subtree_reads_its_own_tokens() {
            compare(lightBox.color, "#121212")
            compare(darkBox.color, "#fafafa")
            compare(darkBox.shadowColor, Qt.rgba(0, 0, 0, 0x0A / 255))
            verify(darkScope.Theme.dark)
            verify(!lightBox.Theme.dark)
        }

        function test_switch_reaches_bound_colour_through_the_midpoint() {
            const samples = []
            const watcher = (function() { samples.push({ t: ThemeSwitcher.progress, c: Qt.color(lightBox.color) }) })
            ThemeSwitcher.tokensChanged.connect(watcher)
            const started = Date.now()
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            const took = Date.now() - started
            ThemeSwitcher.tokensChanged.disconnect(watcher)
            compare(lightBox.color, "#fafafa")
            verify(took >= 180 && took < 400, "took " + took)
            // The dark subtree never moved.
            compare(darkBox.color, "#fafafa")
            // Some frame stood between the ends, and showed the interpolated value of its progress.
            const mids = samples.filter(s => s.t > 0.2 && s.t < 0.8)
            verify(mids.length > 0, "frames " + samples.length)
            for (const s of mids) {
                const expected = Math.trunc(0x12 + (0xFA - 0x12) * s.t) / 255
                fuzzyCompare(s.c.r, expected, 0.5 / 255)
            }
            // One token change per frame: no more signals than frames of 200 ms.
            verify(samples.length <= 30, "signals " + samples.length)
        }

        // An image made hidden reads its theme only when shown, and still draws that theme's loading box.
        function test_image_shown_later_draws_its_themes_box() {
            hiddenImage.visible = true
            waitForRendering(hiddenImage)
            const image = grabImage(hiddenImage)
            compare(String(image.pixel(10, 10)), String(darkScope.Theme.tokens.colors.fill02))
            verify(String(darkScope.Theme.tokens.colors.fill02) !== String(root.Theme.tokens.colors.fill02))
        }

        // A switch of theme repaints an image's loading box in the new theme's colour.
        function test_image_box_follows_a_switch() {
            waitForRendering(lightImage)
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryVerify(() => !ThemeSwitcher.switching, 10000)
            waitForRendering(lightImage)
            compare(String(grabImage(lightImage).pixel(10, 10)), String(root.Theme.tokens.colors.fill02))
            verify(root.Theme.dark)
        }

        function test_popup_takes_the_look_of_where_it_is_declared() {
            darkPopup.open()
            tryVerify(() => darkPopup.opened, 10000)
            compare(popupBox.color, "#fafafa")
            darkPopup.close()
        }

        // A scope set light and then dark: its own bindings and its subtree's follow each change.
        function test_a_scope_moved_from_light_to_dark_and_back() {
            const scope = createTemporaryQmlObject(
                "import QtQuick; import Korvella.Design; Rectangle { color: Theme.tokens.colors.text01; "
                + "property alias inner: inner; Rectangle { id: inner; color: Theme.tokens.colors.text01 } }", root)
            for (const [mode, colour] of [[Theme.Light, "#121212"], [Theme.Dark, "#fafafa"], [Theme.Light, "#121212"]]) {
                scope.Theme.mode = mode
                compare(scope.color, colour)
                compare(scope.inner.color, colour)
            }
        }

        function test_reparenting_into_a_dark_subtree() {
            lightBox.parent = darkScope
            compare(lightBox.color, "#fafafa")
            lightBox.parent = root
            compare(lightBox.color, "#121212")
        }

        function test_controls_and_overlay_rule() {
            const c = lightBox.Theme.controls
            compare(c.overlayColor(true, true, false, false), Qt.rgba(0, 0, 0, 0))
            compare(c.overlayColor(false, true, true, true), lightBox.Theme.tokens.colors.stateLayersPrimaryOpacity16)
            compare(c.overlayColor(false, true, false, true), lightBox.Theme.tokens.colors.stateLayersPrimaryOpacity08)
            compare(c.overlayColor(true, false, false, false), undefined)
            compare(c.scrollbarThickness, 6)
            compare(c.fontFamily, "Microsoft YaHei")
        }

        function test_pr_uses_the_window_ratio() {
            const ratio = lightBox.Theme.devicePixelRatio
            compare(lightBox.Theme.pr(100), Math.trunc(100 * ratio))
            compare(lightBox.Theme.prReal(3), 3 * ratio)
        }

        function test_bundle_lerp_and_toString_from_qml() {
            const l = ThemeSwitcher.lightTheme
            const d = ThemeSwitcher.darkTheme
            const mid = l.lerp(d, 0.5)
            compare(mid.colors.text01, "#868686")
            compare(mid.colors.bluePrimary, "#009dff")
            compare(mid.effects.shadowDialog.blurRadius, 40)
            const text = l.colors.toString()
            verify(text.startsWith("AppColors(achromaticColorsBlack: "))
            verify(text.endsWith(")"))
        }
    }
}
