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

    property var chosen: []
    property var openEvents: []

    MouseArea {
        id: page
        anchors.fill: parent
        property int presses: 0
        onPressed: presses++
    }

    Component {
        id: builtEntry
        Rectangle {
            objectName: "builtEntry"
            property var closeMenu
            implicitWidth: 200
            implicitHeight: 36
            color: "transparent"
            Text { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "Built by the caller"; textFormat: Text.PlainText }
            MouseArea { anchors.fill: parent; onClicked: parent.closeMenu() }
        }
    }
    Component {
        id: badgeWidget
        KvlBadge { show: true; count: 4 }
    }

    AppContextMenu {
        id: rightMenu
        anchors.fill: parent
        triggerMode: AppContextMenu.RightClick
        onOpenChanged: (v) => root.openEvents.push(v)
        items: [
            { label: "Reply", icon: 0xF101, onTap: () => root.chosen.push("reply") },
            { label: "Copy text", subtitle: "As plain text", onTap: () => root.chosen.push("copy"),
              trailing: { kind: "check", value: true } },
            { label: "Pin", enabled: false, onTap: () => root.chosen.push("pin") },
            { isDivider: true },
            { label: "Move to", children: [
                { label: "General", onTap: () => root.chosen.push("general") },
                { label: "More", children: [
                    { label: "Archive", onTap: () => root.chosen.push("archive") },
                ] },
            ] },
            { label: "Delete", icon: 0xF102, iconColor: "blue", dangerous: true, onTap: () => root.chosen.push("delete") },
            { label: "Notify", trailing: { kind: "checkbox", value: true }, onTap: () => root.chosen.push("notify") },
            { label: "Newest first", trailing: { kind: "radio", value: true } },
            { label: "Unread", trailing: { kind: "widget", value: badgeWidget } },
            { builder: builtEntry },
        ]
        Rectangle { anchors.fill: parent; color: "transparent" }
    }

    AppContextMenu {
        id: tallMenu
        x: 20
        y: 400
        width: 80
        height: 30
        direction: 4  // bottomLeft
        items: {
            const out = []
            for (let i = 0; i < 30; ++i)
                out.push({ label: "Entry " + i })
            return out
        }
        Rectangle { anchors.fill: parent; color: "grey" }
    }

    AppContextMenu {
        id: openMenu
        x: 400
        y: 20
        width: 60
        height: 30
        direction: 4
        allowOutsideInteraction: true
        items: [{ label: "Top" }, { label: "Sort", children: [{ label: "By name" }, { label: "By date" }] }]
        Rectangle { anchors.fill: parent; color: "grey" }
    }

    Component {
        id: passingMenu
        AppContextMenu {
            width: 40
            height: 40
            direction: 4
            items: [{ label: "Once" }]
        }
    }

    Component {
        id: freshMenu
        AppContextMenu {
            anchors.fill: parent
            items: [{ label: "One" }, { label: "Two" }, { label: "Three", children: [{ label: "Deeper" }] },
                    { label: "Four" }]
        }
    }

    // A dark place in the light window, with a menu that takes its look and one that keeps the window's.
    Item {
        Theme.mode: Theme.Dark
        x: 200
        y: 200
        width: 60
        height: 30
        AppContextMenu {
            id: darkMenu
            anchors.fill: parent
            direction: 4
            openerLook: true
            items: [{ label: "Dark" }]
        }
        AppContextMenu {
            id: windowMenu
            anchors.fill: parent
            direction: 4
            items: [{ label: "Window" }]
        }
    }

    // Where the keyboard is; it sees Escape when no menu takes it.
    Item {
        id: keySink
        property int escapes: 0
        Keys.onEscapePressed: escapes++
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "ContextMenu"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            root.chosen = []
            root.openEvents = []
            keySink.escapes = 0
            keySink.forceActiveFocus()
        }
        function cleanup() {
            rightMenu.close()
            openMenu.close()
            wait(0)
        }

        function openAt(x, y) {
            mouseClick(root, x, y, Qt.RightButton)
            verify(rightMenu.effectiveOpen)
            waitForRendering(root, 250)
            tryVerify(() => panels().length > 0 && panels()[0].height > 40, 10000)
        }
        function panels() {
            const layer = UiHost.layer.popupLayer
            const out = []
            const overlay = findChild(layer, "menuOverlay")
            if (!overlay)
                return out
            for (let i = 0; i < overlay.children.length; ++i)
                if (overlay.children[i].objectName === "menuPanel")
                    out.push(overlay.children[i])
            return out
        }
        function entryOf(panel, label) {
            const list = findChild(panel, "menuScroll")
            const col = list.contentItem.children[0]
            for (let i = 0; i < col.children.length; ++i)
                if (col.children[i].entry && col.children[i].entry.label === label)
                    return col.children[i]
            return null
        }

        function rowsOf(panel) {
            const col = findChild(panel, "menuScroll").contentItem.children[0]
            const out = []
            for (let i = 0; i < col.children.length; ++i)
                if (col.children[i].objectName === "menuEntry")
                    out.push(col.children[i])
            return out
        }
        function openTall() {
            tallMenu.toggle(true)
            tryVerify(() => panels().length === 1 && panels()[0].height > 40, 10000)
            return panels()[0]
        }

        function test_a_menu_can_take_the_look_of_where_it_opens() {
            const cases = [{ menu: darkMenu, dark: true }, { menu: windowMenu, dark: false }]
            for (const c of cases) {
                c.menu.toggle(true)
                tryVerify(() => panels().length === 1 && panels()[0].height > 20, 10000)
                const light = root.Theme.tokens.colors.schemesSurfaceContainerLowest
                compare(Qt.colorEqual(panels()[0].color, light), !c.dark, c.menu.items[0].label)
                compare(panels()[0].Theme.dark, c.dark, c.menu.items[0].label)
                c.menu.close()
                tryVerify(() => panels().length === 0, 10000)
            }
        }

        function test_rows_are_kept_between_openings_and_follow_new_entries() {
            const saved = tallMenu.items
            const first = rowsOf(openTall())
            compare(first.length, 30)
            tallMenu.toggle(false)
            compare(panels().length, 0)
            compare(rowsOf(openTall())[0], first[0])
            tallMenu.toggle(false)

            // Same count: every row stays and shows its new entry.
            const renamed = []
            for (let i = 0; i < 30; ++i)
                renamed.push({ label: "Item " + i, enabled: i !== 3 })
            tallMenu.items = renamed
            let rows = rowsOf(openTall())
            compare(rows.length, 30)
            for (let i = 0; i < 30; ++i)
                compare(rows[i], first[i])
            compare(findChild(rows[7], "menuLabel").text, "Item 7")
            fuzzyCompare(rows[3].dim, 0.38, 1e-6)
            tallMenu.toggle(false)

            // One more and one fewer: only the end changes.
            tallMenu.items = renamed.concat([{ label: "Extra", trailing: { kind: "check", value: true } }])
            rows = rowsOf(openTall())
            compare(rows.length, 31)
            compare(rows[29], first[29])
            compare(findChild(rows[30], "menuLabel").text, "Extra")
            verify(findChild(rows[30], "menuTrailing").visible)
            tallMenu.toggle(false)
            tallMenu.items = [{ label: "Only" }]
            rows = rowsOf(openTall())
            compare(rows.length, 1)
            compare(rows[0], first[0])
            compare(findChild(rows[0], "menuLabel").text, "Only")
            tallMenu.toggle(false)
            tallMenu.items = saved
        }

        function test_destroyed_menu_takes_its_kept_overlay_along() {
            const layer = UiHost.layer.popupLayer
            const before = layer.children.length
            const m = createTemporaryObject(passingMenu, root)
            m.toggle(true)
            tryVerify(() => panels().length === 1, 10000)
            m.toggle(false)
            compare(layer.children.length, before + 1)
            m.destroy()
            tryCompare(layer.children, "length", before, 10000)
        }

        function test_submenu_is_as_wide_as_its_longest_label() {
            const saved = tallMenu.items
            tallMenu.items = [{ label: "Sub", children: [{ label: "Somewhat longer label" }, { label: "B" }] }]
            const p = openTall()
            mouseMove(rowsOf(p)[0], 20, 10)
            tryVerify(() => panels().length === 2, 10000)
            const sub = panels()[1]
            tryVerify(() => sub.width > 150, 10000)
            verify(sub.width <= 220)
            verify(!findChild(rowsOf(sub)[0], "menuLabel").truncated)
            tallMenu.toggle(false)
            tallMenu.items = saved
        }

        function test_right_click_near_lower_right_opens_left_and_above() {
            openAt(600, 440)
            verify(rightMenu.effectiveOpen)
            const p = panels()[0]
            waitForRendering(p, 250)
            verify(p.x + p.width <= 600)
            verify(p.x >= 24 && p.y >= 24)
            verify(p.x + p.width <= root.width - 24 && p.y + p.height <= root.height - 24)
            compare(p.width, 220)
            compare(root.openEvents, [true])
        }

        // A menu that opens under a resting pointer shows only the row under it as pointed at, and opens no
        // submenu: its rows are not all taken as hovered while they are still stacked at the top.
        function test_a_menu_opening_under_the_pointer_points_at_one_row() {
            const menu = createTemporaryObject(freshMenu, root)
            mouseMove(root, 300, 200)
            TestScreens.restCursor(root.Window.window, 300, 200)
            wait(20)
            menu.openAtPointerPosition(290, 190)
            tryVerify(() => panels().length > 0 && panels()[0].height > 100, 10000)
            waitForRendering(root)
            wait(50)
            const pointed = rowsOf(panels()[0]).filter((r) => r.hoveringRow).map((r) => r.entry.label)
            compare(pointed, ["One"])
            compare(panels().length, 1, "no submenu opened")
            mouseMove(root, 300, 200 + 2 * 44)
            tryVerify(() => panels().length === 2, 10000, "a real hover still opens the submenu")
            menu.close()
        }

        function test_left_click_does_not_open() {
            mouseClick(root, 100, 100, Qt.LeftButton)
            verify(!rightMenu.effectiveOpen)
            compare(rightMenu._overlay, null)
        }

        function test_right_click_while_open_only_closes() {
            openAt(100, 100)
            verify(rightMenu.effectiveOpen)
            mouseClick(root, 400, 400, Qt.RightButton)
            verify(!rightMenu.effectiveOpen)
            compare(rightMenu._overlay, null)
        }

        function test_disabled_entry_dims_and_does_nothing() {
            openAt(100, 100)
            const e = entryOf(panels()[0], "Pin")
            fuzzyCompare(e.dim, 0.38, 1e-6)
            fuzzyCompare(findChild(e, "menuLabel").color.a, 0.38, 0.01)
            mouseClick(e)
            compare(root.chosen, [])
            verify(rightMenu.effectiveOpen)
        }

        function test_dangerous_entry_uses_error_colour() {
            openAt(100, 100)
            const e = entryOf(panels()[0], "Delete")
            compare(e.iconTint, e.Theme.tokens.colors.schemesError)
        }

        function test_leaf_closes_and_reports_after_the_frame() {
            openAt(100, 100)
            mouseClick(entryOf(panels()[0], "Reply"))
            compare(root.chosen, ["reply"])
            verify(!rightMenu.effectiveOpen)
            compare(root.openEvents, [true])
            tryCompare(root, "openEvents", [true, false], 10000)
        }

        function test_submenu_hover_nested_and_choose() {
            openAt(100, 60)
            const rootPanel = panels()[0]
            const move = entryOf(rootPanel, "Move to")
            mouseMove(move, 20, 10)
            tryVerify(() => panels().length === 2, 10000)
            waitForRendering(root, 250)
            const sub = panels()[1]
            const rowAt = move.mapToItem(sub.parent, 0, 0)
            compare(sub.x, rowAt.x + move.width - 4)
            compare(sub.y, rowAt.y)
            // Onto the submenu: it stays.
            mouseMove(sub, 20, 10)
            wait(50)
            compare(panels().length, 2)
            const more = entryOf(sub, "More")
            mouseMove(more, 20, 10)
            tryVerify(() => panels().length === 3, 10000)
            waitForRendering(root, 250)
            const nested = panels()[2]
            mouseMove(nested, 20, 10)
            wait(50)
            compare(panels().length, 3)
            shots.save(root.Window.window.contentItem, "menu_submenu.png")
            mouseClick(entryOf(nested, "Archive"))
            compare(root.chosen, ["archive"])
            compare(rightMenu._overlay, null)
            compare(root.openEvents, [true])
            tryCompare(root, "openEvents", [true, false], 10000)
        }

        function test_leaving_row_and_submenu_closes_it() {
            openAt(100, 60)
            const move = entryOf(panels()[0], "Move to")
            mouseMove(move, 20, 10)
            tryVerify(() => panels().length === 2, 10000)
            waitForRendering(root, 250)
            mouseMove(entryOf(panels()[0], "Reply"), 20, 10)
            tryVerify(() => panels().length === 1, 10000)
        }

        function test_tap_on_submenu_entry_keeps_menu_open() {
            openAt(100, 60)
            mouseClick(entryOf(panels()[0], "Move to"))
            verify(rightMenu.effectiveOpen)
            compare(panels().length, 2)
        }

        function test_tall_menu_scrolls_and_reopens_at_the_same_place() {
            tallMenu.toggle()
            waitForRendering(root, 250)
            tryVerify(() => panels().length === 1 && panels()[0].height > 40, 10000)
            const p = panels()[0]
            tryCompare(p, "height", root.height - 48, 10000)
            compare(p.y, 24)
            compare(p.x, 24)  // pushed onto the margin from x 20
            const list = findChild(p, "menuScroll")
            verify(list.contentHeight > list.height)
            list.contentY = 200
            tallMenu.toggle()
            compare(tallMenu._overlay, null)
            tallMenu.toggle(true)
            waitForRendering(root, 250)
            compare(findChild(panels()[0], "menuScroll").contentY, 200)
            tallMenu.toggle(false)
        }

        function test_bottom_left_near_the_bottom_opens_above() {
            const saved = tallMenu.items
            tallMenu.items = [{ label: "One" }, { label: "Two" }]
            tallMenu.toggle(true)
            waitForRendering(root, 250)
            tryVerify(() => panels().length === 1 && panels()[0].height > 40, 10000)
            const p = panels()[0]
            compare(p.x, 24)
            compare(p.y + p.height, tallMenu.y)
            tallMenu.toggle(false)
            tallMenu.items = saved
        }

        function test_escape_closes_the_newest_menu_first_then_passes_on() {
            openAt(100, 100)
            openMenu.toggle(true)
            tryVerify(() => openMenu._overlay !== null, 10000)
            keyClick(Qt.Key_Escape)
            verify(!openMenu.effectiveOpen)
            verify(rightMenu.effectiveOpen)
            keyClick(Qt.Key_Escape)
            verify(!rightMenu.effectiveOpen)
            compare(rightMenu._overlay, null)
            tryCompare(root, "openEvents", [true, false], 10000)
            compare(keySink.escapes, 0)
            keyClick(Qt.Key_Escape)
            compare(keySink.escapes, 1)
        }

        function test_outside_press_closes_and_does_not_reach_page() {
            openAt(100, 60)
            page.presses = 0
            mousePress(root, 600, 20, Qt.LeftButton)
            mouseRelease(root, 600, 20, Qt.LeftButton)
            verify(!rightMenu.effectiveOpen)
            compare(page.presses, 0)
        }

        function test_trailing_indicators_and_builder_entry() {
            openAt(100, 20)
            const p = panels()[0]
            const notify = entryOf(p, "Notify")
            const trailing = findChild(notify, "menuTrailing")
            compare(trailing.kind, "checkbox")
            verify(trailing.visible)
            // The row takes the tap, not the indicator.
            mouseClick(trailing)
            compare(root.chosen, ["notify"])
            wait(0)
            openAt(100, 20)
            verify(findChild(entryOf(panels()[0], "Newest first"), "menuRadio").visible)
            compare(findChild(entryOf(panels()[0], "Unread"), "menuTrailing").kind, "widget")
            const built = findChild(panels()[0], "builtEntry")
            verify(built)
            mouseClick(built)
            verify(!rightMenu.effectiveOpen)
            tryCompare(root, "openEvents", [true, false, true, false], 10000)
        }

        function test_outside_interaction_submenu_press_keeps_outside_press_closes_and_reaches_page() {
            openMenu.toggle(true)
            tryVerify(() => panels().length === 1 && panels()[0].height > 40, 10000)
            waitForRendering(root, 250)
            mouseMove(entryOf(panels()[0], "Sort"), 20, 10)
            tryVerify(() => panels().length === 2, 10000)
            waitForRendering(root, 250)
            page.presses = 0
            const sub = panels()[1]
            mouseMove(sub, 20, 10)
            mousePress(sub, 20, 10)
            verify(openMenu.effectiveOpen)
            mouseRelease(sub, 20, 10)
            mousePress(root, 100, 400)
            verify(!openMenu.effectiveOpen)
            compare(page.presses, 1)
            mouseRelease(root, 100, 400)
        }
    }
}
