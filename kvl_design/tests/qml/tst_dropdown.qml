import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.DesignTest

Item {
    id: root
    width: 640
    height: 480

    Rectangle { anchors.fill: parent; color: root.Theme.tokens.colors.background02 }

    property var picks: []
    AppDropdownMenu {
        id: dd
        x: 40
        y: 40
        width: 256
        hintText: "Choose a duration"
        emptyText: "Nothing to choose"
        items: [{ label: "15 minutes", value: 15 }, { label: "1 hour", value: 60 }, { label: "8 hours", value: 480 }]
        initialSelection: 60
        onSelected: (v) => root.picks.push(v)
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "Dropdown"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            root.picks = []
            dd.items = [{ label: "15 minutes", value: 15 }, { label: "1 hour", value: 60 }, { label: "8 hours", value: 480 }]
            dd.initialSelection = 60
        }
        function cleanup() {
            if (dd.menuOpen)
                mouseClick(dd)
            tryVerify(() => !dd.menuOpen, 10000)
            wait(0)
        }
        function openList() {
            mouseClick(dd)
            tryVerify(() => dd.menuPanel && dd.menuPanel.measured, 10000)
            tryCompare(dd.menuPanel, "opacity", 1, 10000)
            return dd.menuPanel
        }
        function entries(panel, name) {
            const out = []
            const scroll = findChild(panel, "dropdownScroll")
            const col = scroll.contentItem.children[0]
            for (let i = 0; i < col.children.length; ++i)
                if (col.children[i].objectName === name)
                    out.push(col.children[i])
            return out
        }

        function test_shows_the_chosen_label_and_tick() {
            compare(findChild(dd, "dropdownText").text, "1 hour")
            const p = openList()
            const rows = entries(p, "dropdownEntry")
            compare(rows.length, 3)
            verify(!rows[0].ticked && rows[1].ticked && !rows[2].ticked)
            compare(p.y, dd.y + dd.height + 4)
            shots.save(root.Window.window.contentItem, "dropdown_open.png")
        }

        function test_tick_moves_only_when_the_caller_rebuilds() {
            let p = openList()
            mouseClick(entries(p, "dropdownEntry")[2])
            compare(root.picks, [480])
            compare(findChild(dd, "dropdownText").text, "1 hour")
            tryVerify(() => !dd.menuOpen, 10000)
            wait(0)
            dd.initialSelection = 480
            compare(findChild(dd, "dropdownText").text, "8 hours")
            p = openList()
            verify(entries(p, "dropdownEntry")[2].ticked)
        }

        function test_empty_list_shows_one_grey_unselectable_line() {
            dd.items = []
            const p = openList()
            const empty = entries(p, "dropdownEmpty")
            compare(empty.length, 1)
            mouseClick(empty[0])
            compare(root.picks, [])
            verify(dd.menuOpen)
        }

        function test_long_list_scrolls_within_276() {
            const many = []
            for (let i = 0; i < 20; ++i)
                many.push({ label: "Entry " + i, value: i })
            dd.items = many
            const p = openList()
            compare(p.height, 276)
            const scroll = findChild(p, "dropdownScroll")
            verify(scroll.contentHeight > scroll.height)
        }

        function test_typing_does_nothing() {
            openList()
            keyClick(Qt.Key_A)
            compare(entries(dd.menuPanel, "dropdownEntry").length, 3)
            compare(findChild(dd, "dropdownText").text, "1 hour")
        }
    }
}
