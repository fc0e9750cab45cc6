import QtQuick
import QtTest
import Korvella.Testing
import QtQuick.Window
import Korvella.Design
import Korvella.Components
import Korvella.MediaTest

Item {
    id: root
    width: 600
    height: 300

    Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background01 }

    // An editor as the strip's callers are: it owns the list and changes it in the hooks.
    Component {
        id: editorComponent
        Rectangle {
            id: editor
            property var media: []
            property var calls: []
            property alias strip: list
            width: 420
            height: 100
            color: Theme.tokens.colors.background01
            ReorderableMediaHorizontalList {
                id: list
                x: 12; y: 12
                width: parent.width - 24
                itemSize: 76
                showAddButton: true
                showCoverTag: true
                attachments: editor.media
                onAdd: function() { editor.calls = editor.calls.concat(["add"]) }
                onDelete: function(i) {
                    editor.calls = editor.calls.concat(["delete " + i])
                    const next = editor.media.slice(); next.splice(i, 1); editor.media = next
                }
                onReorder: function(from, to) {
                    editor.calls = editor.calls.concat(["reorder " + from + " " + to])
                    const next = editor.media.slice(); const moved = next.splice(from, 1)[0]
                    next.splice(to, 0, moved); editor.media = next
                }
            }
        }
    }

    KorvellaTestCase {
        id: suite
        name: "MediaStrip"
        when: windowShown

        function initTestCase() { verify(UiHost.install(root.Window.window)) }

        function pictures(n) {
            const colours = ["#2A9D8F", "#E76F51", "#264653", "#E9C46A", "#8AB17D", "#F4A261"]
            const out = []
            for (let i = 0; i < n; ++i)
                out.push({ id: "m" + i, file: TestMedia.picture("strip" + i, 300, 200 + 40 * i, colours[i % colours.length]),
                           contentType: "image/png" })
            return out
        }
        function make(media) {
            const editor = createTemporaryObject(editorComponent, root, { media: media })
            verify(editor)
            waitForRendering(editor)
            return editor
        }
        function item(editor, i) { return findChild(editor.strip, "mediaItem_" + i) }
        function shot(item, name) {
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(TestMedia.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function ids(editor) { return editor.media.map(m => m.id).join(",") }
        // Where the item's middle sits in the strip's content, whatever its scroll.
        function middle(editor, i) {
            const it = item(editor, i)
            return editor.strip.mapFromItem(it, it.width / 2, it.height / 2)
        }

        function test_a_dragFirstBetweenThirdAndFourth() {
            const editor = make(pictures(4))
            const strip = editor.strip
            const from = middle(editor, 0)
            // The gap between the third and the fourth: 8 wide, right after the third's edge.
            const third = item(editor, 2)
            const gap = strip.mapFromItem(third, third.width + 4, third.height / 2)
            mousePress(strip, from.x, from.y)
            for (let s = 1; s <= 10; ++s) mouseMove(strip, from.x + (gap.x - from.x) * s / 10, from.y)
            tryVerify(() => strip.dragFrom === 0 && strip.dragTo === 2, 10000, "the drag follows the pointer")
            tryVerify(() => item(editor, 0).scale > 1, 10000, "the dragged item is zoomed")
            mouseRelease(strip, gap.x, gap.y)
            compare(editor.calls, ["reorder 0 2"])
            compare(ids(editor), "m1,m2,m0,m3")
            compare(strip.dragFrom, -1)
            // A press without a move is no drag.
            const still = middle(editor, 1)
            mouseClick(strip, still.x, still.y)
            compare(editor.calls.length, 1)
        }

        function test_b_deleteMovesTheCoverToTheNewFirst() {
            const editor = make(pictures(3))
            tryVerify(() => findChild(item(editor, 0), "coverTag").visible, 10000)
            verify(!findChild(item(editor, 1), "coverTag").visible)
            const first = middle(editor, 0)
            mouseMove(editor.strip, first.x, first.y)
            const del = findChild(item(editor, 0), "mediaDelete")
            tryVerify(() => del.visible, 10000, "the delete button shows on hover")
            mouseClick(del)
            compare(editor.calls, ["delete 0"])
            compare(ids(editor), "m1,m2")
            tryVerify(() => findChild(item(editor, 0), "coverTag").visible, 10000, "the tag follows the position")
            verify(!findChild(item(editor, 1), "coverTag").visible)
        }

        function test_c_wheelDownScrollsRightToTheEnd() {
            const editor = make(pictures(6))
            const strip = editor.strip
            verify(strip.maxContentX > 0)
            compare(strip.contentX, 0)
            mouseWheel(strip, 100, 38, 0, -120)
            tryVerify(() => strip.contentX > 0, 10000, "down moves right")
            for (let i = 0; i < 10; ++i) mouseWheel(strip, 100, 38, 0, -120)
            tryCompare(strip, "contentX", strip.maxContentX, 10000)
            mouseWheel(strip, 100, 38, 0, 120)
            tryVerify(() => strip.contentX < strip.maxContentX, 10000, "up moves back")
            waitForRendering(editor)
            shot(editor, "media_strip_scrolled.png")
        }

        function test_d_emptyWithAddShowsOnlyTheAddTile() {
            const editor = make([])
            const add = findChild(editor.strip, "mediaAdd")
            verify(add.visible)
            compare(add.x, 0)
            compare(item(editor, 0), null)
            compare(editor.strip.height, 76)
            mouseClick(add)
            compare(editor.calls, ["add"])
            editor.strip.showAddButton = false
            compare(editor.strip.height, 76, "empty, it keeps its height")
        }

        function test_e_screenshots() {
            const media = pictures(3)
            media.push({ id: "v", file: "", localThumbnail: TestMedia.picture("stripv", 320, 180, "#3A3F47"),
                         contentType: "video/mp4" })
            for (const mode of [Theme.Light, Theme.Dark]) {
                const editor = make(media)
                editor.Theme.mode = mode
                verify(findChild(item(editor, 3), "mediaPlaySign").visible)
                waitForRendering(editor)
                shot(editor, mode === Theme.Dark ? "media_strip_dark.png" : "media_strip_light.png")
            }
        }
    }
}
