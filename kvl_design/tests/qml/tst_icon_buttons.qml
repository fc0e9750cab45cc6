import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.DesignTest

Item {
    id: root
    width: 900
    height: 600

    Shots { id: shots; test: testCase }

    Component { id: icon3Component; AppIconButton3 { glyph: 0xF18B } }
    Component { id: translucentComponent; AppTranslucentIconButton { glyph: 0xF1F2 } }
    Component { id: icon2Component; AppIconButton2 { glyph: 0xF25D } }
    Component { id: plainComponent; AppIconButton { glyph: 0xF1F2 } }
    Component { id: layoutComponent; AppIconButtonLayout { width: 300 } }

    Component {
        id: galleryComponent
        Row {
            Repeater {
                model: [Theme.Light, Theme.Dark]
                GalleryPanel {
                    required property int modelData
                    mode: modelData
                    Column {
                        spacing: 12
                        // variants x (enabled, selected, loading, disabled)
                        Repeater {
                            model: [ButtonStyle.IconButtonVariant.Primary, ButtonStyle.IconButtonVariant.Tonal,
                                    ButtonStyle.IconButtonVariant.Dangerous, ButtonStyle.IconButtonVariant.Standard,
                                    ButtonStyle.IconButtonVariant.Secondary, ButtonStyle.IconButtonVariant.Tertiary,
                                    ButtonStyle.IconButtonVariant.Outlined]
                            Row {
                                required property int modelData
                                spacing: 12
                                AppIconButton3 { variant: parent.modelData; glyph: 0xF18B; pressHandler: () => {} }
                                AppIconButton3 { variant: parent.modelData; glyph: 0xF21F; isSelected: true; pressHandler: () => {} }
                                AppIconButton3 { variant: parent.modelData; glyph: 0xF18B; loading: true; pressHandler: () => {} }
                                AppIconButton3 { variant: parent.modelData; glyph: 0xF18B }
                                AppIconButton3 { variant: parent.modelData; glyph: 0xF18B; isSelected: true }
                                AppIconButton3 { variant: parent.modelData; glyph: 0xF25D; size: ButtonStyle.ButtonSize.Small; pressHandler: () => {} }
                                AppIconButton3 { variant: parent.modelData; glyph: 0xF25D; size: ButtonStyle.ButtonSize.Small; overwrite: ({ shape: "circle" }); pressHandler: () => {} }
                            }
                        }
                        AppIconButtonLayout {
                            width: 330
                            items: [
                                { glyph: 0xF18B, label: "Message", tapHandler: () => {} },
                                { glyph: 0xF21F, label: "Call", tapHandler: () => {}, iconColor: Theme.tokens.colors.primary02 },
                                { glyph: 0xF25D, label: "Muted" },
                                { glyph: 0xF1F2, label: "Leave", tapHandler: () => {}, labelColor: Theme.tokens.colors.redPrimary }
                            ]
                        }
                        Row {
                            spacing: 12
                            Rectangle {
                                width: 120; height: 40; radius: 8
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: "#6a8caf" }
                                    GradientStop { position: 1; color: "#c7a27c" }
                                }
                                Row {
                                    anchors.centerIn: parent
                                    spacing: 8
                                    AppTranslucentIconButton { glyph: 0xF1F2; size: ButtonStyle.ButtonSize.ExtraLarge; pressHandler: () => {} }
                                    AppTranslucentIconButton { glyph: 0xF1F2; size: ButtonStyle.ButtonSize.ExtraLarge; loading: true; pressHandler: () => {} }
                                    AppTranslucentIconButton { glyph: 0xF1F2; size: ButtonStyle.ButtonSize.ExtraLarge }
                                }
                            }
                            AppIconButton { glyph: 0xF1F2; iconSize: 16; padding: 4 }
                            AppIconButton { glyph: 0xF1F2; iconSize: 16; padding: 4; variant: "black60" }
                            AppIconButton2 { glyph: 0xF25D; size: ButtonStyle.ButtonSize.Small; bordered: true }
                            AppIconButton2 { glyph: 0xF25D; size: ButtonStyle.ButtonSize.Small; variant: ButtonStyle.AppIconVariant.Tertiary; bordered: true }
                            AppIconButton2 { glyph: 0xF25D; size: ButtonStyle.ButtonSize.Mini; variant: ButtonStyle.AppIconVariant.Dangerous }
                        }
                    }
                }
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "IconButtons"
        when: windowShown

        function test_loading_small_icon_button() {
            const button = createTemporaryObject(icon3Component, root, {
                size: ButtonStyle.ButtonSize.Small, loading: true, pressHandler: () => {}
            })
            compare(button.width, 32)
            compare(button.height, 32)
            const spinner = findChild(button, "iconSpinner")
            verify(spinner.visible)
            compare(spinner.size, 20)
            compare(spinner.color, Theme.tokens.colors.schemesOnSurfaceVariant)
            verify(!findChild(button, "iconGlyph").visible)
        }

        function test_edges_data() {
            return [
                { tag: "mini", size: ButtonStyle.ButtonSize.Mini, edge: 28, icon: 16 },
                { tag: "medium", size: ButtonStyle.ButtonSize.Medium, edge: 40, icon: 24 },
                { tag: "extraLarge", size: ButtonStyle.ButtonSize.ExtraLarge, edge: 56, icon: 28 },
            ]
        }
        function test_edges(data) {
            const button = createTemporaryObject(icon3Component, root, { size: data.size })
            compare(button.width, data.edge)
            compare(findChild(button, "iconGlyph").size, data.icon)
        }

        function test_standard_selected_and_override() {
            const button = createTemporaryObject(icon3Component, root, { isSelected: true, pressHandler: () => {} })
            compare(findChild(button, "iconGlyph").color, Theme.tokens.colors.schemesPrimary)
            compare(findChild(button, "buttonBackground").color, Qt.rgba(0, 0, 0, 0))
            button.overwrite = { shape: "circle", iconColor: "#ff0000" }
            compare(button.cornerRadius, button.height / 2)
            compare(findChild(button, "iconGlyph").color, Qt.color("#ff0000"))
        }

        function test_translucent_extra_large() {
            const button = createTemporaryObject(translucentComponent, root, { size: ButtonStyle.ButtonSize.ExtraLarge })
            compare(button.width, 28)
            compare(button.height, 28)
            compare(button.cornerRadius, 14)
            compare(findChild(button, "iconGlyph").size, 21)
        }

        function test_black60_ignores_colours() {
            const button = createTemporaryObject(plainComponent, root, {
                variant: "black60", backgroundColor: "#ff0000", iconColor: "#00ff00", iconSize: 16, padding: 4
            })
            compare(button.width, 24)
            verify(findChild(button, "circle").color !== Qt.color("#ff0000"))
            compare(findChild(button, "iconGlyph").color, Theme.tokens.colors.icon05)
        }

        function test_icon_button2_early_release_finishes_fade() {
            let taps = 0
            const button = createTemporaryObject(icon2Component, root, { tapHandler: () => { ++taps } })
            compare(button.width, 32)
            const disc = findChild(button, "disc")
            let lowest = 1
            disc.opacityChanged.connect(() => { lowest = Math.min(lowest, disc.opacity) })
            // Released while the 150 ms fade is still running.
            mousePress(button)
            mouseRelease(button)
            compare(taps, 1)
            verify(button.fading, "the fade goes on after the release")
            tryVerify(() => !button.fading, 10000)
            tryVerify(() => disc.opacity === 1, 10000)
            compare(lowest.toFixed(3), "0.300", "the fade reached its end before it returned")
        }

        function test_icon_row() {
            const empty = createTemporaryObject(layoutComponent, root)
            compare(empty.implicitHeight, 0)
            let taps = 0
            const row = createTemporaryObject(layoutComponent, root, {
                items: [{ glyph: 0xF18B, label: "Call", tapHandler: () => { ++taps } }, { glyph: 0xF25D, label: "Mute" }]
            })
            const areas = findChildren(row, "layoutTapArea")
            compare(areas.length, 2)
            compare(areas[0].parent.width, 146)
            mouseClick(areas[0])
            compare(taps, 1)
            mouseClick(areas[1])
            compare(taps, 1)
            const labels = findChildren(row, "layoutLabel")
            const c = Theme.tokens.colors.schemesOnSurface
            fuzzyCompare(labels[1].color.a, c.a * 0.38, 0.01)
            fuzzyCompare(labels[0].color.a, c.a * 0.6, 0.01)
            verify(findChildren(row, "layoutButton")[1].disabled)
        }

        function findChildren(item, name) {
            let found = []
            const walk = (node) => {
                for (let i = 0; i < node.children.length; ++i) {
                    if (node.children[i].objectName === name)
                        found.push(node.children[i])
                    walk(node.children[i])
                }
            }
            walk(item)
            return found
        }

        function test_gallery() {
            const gallery = createTemporaryObject(galleryComponent, root)
            waitForRendering(gallery, 250)
            shots.save(gallery, "buttons_icon.png")
        }
    }
}
