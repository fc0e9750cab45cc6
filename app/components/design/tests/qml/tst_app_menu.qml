import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components

Item {
    id: root
    width: 480
    height: 400

    Rectangle { anchors.fill: parent; color: root.Theme.tokens.colors.background02 }
    property var chosen: []

    Rectangle {
        id: anchorButton
        x: 200
        y: 40
        width: 80
        height: 32
        color: "grey"
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "AppMenu"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            root.chosen = []
        }
        function cleanup() {
            while (UiHost.popModal()) {}
            wait(0)
        }
        function rows(bubble) {
            const out = []
            const col = bubble.column
            for (let i = 0; i < col.children.length; ++i) {
                const row = findChild(col.children[i], "contextMenuBubbleRow")
                if (row)
                    out.push(row)
            }
            return out
        }

        function test_one_icon_aligns_every_row_and_indents_dividers() {
            const bubble = KvlAppMenu.showContextMenu(anchorButton, [
                { label: "Reply", icon: 0xF101, onTap: () => root.chosen.push("reply") },
                { label: "Copy" },
                { onTap: () => root.chosen.push("nolabel") },
            ], 200)
            verify(bubble)
            const r = rows(bubble)
            compare(r.length, 3)
            for (const row of r) {
                compare(row.width, 200)
                compare(row.height, 44)
                compare(findChild(row, "contextMenuBubbleLabel").x, 40)
            }
            compare(findChild(r[2], "contextMenuBubbleLabel").text, "")
            const body = findChild(bubble, "contextMenuBubbleBody")
            verify(body.y >= anchorButton.y + anchorButton.height)
            const dividers = []
            for (let i = 0; i < bubble.column.children.length; ++i) {
                const d = findChild(bubble.column.children[i], "contextMenuBubbleDivider")
                if (d && d.visible)
                    dividers.push(d)
            }
            compare(dividers.length, 2)
            compare(dividers[0].x, 40)
            tryCompare(body, "opacity", 1, 10000)
            waitForRendering(root, 250)
            shots.save(root.Window.window.contentItem, "app_menu_bubble_icons.png")
        }

        function test_tap_closes_then_runs_the_entry() {
            KvlAppMenu.showContextMenu(anchorButton, [{ label: "Reply", onTap: () => root.chosen.push(UiHost.modalCount) }])
            compare(UiHost.modalCount, 1)
            const bubble = findChild(UiHost.layer.modalLayer, "contextMenuBubble")
            const r = rows(bubble)
            // Without icons the label is centred and the rows take the widest one's width.
            const label = findChild(r[0], "contextMenuBubbleLabel")
            fuzzyCompare(label.x + label.width / 2, r[0].width / 2, 0.5)
            mouseClick(r[0])
            compare(root.chosen, [0])
        }

        function test_barrier_tap_closes() {
            KvlAppMenu.showContextMenu(anchorButton, [{ label: "Reply", onTap: () => root.chosen.push("reply") }])
            mouseClick(root, 20, 380)
            compare(UiHost.modalCount, 0)
            compare(root.chosen, [])
        }
    }
}
