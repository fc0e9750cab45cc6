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
    MouseArea {
        id: page
        anchors.fill: parent
        property int clicks: 0
        property int presses: 0
        onClicked: clicks++
        onPressed: presses++
    }

    Component {
        id: panelContent
        Rectangle {
            property int effectivePosition: -1
            property real arrowOffset: 0
            implicitWidth: 200
            implicitHeight: 120
            radius: 12
            color: Theme.tokens.colors.schemesSurfaceContainerLowest
            border.color: Theme.tokens.colors.border01
            Text { anchors.centerIn: parent; text: "Panel " + parent.effectivePosition; textFormat: Text.PlainText }
        }
    }

    // Where the keyboard is; it sees Escape when no popup takes it.
    Item {
        id: keySink
        property int escapes: 0
        Keys.onEscapePressed: escapes++
    }

    Popover {
        id: pop
        x: 100
        y: 100
        width: 60
        height: 30
        offset: 4
        screenPadding: 20
        popup: panelContent
        onOpenChanged: (v) => isOpen = v
        Rectangle { anchors.fill: parent; color: "grey" }
    }

    // Content whose control is a bare tap handler, and a tap handler on the page under the panel.
    Component {
        id: tappingContent
        Rectangle {
            property int taps: 0
            implicitWidth: 200
            implicitHeight: 120
            TapHandler { onTapped: parent.taps++ }
        }
    }
    Component {
        id: pageTapHandler
        Item {
            property int taps: 0
            anchors.fill: parent
            TapHandler { onTapped: parent.taps++ }
        }
    }

    // A panel holding a menu, as the user card does: the menu joins the panel's group.
    Component {
        id: menuContent
        Rectangle {
            implicitWidth: 200
            implicitHeight: 120
            color: "white"
            property alias menu: innerMenu
            AppContextMenu {
                id: innerMenu
                objectName: "innerMenu"
                x: 10
                y: 10
                width: 60
                height: 30
                direction: 9  // right
                allowOutsideInteraction: true
                items: [{ label: "Inside" }, { label: "Second" }]
                Rectangle { anchors.fill: parent; color: "grey" }
            }
        }
    }

    // A popover the test makes and deletes.
    Component {
        id: shortLived
        Popover {
            width: 60
            height: 30
            popup: panelContent
            onOpenChanged: (v) => isOpen = v
        }
    }

    // Rows of a list, each with its popover, as message rows have in their hover toolbar.
    Repeater {
        id: rows
        model: 0
        Popover {
            width: 60
            height: 30
            isOpen: true
            popup: panelContent
            onOpenChanged: (v) => isOpen = v
        }
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "Popover"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            page.clicks = 0
            page.presses = 0
            pop.trigger = Popover.Manual
            pop.allowOutsideInteraction = true
            pop.dismissMode = Popover.TapUp
            pop.hoverOpenDelay = 0
            pop.x = 100
            pop.y = 100
            pop.position = 3
            pop.popup = panelContent
            pop.groupId = undefined
            pop.useRoute = false
            keySink.escapes = 0
            keySink.forceActiveFocus()
        }
        function cleanup() {
            pop.isOpen = false
            wait(0)
            wait(0)
        }
        function openMeasured() {
            pop.isOpen = true
            tryVerify(() => pop.panel && pop.panel.measured, 10000)
        }

        function test_first_frame_is_transparent_then_placed() {
            // Read the panel the moment it appears: a busy machine may measure it before a poll would look.
            let firstOpacity = -1
            let firstEnabled = true
            const seen = () => {
                if (pop.panel && firstOpacity < 0) {
                    firstOpacity = pop.panel.opacity
                    firstEnabled = pop.panel.enabled
                }
            }
            pop.panelChanged.connect(seen)
            pop.isOpen = true
            seen()
            tryVerify(() => firstOpacity >= 0, 10000)
            pop.panelChanged.disconnect(seen)
            compare(firstOpacity, 0)
            verify(!firstEnabled)
            const box = pop.panel
            tryVerify(() => box.measured, 10000)
            compare(box.x, 100 + 30 - 100)
            compare(box.y, 134)
            tryCompare(box, "opacity", 1, 10000)
            compare(box.contentItem.effectivePosition, 3)
        }

        function test_bottom_near_the_lower_edge_flips_up() {
            pop.y = 420
            pop.isOpen = true
            tryVerify(() => pop.panel && pop.panel.measured, 10000)
            compare(pop.effectivePosition, 0)
            compare(pop.panel.y, 420 - 4 - 120)
        }

        function test_hover_delay_opens_only_if_the_pointer_stays() {
            pop.trigger = Popover.Hover
            pop.hoverOpenDelay = 500
            mouseMove(pop, 10, 10)
            verify(pop._hoverTimer.running)
            compare(pop._hoverTimer.interval, 500)
            verify(!pop.isOpen)
            // Leaving earlier cancels.
            mouseMove(root, 400, 400)
            verify(!pop._hoverTimer.running)
            verify(!pop.isOpen)
            // Staying: the delay ends and it opens.
            mouseMove(pop, 10, 10)
            verify(!pop.isOpen)
            pop._hoverTimer.stop()
            pop._hoverTimer.triggered()
            verify(pop.isOpen)
            mouseMove(root, 400, 400)
            verify(!pop.isOpen)
        }

        function test_hover_delay_on_the_real_timer() {
            pop.trigger = Popover.Hover
            pop.hoverOpenDelay = 500
            mouseMove(pop, 10, 10)
            tryVerify(() => pop.isOpen, 10000)
            mouseMove(root, 400, 400)
            verify(!pop.isOpen)
        }

        function test_blocking_outside_click_closes_and_does_not_reach_page() {
            pop.allowOutsideInteraction = false
            pop.isOpen = true
            tryVerify(() => pop.panel && pop.panel.measured, 10000)
            mouseClick(root, 500, 400)
            verify(!pop.isOpen)
            compare(page.clicks, 0)
        }

        function test_outside_interaction_reaches_page_data() {
            return [
                { tag: "tapDown", mode: Popover.TapDown, closedAfterPress: true },
                { tag: "tapUp", mode: Popover.TapUp, closedAfterPress: false },
            ]
        }
        function test_outside_interaction_reaches_page(data) {
            pop.dismissMode = data.mode
            pop.isOpen = true
            tryVerify(() => pop.panel && pop.panel.measured, 10000)
            mousePress(root, 500, 400)
            compare(!pop.isOpen, data.closedAfterPress)
            mouseRelease(root, 500, 400)
            verify(!pop.isOpen)
            compare(page.clicks, 1)
        }

        function test_a_tap_handler_inside_takes_the_tap_from_the_page_under_it() {
            const under = createTemporaryObject(pageTapHandler, root)
            pop.popup = tappingContent
            openMeasured()
            mouseClick(pop.panel, 20, 20)
            compare(pop.panel.contentItem.taps, 1)
            compare(under.taps, 0)
            verify(pop.isOpen)
        }

        function test_press_inside_keeps_it_open() {
            pop.isOpen = true
            tryVerify(() => pop.panel && pop.panel.measured, 10000)
            mouseClick(pop.panel, 20, 20)
            verify(pop.isOpen)
            compare(page.clicks, 0)
        }

        function test_leaving_target_and_panel_closes_at_once() {
            pop.trigger = Popover.Hover
            mouseMove(pop, 10, 10)
            tryVerify(() => pop.panel && pop.panel.measured, 10000)
            // From the target onto the panel: still open.
            mouseMove(pop.panel, 20, 20)
            wait(50)
            verify(pop.isOpen)
            mouseMove(root, 600, 20)
            verify(!pop.isOpen)
        }

        function test_press_in_a_menu_of_the_same_group_keeps_it_open_data() {
            return [
                { tag: "same group", groupId: 7, staysOpen: true },
                { tag: "no group", groupId: undefined, staysOpen: false },
            ]
        }
        function test_press_in_a_menu_of_the_same_group_keeps_it_open(data) {
            pop.dismissMode = Popover.TapDown
            pop.groupId = data.groupId
            pop.popup = menuContent
            openMeasured()
            tryCompare(pop.panel, "opacity", 1, 10000)
            const menu = pop.panel.contentItem.menu
            menu.toggle(true)
            const overlay = findChild(UiHost.layer.popupLayer, "menuOverlay")
            verify(overlay)
            const menuPanel = findChild(overlay, "menuPanel")
            tryVerify(() => menuPanel.height > 40, 10000)
            waitForRendering(root, 250)
            // The menu sits right of its button, outside the popover's panel.
            const at = menuPanel.mapToItem(root, 20, 20)
            verify(!pop.panel.contains(pop.panel.mapFromItem(root, at.x, at.y)))
            mousePress(root, at.x, at.y)
            compare(pop.isOpen, data.staysOpen)
            verify(menu.effectiveOpen)
            mouseRelease(root, at.x, at.y)
            menu.toggle(false)
        }

        // A panel that an outside press closes goes on Escape; one that only the caller closes stays.
        function test_escape_closes_a_dismissible_panel_only_data() {
            return [{ tag: "dismissible", dismiss: true }, { tag: "manual", dismiss: false }]
        }
        function test_escape_closes_a_dismissible_panel_only(data) {
            pop.dismissOnOutsideTap = data.dismiss
            openMeasured()
            keyClick(Qt.Key_Escape)
            compare(pop.isOpen, !data.dismiss)
            compare(keySink.escapes, data.dismiss ? 0 : 1)
            pop.isOpen = false
            pop.dismissOnOutsideTap = true
            wait(0)
            // Closed, it no longer takes Escape.
            keyClick(Qt.Key_Escape)
            compare(keySink.escapes, data.dismiss ? 1 : 2)
        }

        function test_route_mode_escape_pops_and_reports_false() {
            pop.useRoute = true
            let reported = []
            const record = (v) => reported.push(v)
            pop.openChanged.connect(record)
            openMeasured()
            compare(UiHost.modalCount, 1)
            verify(pop.panel.parent.parent === UiHost.layer.modalLayer)
            keyClick(Qt.Key_Escape)
            compare(reported, [false])
            compare(UiHost.modalCount, 0)
            verify(!pop.isOpen)
            tryVerify(() => UiHost.layer.modalLayer.children.length === 0, 10000)
            pop.openChanged.disconnect(record)
        }

        // A list rebuilt in one turn: its rows' popovers go with their opening and placement still queued.
        function test_rows_removed_in_the_turn_they_were_made() {
            for (let i = 0; i < 5; ++i) {
                rows.model = 10
                for (let j = 0; j < 10; ++j) {
                    rows.itemAt(j).position = 5
                    rows.itemAt(j).offset = 8
                }
                rows.model = 0
            }
            wait(0)
            wait(50)
            compare(UiHost.layer.popupLayer.children.length, 0)
        }

        // Deleted outright ahead of its queued work, as a torn-down scene is.
        function test_deleted_before_its_deferred_work_runs() {
            for (let i = 0; i < 10; ++i) {
                const p = shortLived.createObject(root, { isOpen: true })
                p.position = 5
                p.destroy()
                TestScreens.flushDeletes()
            }
            wait(0)
            wait(50)
            compare(UiHost.layer.popupLayer.children.length, 0)
        }

        function test_gallery_placements() {
            const places = [[3, 290, 60, "bottom"], [1, 290, 400, "topLeft"], [4, 560, 60, "bottomLeft_right_edge"],
                            [9, 40, 200, "right"]]
            for (const [position, x, y, name] of places) {
                pop.isOpen = false
                wait(0)
                pop.position = position
                pop.x = x
                pop.y = y
                pop.isOpen = true
                tryVerify(() => pop.panel && pop.panel.measured, 10000)
                tryCompare(pop.panel, "opacity", 1, 10000)
                waitForRendering(root, 250)
                shots.save(root.Window.window.contentItem, "popover_" + name + ".png")
            }
        }
    }
}
