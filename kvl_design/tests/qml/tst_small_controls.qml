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

    Component { id: badgeComponent; KvlBadge {} }
    Component {
        id: pinnedComponent
        KvlBadge {
            show: true
            count: 7
            offset: Qt.point(2, 3)
            Rectangle { width: 40; height: 40 }
        }
    }
    Component { id: backComponent; BackButtonWithAppReadState { pressHandler: () => {} } }
    Component { id: checkboxComponent; AppCheckbox {} }
    Component { id: sendComponent; SendButton {} }
    Component { id: okComponent; OkButton {} }
    Component {
        id: layoutComponent
        ButtonLayout {
            width: 300
            AppFilledButton { label: "Continue"; pressHandler: () => {} }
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
                    Column {
                        spacing: 16
                        Row {
                            spacing: 16
                            KvlBadge { show: true; count: 0 }
                            KvlBadge { show: true; count: 5 }
                            KvlBadge { show: true; count: 42 }
                            KvlBadge { show: true; count: 120 }
                            KvlBadge { show: true; count: 0; color: Theme.tokens.colors.fill04 }
                            KvlBadge { show: true; count: 3; color: Theme.tokens.colors.fill04 }
                            Item { width: 18; height: 18; KvlBadgeDot { anchors.centerIn: parent } }
                            KvlBadge {
                                show: true; count: 12
                                color: Theme.tokens.colors.background02
                                offset: Qt.point(-6, -6)
                                Rectangle { width: 36; height: 36; radius: 18; color: Theme.tokens.colors.primary03 }
                            }
                            KvlBadge {
                                show: true; count: 0
                                color: Theme.tokens.colors.background02
                                offset: Qt.point(-3, -3)
                                Rectangle { width: 36; height: 36; radius: 18; color: Theme.tokens.colors.bluePrimary }
                            }
                        }
                        Row {
                            spacing: 16
                            BackButtonWithAppReadState { fallbackRecord: ({ badge: false, count: 8, atCount: 0 }); pressHandler: () => {} }
                            BackButtonWithAppReadState { fallbackRecord: ({ badge: false, count: 3, atCount: 0 }); showTotalCount: false; pressHandler: () => {} }
                            BackButtonWithAppReadState { pressHandler: () => {} }
                        }
                        Row {
                            spacing: 16
                            AppCheckbox { value: false; changeHandler: (v) => {} }
                            AppCheckbox { value: true; changeHandler: (v) => {} }
                            AppCheckbox { value: false; enabled: false }
                            AppCheckbox { value: true; enabled: false }
                            SendButton { pressHandler: () => {} }
                            SendButton { enabled: false }
                        }
                        Row {
                            spacing: 16
                            OkButton {}
                            OkButton { label: "Delete"; dangerous: true }
                            OkButton { loading: true; pressHandler: () => {} }
                        }
                        Rectangle {
                            width: 300; height: layout.height
                            color: Theme.tokens.colors.fill04
                            ButtonLayout {
                                id: layout
                                width: 300
                                AppFilledButton { label: "Continue"; pressHandler: () => {} }
                            }
                        }
                    }
                }
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "SmallControls"
        when: windowShown

        function test_max99() {
            compare(ButtonStyle.max99(99), "99")
            compare(ButtonStyle.max99(100), "...")
        }

        function test_badge_dot_and_halo() {
            const dot = createTemporaryObject(badgeComponent, root, { show: true, count: 0 })
            compare(dot.bubble.width, 6)
            compare(dot.bubble.height, 6)
            compare(dot.bubble.color, Theme.tokens.colors.schemesError)
            verify(!findChild(dot, "halo").visible)
            dot.color = Theme.tokens.colors.fill04
            verify(findChild(dot, "halo").visible)
            compare(findChild(dot, "halo").width, 12)

            const hidden = createTemporaryObject(badgeComponent, root, { show: false, count: 5 })
            verify(!hidden.bubble.visible)
            verify(!findChild(hidden, "halo").visible)
            hidden.color = "white"
            compare(findChild(hidden, "halo").width, 22)

            const many = createTemporaryObject(badgeComponent, root, { show: true, count: 100 })
            compare(findChild(many, "badgeText").text, "...")
            compare(many.bubble.height, 18)
        }

        function test_badge_pinned_over_content() {
            const badge = createTemporaryObject(pinnedComponent, root)
            compare(badge.width, 40)
            const box = findChild(badge, "badgeBox")
            compare(box.x + box.width, 38)
            compare(box.y, 3)
        }

        function test_back_button_dot_only() {
            TestScreens.setBadge({ badge: false, count: 3, atCount: 0 })
            const back = createTemporaryObject(backComponent, root, {
                showTotalCount: false, provider: "testBadgeProvider"
            })
            const badge = findChild(back, "backBadge")
            verify(badge.bubble.visible)
            compare(badge.bubble.width, 6)
            verify(findChild(badge, "badgeText") === null, "a dot has no count")
            back.showTotalCount = true
            compare(findChild(badge, "badgeText").text, "3")
            TestScreens.setBadge({ badge: false, count: 0, atCount: 0 })
            tryVerify(() => !badge.bubble.visible, 10000)
            TestScreens.setBadge({ badge: true, count: 0, atCount: 0 })
            tryVerify(() => badge.bubble.visible, 10000)
            compare(badge.bubble.width, 6)
        }

        function test_checkbox() {
            let values = []
            const box = createTemporaryObject(checkboxComponent, root, { value: false, changeHandler: (v) => values.push(v) })
            mouseClick(box)
            compare(values, [true])
            compare(findChild(box, "checkBox").border.color, Theme.tokens.colors.border02)
            box.enabled = false
            mouseClick(box)
            compare(values, [true])
            compare(findChild(box, "checkBox").border.color, Theme.tokens.colors.line03)
        }

        function test_send_button() {
            let taps = 0
            const send = createTemporaryObject(sendComponent, root, { padding: 4, pressHandler: () => { ++taps } })
            compare(send.width, 40)
            compare(send.height, 40)
            const glyph = findChild(send, "sendGlyph")
            compare(glyph.size, 24)
            compare(glyph.color, Theme.tokens.colors.primary02)
            mousePress(send)
            compare(glyph.color, Theme.tokens.colors.primary01)
            mouseRelease(send)
            compare(taps, 1)
            send.enabled = false
            compare(glyph.color, Theme.tokens.colors.icon04)
        }

        function test_ok_button() {
            const plain = createTemporaryObject(okComponent, root)
            let closed = []
            plain.closeSheet.connect((r) => closed.push(r))
            compare(findChild(plain, "okLabel").text, "OK")
            mouseClick(plain)
            compare(closed, [true])

            let settle = null
            const pending = createTemporaryObject(okComponent, root, {
                pressHandler: () => new Promise((r) => { settle = r })
            })
            mouseClick(pending)
            const spinner = findChild(pending, "okSpinner")
            verify(spinner.visible)
            compare(spinner.size, 18)
            settle()
            tryVerify(() => !spinner.visible, 10000)
        }

        function test_button_layout() {
            const layout = createTemporaryObject(layoutComponent, root)
            const button = layout.children[0]
            compare(button.width, 300)
            compare(button.y, 16)
            compare(layout.height, 16 + 40 + 24)
        }

        function test_gallery() {
            const gallery = createTemporaryObject(galleryComponent, root)
            waitForRendering(gallery, 250)
            wait(400)  // the OK button's spinner past its first short arc
            shots.save(gallery, "badges_checkboxes.png")
        }
    }
}
