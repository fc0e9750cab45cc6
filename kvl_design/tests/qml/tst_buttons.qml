import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.DesignTest

Item {
    id: root
    width: 900
    height: 700

    Shots { id: shots; test: testCase }

    Component {
        id: filledComponent
        AppFilledButton { label: "Save" }
    }
    Component {
        id: ownFocusComponent
        AppFilledButton { label: "Tab"; focusPolicy: Qt.TabFocus; pressHandler: () => {} }
    }
    Component {
        id: outlinedComponent
        AppOutlinedButton { label: "Later" }
    }
    Component {
        id: enterComponent
        OnEnterKey {
            width: 300; height: 100
            property alias button: button
            AppFilledButton { id: button; label: "Send" }
        }
    }

    Component {
        id: nestedEnterComponent
        OnEnterKey {
            id: outerScope
            width: 300; height: 100
            property alias inner: inner
            property int presses: 0
            OnEnterKey {
                id: inner
                width: 300; height: 100
                AppFilledButton { label: "Send"; pressHandler: () => { ++outerScope.presses } }
            }
        }
    }

    Component {
        id: darkComponent
        Item {
            Theme.mode: Theme.Dark
            width: 300; height: 100
            property alias button: button
            AppFilledButton { id: button; label: "Dark"; pressHandler: () => {} }
        }
    }

    Component {
        id: nestedLightComponent
        Item {
            width: 300; height: 100
            property alias inner: inner
            property alias button: button
            Item {
                id: inner
                anchors.fill: parent
                AppFilledButton { id: button; label: "Nested"; pressHandler: () => {} }
            }
        }
    }

    Component {
        id: galleryComponent
        Row {
            Repeater {
                model: [Theme.Light, Theme.Dark]
                GalleryPanel {
                    required property int modelData
                    mode: modelData
                    Grid {
                        columns: 4
                        spacing: 12
                        verticalItemAlignment: Grid.AlignVCenter
                        // variant rows x (enabled, with icon, loading, disabled)
                        AppFilledButton { label: "Primary"; pressHandler: () => {} }
                        AppFilledButton { label: "Add"; glyph: 0xF18B; pressHandler: () => {} }
                        AppFilledButton { label: "Saving"; loading: true; pressHandler: () => {} }
                        AppFilledButton { label: "Disabled" }
                        AppFilledButton { variant: ButtonStyle.FilledVariant.Tonal; label: "Tonal"; pressHandler: () => {} }
                        AppFilledButton { variant: ButtonStyle.FilledVariant.Tonal; label: "Next"; glyph: 0xF135; iconAtEnd: true; pressHandler: () => {} }
                        AppFilledButton { variant: ButtonStyle.FilledVariant.Tonal; label: "Sending"; loading: true; showLabelWhenLoading: true; pressHandler: () => {} }
                        AppFilledButton { variant: ButtonStyle.FilledVariant.Tonal; label: "Disabled" }
                        AppFilledButton { variant: ButtonStyle.FilledVariant.Dangerous; label: "Delete"; pressHandler: () => {} }
                        AppFilledButton { variant: ButtonStyle.FilledVariant.Dangerous; label: "Leave"; size: ButtonStyle.ButtonSize.Small; pressHandler: () => {} }
                        AppFilledButton { variant: ButtonStyle.FilledVariant.Dangerous; label: "New"; size: ButtonStyle.ButtonSize.Mini; type: ButtonStyle.ButtonType.Standard; pressHandler: () => {} }
                        AppFilledButton { variant: ButtonStyle.FilledVariant.Dangerous; label: "Disabled" }
                        AppOutlinedButton { label: "Outlined"; pressHandler: () => {} }
                        AppOutlinedButton { label: "Chip"; selected: true; size: ButtonStyle.ButtonSize.Small; pressHandler: () => {} }
                        AppOutlinedButton { label: "Loading"; loading: true; pressHandler: () => {} }
                        AppOutlinedButton { label: "Disabled" }
                        AppTextButton { label: "Text"; pressHandler: () => {} }
                        AppTextButton { label: "Remove"; variant: ButtonStyle.TextVariant.Dangerous; pressHandler: () => {} }
                        AppTextButton { label: "Loading"; loading: true; pressHandler: () => {} }
                        AppTextButton { label: "Disabled" }
                        AppLinkButton { label: "Link"; pressHandler: () => {} }
                        AppLinkButton { label: "Report"; dangerous: true; pressHandler: () => {} }
                        AppLinkButton { label: "Link"; loading: true; pressHandler: () => {} }
                        AppLinkButton { label: "Disabled" }
                        AppFilledButton { label: "Large"; size: ButtonStyle.ButtonSize.Large; pressHandler: () => {} }
                        AppFilledButton { label: "Extra large"; size: ButtonStyle.ButtonSize.ExtraLarge; pressHandler: () => {} }
                        AppFilledButton { label: "Touch"; type: ButtonStyle.ButtonType.Touch; pressHandler: () => {} }
                        AppFilledButton { label: "A very long label cut short"; width: 150; pressHandler: () => {} }
                    }
                }
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "Buttons"
        when: windowShown

        function init() { TestScreens.takeErrors() }

        function spinnerShown(button) { const s = findChild(button, "buttonSpinner"); return s !== null && s.visible }
        function labelShown(button) { return findChild(button, "buttonLabel").text !== "" }

        function test_promise_keeps_spinner_until_it_settles_data() {
            return [{ tag: "resolves", reject: false }, { tag: "rejects", reject: true }]
        }
        function test_promise_keeps_spinner_until_it_settles(data) {
            let calls = 0
            let settle = null
            const button = createTemporaryObject(filledComponent, root, {
                pressHandler: function() {
                    ++calls
                    return new Promise((resolve, reject) => { settle = data.reject ? reject : resolve })
                }
            })
            mouseClick(button)
            compare(calls, 1)
            verify(button.busy)
            verify(spinnerShown(button))
            verify(!labelShown(button))
            mouseClick(button)
            compare(calls, 1, "a second tap while pending does nothing")
            settle(data.reject ? new Error("offline") : 1)
            tryVerify(() => !button.busy, 10000)
            verify(!spinnerShown(button))
            verify(labelShown(button))
            const errors = TestScreens.takeErrors()
            if (data.reject) {
                compare(errors.length, 1)
                verify(errors[0].indexOf("offline") >= 0, errors[0])
            } else {
                compare(errors.length, 0)
            }
            mouseClick(button)
            compare(calls, 2)
        }

        function test_plain_handler_never_shows_spinner() {
            let calls = 0
            const button = createTemporaryObject(filledComponent, root, { pressHandler: () => { ++calls } })
            let seen = false
            button.busyChanged.connect(() => { seen = true })
            mouseClick(button)
            mouseClick(button)
            compare(calls, 2)
            verify(!seen)
        }

        function test_throwing_handler_stays_idle() {
            const button = createTemporaryObject(filledComponent, root, { pressHandler: () => { throw new Error("bad") } })
            let thrown = false
            try { button.trigger() } catch (e) { thrown = true }
            verify(thrown, "the handler's own exception reaches the caller")
            verify(!button.busy)
            // A click has no caller: the exception is warned of and the button stays ready.
            ignoreWarning(/bad/)
            mouseClick(button)
            verify(!button.busy)
            verify(!button.disabled)
        }

        function test_enter_action_passes_the_handlers_exception() {
            const scope = createTemporaryObject(enterComponent, root)
            scope.button.pressHandler = () => { throw new Error("bad") }
            tryVerify(() => typeof scope.enterAction === "function", 10000)
            let message = ""
            try { scope.enterAction() } catch (e) { message = e.message }
            compare(message, "bad")
            verify(!scope.button.busy)
        }

        function test_destroyed_before_settlement_is_silent() {
            let settle = null
            const button = filledComponent.createObject(root, {
                pressHandler: () => new Promise((resolve) => { settle = resolve })
            })
            mouseClick(button)
            verify(button.busy)
            button.destroy()
            wait(0)
            settle(true)
            wait(20)
            compare(TestScreens.takeErrors().length, 0)
        }

        function test_cursor_and_loading_flag() {
            const none = createTemporaryObject(filledComponent, root)
            verify(none.disabled)
            compare(none.mouseCursor, Qt.ForbiddenCursor)
            compare(none.tapAction(), null)
            let calls = 0
            const loading = createTemporaryObject(filledComponent, root, { loading: true, pressHandler: () => { ++calls } })
            compare(loading.mouseCursor, Qt.PointingHandCursor)
            mouseClick(loading)
            compare(calls, 0)
            verify(spinnerShown(loading))
            loading.loading = false
            verify(!loading.busy)
            mouseClick(loading)
            compare(calls, 1)
        }

        function test_label_beside_spinner() {
            const button = createTemporaryObject(filledComponent, root, {
                loading: true, showLabelWhenLoading: true, iconAtEnd: true, pressHandler: () => {}
            })
            verify(spinnerShown(button))
            verify(labelShown(button))
            const leading = findChild(button, "leading")
            const label = findChild(button, "buttonLabel")
            verify(leading.x > label.width / 2, "the spinner stands at the icon's side, after the label")
            compare(leading.width, 20)
        }

        function test_enter_goes_to_the_nearest_scope_only() {
            const outer = createTemporaryObject(nestedEnterComponent, root)
            tryVerify(() => typeof outer.inner.enterAction === "function", 10000)
            compare(outer.enterAction, null)
            outer.inner.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(outer.presses, 1)
        }

        function test_enter_presses_filled_button_not_while_pending() {
            let calls = 0
            let settle = null
            const scope = createTemporaryObject(enterComponent, root)
            scope.button.pressHandler = function() { ++calls; return new Promise((r) => { settle = r }) }
            scope.forceActiveFocus()
            tryVerify(() => typeof scope.enterAction === "function", 10000)
            keyClick(Qt.Key_Return)
            compare(calls, 1)
            verify(scope.button.busy)
            keyClick(Qt.Key_Return)
            compare(calls, 1)
            settle()
            tryVerify(() => !scope.button.busy, 10000)
            keyClick(Qt.Key_Return)
            compare(calls, 2)
        }

        function test_sizes() {
            const button = createTemporaryObject(filledComponent, root, { label: "a", pressHandler: () => {} })
            compare(button.width, 84)
            compare(button.height, 40)
            compare(button.cornerRadius, 8)
            compare(button.leftPadding, 16)
            const link = createTemporaryObject(outlinedComponent, root, { selected: true })
            compare(findChild(link, "buttonBackground").border.width, 0)
            compare(ButtonStyle.calculateWidth("a"), 74)
        }

        // Label, size, glyph and variant changed after the button is made reach its label, background and size.
        function test_changes_after_creation() {
            const button = createTemporaryObject(filledComponent, root, { pressHandler: () => {} })
            const label = findChild(button, "buttonLabel")
            const background = findChild(button, "buttonBackground")
            const narrow = button.implicitWidth
            button.label = "A much longer label"
            compare(label.text, "A much longer label")
            verify(button.implicitWidth > narrow)
            button.size = ButtonStyle.ButtonSize.Small
            compare(button.leftPadding, button.geometry.padding)
            compare(label.font.pixelSize, 12)
            compare(button.implicitHeight, 32)
            compare(label.leftPadding, 0)
            button.glyph = 0xF18B
            verify(findChild(button, "leading") !== null)
            compare(label.leftPadding, 18)
            compare(background.color, Theme.tokens.buttons.filledPrimary.fill)
            button.variant = ButtonStyle.FilledVariant.Dangerous
            compare(background.color, Theme.tokens.buttons.filledDangerous.fill)
            compare(label.color, Theme.tokens.buttons.filledDangerous.foreground)
            button.pressHandler = null
            compare(label.color, ButtonStyle.filled(Theme.tokens, button.variant, true, false, false, false).foreground)
        }

        // The label's fixed settings reach it from the core: markup shown as written, one line cut at the right,
        // centred vertically at the size's fixed line height.
        function test_label_settings() {
            const button = createTemporaryObject(filledComponent, root,
                                                 { label: "<b>Bold</b> and a long tail", width: 90, pressHandler: () => {} })
            const label = findChild(button, "buttonLabel")
            compare(label.textFormat, Text.PlainText)
            compare(label.elide, Text.ElideRight)
            verify(label.truncated)
            compare(label.lineCount, 1)
            compare(label.verticalAlignment, Text.AlignVCenter)
            compare(label.lineHeightMode, Text.FixedHeight)
        }

        // Disabling by `enabled` or by dropping the handler, after creation: the flag, the pointer, the focus policy
        // (a policy set by the button's user is kept) and the colours follow; a tap does nothing.
        function test_disabled_after_creation() {
            let calls = 0
            const button = createTemporaryObject(filledComponent, root, { pressHandler: () => { ++calls } })
            const background = findChild(button, "buttonBackground")
            compare(button.focusPolicy, Qt.StrongFocus)
            button.enabled = false
            verify(button.disabled)
            compare(button.mouseCursor, Qt.ForbiddenCursor)
            compare(button.focusPolicy, Qt.NoFocus)
            compare(background.color, ButtonStyle.filled(Theme.tokens, 0, true, false, false, false).fill)
            button.trigger()
            compare(calls, 0)
            button.enabled = true
            verify(!button.disabled)
            compare(button.focusPolicy, Qt.StrongFocus)
            compare(background.color, Theme.tokens.buttons.filledPrimary.fill)
            button.trigger()
            compare(calls, 1)

            const own = createTemporaryObject(ownFocusComponent, root)
            own.pressHandler = null
            verify(own.disabled)
            compare(own.handler, null)
            compare(own.focusPolicy, Qt.TabFocus)
            own.pressHandler = () => {}
            compare(typeof own.handler, "function")
            compare(own.focusPolicy, Qt.TabFocus)
        }

        // The Enter action a button hands its scope does nothing once the button is gone.
        function test_enter_action_of_a_destroyed_button() {
            let calls = 0
            const scope = createTemporaryObject(enterComponent, root)
            scope.button.pressHandler = () => { ++calls }
            tryVerify(() => typeof scope.enterAction === "function", 10000)
            const action = scope.enterAction
            action()
            compare(calls, 1)
            scope.button.destroy()
            tryVerify(() => scope.button === null)
            action()
            compare(calls, 1)
            compare(TestScreens.takeErrors().length, 0)
        }

        // The background's corner: the size's, half the height for a stadium (following a later height), or the
        // user's own value, held through a change of size.
        function test_corner_radius() {
            const shaped = createTemporaryObject(filledComponent, root, { pressHandler: () => {} })
            const shapedBackground = findChild(shaped, "buttonBackground")
            compare(shapedBackground.radius, shaped.geometry.radius)
            const stadium = createTemporaryObject(filledComponent, root, { type: ButtonStyle.ButtonType.Touch })
            const background = findChild(stadium, "buttonBackground")
            verify(!stadium.geometry.hasShape)
            compare(background.radius, stadium.height / 2)
            stadium.height = 60
            compare(stadium.cornerRadius, 30)
            compare(background.radius, 30)
            stadium.cornerRadius = 4
            compare(background.radius, 4)
            stadium.size = ButtonStyle.ButtonSize.Small
            stadium.height = 20
            compare(background.radius, 4)
        }

        function test_colours_follow_hover_and_the_subtree_theme() {
            const button = createTemporaryObject(filledComponent, root, { pressHandler: () => {} })
            const background = findChild(button, "buttonBackground")
            mouseMove(button)
            tryVerify(() => button.hovered)
            compare(background.color, ButtonStyle.filled(Theme.tokens, 0, false, true, false, false).fill)
            mouseMove(root, root.width - 1, root.height - 1)
            tryVerify(() => !button.hovered)
            compare(background.color, Theme.tokens.buttons.filledPrimary.fill)
            const dark = createTemporaryObject(darkComponent, root)
            compare(findChild(dark.button, "buttonBackground").color, ThemeSwitcher.darkTheme.buttons.filledPrimary.fill)
        }

        // The colours follow the subtree's mode set after creation on an ancestor two levels up, and a move into
        // another subtree.
        function test_colours_follow_a_later_scope_and_a_move() {
            const scene = createTemporaryObject(nestedLightComponent, root)
            const background = findChild(scene.button, "buttonBackground")
            compare(background.color, Theme.tokens.buttons.filledPrimary.fill)
            scene.Theme.mode = Theme.Dark
            compare(background.color, ThemeSwitcher.darkTheme.buttons.filledPrimary.fill)
            scene.Theme.mode = Theme.Light
            compare(background.color, ThemeSwitcher.lightTheme.buttons.filledPrimary.fill)
            const dark = createTemporaryObject(darkComponent, root)
            scene.button.parent = dark
            compare(background.color, ThemeSwitcher.darkTheme.buttons.filledPrimary.fill)
        }

        function test_gallery() {
            const gallery = createTemporaryObject(galleryComponent, root)
            waitForRendering(gallery, 250)
            shots.save(gallery, "buttons_labelled.png")
        }
    }
}
