import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 400
    height: 300

    MouseArea {
        id: page
        anchors.fill: parent
        property int presses: 0
        onPressed: presses++
    }

    // a and b share a group, c has one of its own.
    TapRegion {
        id: a
        x: 10; y: 10; width: 80; height: 80
        groupId: "panel"
        property int down: 0
        property int up: 0
        onTapOutside: down++
        onTapUpOutside: up++
    }
    TapRegion {
        id: b
        x: 200; y: 10; width: 80; height: 80
        groupId: "panel"
        property int down: 0
        onTapOutside: down++
    }
    TapRegion {
        id: c
        x: 10; y: 200; width: 80; height: 80
        property int down: 0
        property int up: 0
        onTapOutside: down++
        onTapUpOutside: up++
    }

    KorvellaTestCase {
        name: "TapRegion"
        when: windowShown

        function init() {
            a.down = a.up = b.down = c.down = c.up = page.presses = 0
            a.visible = true
        }

        function test_press_in_one_region_of_a_group_is_inside_for_all_of_it() {
            mouseClick(root, 240, 50)
            compare(a.down, 0)
            compare(b.down, 0)
            compare(c.down, 1)
            compare(c.up, 1)
            // The page under the point still gets it.
            compare(page.presses, 1)
        }

        function test_press_outside_all_reaches_every_region_and_the_page() {
            mouseClick(root, 350, 250)
            compare([a.down, b.down, c.down], [1, 1, 1])
            compare([a.up, c.up], [1, 1])
            compare(page.presses, 1)
        }

        function test_release_counts_only_for_a_press_that_went_down_outside() {
            // Down inside a, up outside it: no tap-up outside for a.
            mousePress(root, 50, 50)
            mouseRelease(root, 350, 250)
            compare(a.up, 0)
            compare(c.up, 1)
            // Down outside a, up inside it: not a tap outside either.
            mousePress(root, 350, 250)
            mouseRelease(root, 50, 50)
            compare(a.down, 1)
            compare(a.up, 0)
        }

        function test_hidden_region_is_neither_inside_nor_told() {
            a.visible = false
            mouseClick(root, 50, 50)
            compare(a.down, 0)
            compare(b.down, 1)
        }
    }
}
