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
        property int presses: 0
        onPressed: presses++
    }

    KvlTooltip {
        id: tip
        x: 300
        y: 200
        width: 40
        height: 40
        message: "Mute"
        Rectangle { anchors.fill: parent; color: "grey" }
    }

    // Over a child that takes hover itself, as a button does.
    KvlTooltip {
        id: overHover
        x: 100
        y: 100
        message: "Camera"
        MouseArea { width: 40; height: 40; hoverEnabled: true }
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "Tooltip"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            mouseMove(root, 5, 5)
            tryVerify(() => !tip.isOpen, 10000)
            wait(0)
            tip.x = 300
            tip.y = 200
            tip.trigger = KvlTooltip.Hover
            tip.direction = KvlTooltip.Down
            tip.message = "Mute"
            page.presses = 0
        }
        function hoverOpen() {
            mouseMove(tip, 20, 20)
            tryVerify(() => tip.bubble && tip.bubble.measured, 10000)
            tryCompare(tip.bubble, "opacity", 1, 10000)
        }

        function test_hover_opens_below_and_arrow_touches() {
            hoverOpen()
            const b = tip.bubble
            compare(b.y, tip.y + tip.height)
            fuzzyCompare(b.x + b.width / 2, tip.x + tip.width / 2, 0.5)
            shots.save(root.Window.window.contentItem, "tooltip_down.png")
        }

        function test_direction_names_data() {
            return [
                { tag: "up", direction: KvlTooltip.Up, side: 0 },
                { tag: "down", direction: KvlTooltip.Down, side: 1 },
                { tag: "left", direction: KvlTooltip.Left, side: 2 },
                { tag: "right", direction: KvlTooltip.Right, side: 3 },
            ]
        }
        function test_direction_names(data) {
            TestScreens.takeErrors()
            tip.direction = data.direction
            hoverOpen()
            const b = tip.bubble
            compare(findChild(b, "tooltipContent").side, data.side)
            if (data.side === 0) compare(b.y + b.height, tip.y)
            if (data.side === 1) compare(b.y, tip.y + tip.height)
            if (data.side === 2) compare(b.x + b.width, tip.x)
            if (data.side === 3) compare(b.x, tip.x + tip.width)
        }

        function test_down_at_the_bottom_opens_above() {
            tip.y = 430
            hoverOpen()
            const b = tip.bubble
            compare(b.y + b.height, tip.y)
            compare(findChild(b, "tooltipContent").side, 0)
            shots.save(root.Window.window.contentItem, "tooltip_flipped_up.png")
        }

        function test_right_edge_keeps_20_and_arrow_points_at_control() {
            tip.x = 600
            tip.message = "Share the screen with everyone"
            hoverOpen()
            const b = tip.bubble
            compare(b.x + b.width, root.width - 20)
            const arrow = findChild(b, "tooltipArrow")
            const centre = arrow.mapToItem(root, arrow.width / 2, arrow.height / 2).x
            fuzzyCompare(centre, tip.x + tip.width / 2, 0.5)
            shots.save(root.Window.window.contentItem, "tooltip_right_edge.png")
        }

        function test_long_text_stops_after_two_lines() {
            tip.message = "word ".repeat(120)
            hoverOpen()
            const t = findChild(tip.bubble, "tooltipText")
            compare(t.lineCount, 2)
            verify(t.truncated)
            compare(findChild(tip.bubble, "tooltipBubble").width, 256)
        }

        function test_hover_over_a_hovering_child_opens_and_leaving_closes() {
            mouseMove(overHover, 20, 20)
            tryVerify(() => overHover.isOpen && overHover.bubble, 10000)
            compare(findChild(overHover.bubble, "tooltipText").text, "Camera")
            mouseMove(root, 5, 5)
            tryVerify(() => !overHover.isOpen, 10000)
            mouseMove(overHover, 20, 20)
            tryVerify(() => overHover.isOpen, 10000, "opens again on the second hover")
            mouseMove(root, 5, 5)
            tryVerify(() => !overHover.isOpen, 10000)
        }

        function test_click_trigger_opens_on_tap_and_outside_press_closes_and_reaches_page() {
            tip.trigger = KvlTooltip.Click
            mouseMove(root, 5, 5)
            mouseClick(tip, 20, 20)
            tryVerify(() => tip.bubble && tip.bubble.measured, 10000)
            verify(tip.isOpen)
            const before = page.presses
            mousePress(root, 100, 400)
            verify(!tip.isOpen)
            compare(page.presses, before + 1)
            mouseRelease(root, 100, 400)
        }
    }
}
