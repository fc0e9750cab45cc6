import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 640
    height: 420

    MouseArea {
        id: page
        anchors.fill: parent
        property int clicks: 0
        onClicked: clicks++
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
                            spacing: 20
                            Repeater {
                                model: [24, 28, 32, 36, 48]
                                LoadingIndicator2 {
                                    required property int modelData
                                    size: modelData
                                    color: Theme.tokens.colors.icon04
                                }
                            }
                            LoadingIndicator2 { size: 32 }
                        }
                        Row {
                            spacing: 20
                            LoadingIndicator { size: 24; strokeWidth: 2 }
                            LoadingIndicator { size: 32; strokeWidth: 3; color: Theme.tokens.colors.icon04 }
                        }
                        LoadingIndicator2 { size: 32; color: Theme.tokens.colors.primary03; progress: "Uploading 3 files" }
                        Rectangle {
                            width: 260
                            height: 150
                            color: Theme.tokens.colors.background03
                            radius: 8
                            Rectangle {
                                anchors.centerIn: parent
                                width: Math.max(116, card.implicitWidth + 16)
                                height: card.implicitHeight + 32
                                radius: 12
                                color: Theme.tokens.colors.scrimPrimary
                                LoadingIndicator2 {
                                    id: card
                                    anchors.centerIn: parent
                                    size: 48
                                    color: Theme.tokens.colors.icon04
                                    progress: "Sending"
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: plainSpinnerComponent
        LoadingIndicator {}
    }

    Component {
        id: spinnerComponent
        LoadingIndicator2 {}
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "Loading"
        when: windowShown

        function cleanup() {
            if (UiHost.installed)
                Loading.hide()
        }

        function test_spinner_geometry_data() {
            return [
                { tag: "24", size: 24, stroke: 2, padding: 4.5, square: 14, gap: 0.2 },
                { tag: "48", size: 48, stroke: 4, padding: 9, square: 28, gap: 0.2 },
            ]
        }
        function test_spinner_geometry(data) {
            const s = createTemporaryObject(spinnerComponent, root, { size: data.size })
            const ring = findChild(s, "ring")
            const box = findChild(s, "spinnerBox")
            compare(ring.strokeWidth, data.stroke)
            compare(ring.x, data.padding - data.stroke / 2)
            compare(ring.width - ring.strokeWidth, data.square)
            compare(box.width, data.size - data.size / 24)
            fuzzyCompare(s.geometry.gap, data.gap, 1e-9)
        }

        function test_plain_spinner_fits_its_size() {
            const s = createTemporaryObject(plainSpinnerComponent, root, { size: 30, strokeWidth: 4 })
            compare(s.implicitWidth, 26)
            compare(findChild(s, "arc").width, 30)
        }

        function test_spinner_defaults_to_icon01_and_turns() {
            const s = createTemporaryObject(spinnerComponent, root, { size: 32 })
            compare(findChild(s, "ring").color, s.Theme.tokens.colors.icon01)
            const ring = findChild(s, "ring")
            const before = ring.rotation
            wait(100)
            verify(ring.rotation !== before)
        }

        function test_loading_without_host_is_a_caller_error() {
            UiHost.uninstall()
            verify(!UiHost.installed)
            verify(!Loading.show("x"))
            verify(!Loading.hide())
        }

        function test_overlay_two_shows_one_hide_and_blocks_clicks() {
            verify(UiHost.install(root.Window.window))
            verify(Loading.show("First"))
            verify(Loading.show("Second"))
            compare(UiHost.loadingLabel, "Second")
            const blocker = findChild(UiHost.layer, "loadingBlocker")
            verify(blocker.visible)
            page.clicks = 0
            mouseClick(root, 20, 20)
            compare(page.clicks, 0)
            shots.save(UiHost.layer, "loading_overlay.png")
            verify(Loading.hide())
            verify(!blocker.visible)
            mouseClick(root, 20, 20)
            compare(page.clicks, 1)
            verify(Loading.hide())  // hidden: nothing to do
        }

        function test_overlay_caption_is_plain_text() {
            verify(UiHost.install(root.Window.window))
            Loading.show("<b>bold</b>")
            const card = findChild(UiHost.layer, "loadingCard")
            verify(card.width >= 116)
            compare(UiHost.loadingLabel, "<b>bold</b>")
        }

        function test_gallery() {
            const g = createTemporaryObject(galleryComponent, root)
            waitForRendering(g, 250)
            shots.save(g, "loading_indicators.png")
        }
    }
}
