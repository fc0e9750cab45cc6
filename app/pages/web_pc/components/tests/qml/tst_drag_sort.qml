// Drag-sorted role rows in a real offscreen window: real mouse drags, hover, an end target and edge scrolling.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.WebPc.Components
import Korvella.WebPcTest

Item {
    id: host
    width: 420
    height: 360

    property var order: []
    property int reports: 0
    // The page's rule: the dropped role takes the place of the one it was dropped on, or goes last.
    function moveBefore(moved, onto) {
        reports++
        const rest = order.filter((r) => r !== moved)
        const at = onto === null ? rest.length : rest.indexOf(onto)
        rest.splice(at, 0, moved)
        order = rest
    }
    function reset(count) {
        const roles = []
        for (let i = 0; i < count; ++i)
            roles.push("role " + i)
        order = roles
        reports = 0
    }

    Rectangle { anchors.fill: parent; color: Theme.tokens.colors.background02 }

    Component {
        id: roleRow
        Rectangle {
            property var sortItem: null
            property bool feedback: false
            implicitHeight: 40
            color: "transparent"
            Row {
                anchors.verticalCenter: parent.verticalCenter
                DragSortHandle {
                    sortItem: parent.parent.sortItem
                    feedback: parent.parent.feedback
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: sortItem ? sortItem.dragData : ""
                    color: Theme.tokens.colors.text02
                    font.pixelSize: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    ListView {
        id: list
        x: 20
        y: 20
        width: 380
        height: 320
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: host.order
        delegate: DragSortItem {
            required property var modelData
            objectName: "row_" + modelData
            width: list.width
            height: 40
            dragData: modelData
            rowComponent: roleRow
            handleWidth: 32
            handleSize: 20
            handleColor: Theme.tokens.colors.schemesOnSurfaceVariant
            indicatorInset: 32
            dragEnabled: modelData !== "role 1"
            canAccept: (v) => v !== "role 5"
            acceptAction: (v) => host.moveBefore(v, modelData)
        }
        footer: DragSortTarget {
            objectName: "endTarget"
            width: list.width
            height: 24
            acceptAction: (v) => host.moveBefore(v, null)
        }
    }

    // A page that scrolls as a whole, its rows in a list as tall as its content (the desktop settings pages).
    Flickable {
        id: page
        visible: false
        z: 1
        x: 20
        y: 20
        width: 380
        height: 320
        clip: true
        interactive: false
        contentHeight: pageRows.height
        Rectangle { width: page.width; height: page.contentHeight; color: Theme.tokens.colors.background02 }
        ListView {
            id: pageRows
            width: page.width
            height: contentHeight
            interactive: false
            model: 20
            delegate: DragSortItem {
                required property int index
                objectName: "pageRow_" + index
                width: pageRows.width
                height: 40
                dragData: "page " + index
                rowComponent: roleRow
                acceptAction: (v) => {}
            }
        }
    }

    // The raised copy as it is drawn before its picture is taken, for comparing the two.
    Component {
        id: liveCopy
        KvlShadowBox {
            id: box
            property var sortItem
            z: 2
            color: Theme.tokens.colors.fill04
            radius: 8
            Component.onCompleted: {
                const row = roleRow.createObject(box, { sortItem: box.sortItem, feedback: true })
                row.width = Qt.binding(() => box.width)
                row.height = Qt.binding(() => box.height)
            }
        }
    }

    KorvellaTestCase {
        name: "DragSort"
        when: windowShown

        function row(name) {
            let r = null
            tryVerify(() => (r = findChild(list, "row_" + name)) !== null, 10000)
            return r
        }
        function glyph(item) { return findChild(item, "dragSortGlyph") }
        function line(target) { return findChild(target, "dragSortLine") }
        function init() {
            host.reset(8)
            list.contentY = list.originY
            wait(0)
        }
        // Presses in `from`, moves in small steps to (x, y) of `to`, then calls `during` before releasing.
        function drag(from, to, x, y, during) {
            mousePress(from, 60, 20)
            const start = from.mapToItem(host, 60, 20)
            const end = to.mapToItem(host, x, y)
            for (let i = 1; i <= 10; ++i)
                mouseMove(host, start.x + (end.x - start.x) * i / 10, start.y + (end.y - start.y) * i / 10, -1, Qt.LeftButton)
            if (during)
                during()
            mouseRelease(host, end.x, end.y)
            wait(0)
        }

        function test_hoverShowsTheHandleOnlyOnEnabledRows() {
            const enabled = row("role 0")
            const disabled = row("role 1")
            mouseMove(enabled, 100, 20)
            verify(enabled.hovered)
            compare(glyph(enabled).color, Theme.tokens.colors.schemesOnSurfaceVariant)
            mouseMove(disabled, 100, 20)
            verify(!enabled.hovered)
            compare(glyph(disabled).color, Qt.rgba(0, 0, 0, 0))
            // A disabled row cannot be picked up, and never takes a drop.
            drag(disabled, row("role 3"), 60, 20)
            compare(host.reports, 0)
            drag(row("role 3"), disabled, 60, 20, () => verify(!disabled.target.highlighted))
            compare(host.reports, 0)
        }

        function test_droppingOnARowMovesTheRoleToItsPlace() {
            const moved = row("role 0")
            drag(moved, row("role 3"), 100, 10, () => {
                verify(moved.dragging)
                verify(findChild(host.Window.contentItem, "dragSortFeedback") !== null)
                tryVerify(() => row("role 3").target.highlighted, 10000)
                tryCompare(line(row("role 3").target), "height", 2, 10000)
            })
            compare(host.reports, 1)
            compare(host.order.slice(0, 4), ["role 1", "role 2", "role 0", "role 3"])
        }

        function test_aRefusingTargetShowsNoLineAndReportsNothing() {
            // The rows refuse "role 5" itself.
            drag(row("role 5"), row("role 2"), 100, 10, () => {
                verify(row("role 5").dragging)
                wait(150)
                verify(!row("role 2").target.highlighted)
                compare(line(row("role 2").target).height, 0)
            })
            compare(host.reports, 0)
        }

        function test_nearTheBottomTheListScrollsAndTheDragGoesOnToTheEndTarget() {
            host.reset(50)
            wait(0)
            const moved = row("role 2")
            mousePress(moved, 60, 20)
            const start = moved.mapToItem(host, 60, 20)
            const bottom = list.y + list.height - 10
            for (let i = 1; i <= 10; ++i)
                mouseMove(host, start.x, start.y + (bottom - start.y) * i / 10, -1, Qt.LeftButton)
            tryVerify(() => list.atYEnd, 10000)
            // The row scrolled far out of view, yet it is still the one being dragged.
            verify(moved.dragging)
            compare(moved.dragData, "role 2")
            const end = findChild(list, "endTarget")
            const at = end.mapToItem(host, 60, 12)
            mouseMove(host, at.x, at.y, -1, Qt.LeftButton)
            tryVerify(() => end.highlighted, 10000)
            mouseRelease(host, at.x, at.y)
            tryCompare(host, "reports", 1, 10000)
            compare(host.order[49], "role 2")
            compare(host.order.length, 50)
        }

        function test_nearThePageBottomThePageScrollsThoughItsListCannot() {
            page.visible = true
            page.contentY = 0
            const moved = findChild(pageRows, "pageRow_1")
            mousePress(moved, 60, 20)
            const start = moved.mapToItem(host, 60, 20)
            const bottom = page.y + page.height - 10
            try {
                for (let i = 1; i <= 10; ++i)
                    mouseMove(host, start.x, start.y + (bottom - start.y) * i / 10, -1, Qt.LeftButton)
                tryVerify(() => page.contentY > 100, 10000)
                verify(moved.dragging)
            } finally {
                mouseRelease(host, start.x, bottom)
                page.visible = false
            }
        }

        function test_theRaisedCopyBecomesAPictureThatLooksTheSame() {
            host.reset(3)
            wait(0)
            const moved = row("role 0")
            // The copy and a live one side by side over the clear part of the list, below the end target.
            const reference = liveCopy.createObject(host, { sortItem: moved, x: 20, y: 250, width: 380, height: 40 })
            mousePress(moved, 60, 20)
            const start = moved.mapToItem(host, 60, 20)
            for (let i = 1; i <= 10; ++i)
                mouseMove(host, 80, start.y + (190 - start.y) * i / 10, -1, Qt.LeftButton)
            try {
                const copy = findChild(host.Window.contentItem, "dragSortFeedback")
                tryVerify(() => copy.taken, 10000)
                // Only the picture is left: the copy's own items are gone.
                tryVerify(() => findChild(copy, "dragSortGlyph") === null, 10000)
                waitForRendering(host)
                const shot = grabImage(host)
                // The body, its corners and the shadow below, pixel by pixel (within rounding of the blends).
                let worst = 0
                for (let y = -4; y < 66; ++y) {
                    for (let x = 12; x < 408; ++x) {
                        const a = shot.pixel(x, 170 + y)
                        const b = shot.pixel(x, 250 + y)
                        const d = Math.max(Math.abs(a.r - b.r), Math.abs(a.g - b.g), Math.abs(a.b - b.b))
                        worst = Math.max(worst, d)
                    }
                }
                verify(worst <= 2 / 255, "the picture differs from the live copy by " + Math.round(worst * 255))
                // The shadow is in the picture: under the copy the background is darker than further down.
                verify(!Qt.colorEqual(shot.pixel(200, 222), shot.pixel(200, 240)))
            } finally {
                mouseRelease(host, 80, 190)
                reference.destroy()
            }
            // After the drop the rows follow the pointer's hover again.
            mouseMove(row("role 2"), 100, 20)
            mouseMove(row("role 2"), 110, 20)
            tryVerify(() => row("role 2").hovered, 10000)
        }

        function test_screenshotOfADragInProgress() {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                drag(row("role 0"), row("role 4"), 140, 10, () => {
                    tryCompare(line(row("role 4").target), "height", 2, 10000)
                    // The row under the pointer lives in the window's top layer.
                    verify(!row("role 4").hovered)
                    waitForRendering(host)
                    let saved = false
                    host.Window.contentItem.grabToImage(function(result) {
                        result.saveToFile(WebPcTest.path("drag_sort" + (dark ? "_dark.png" : "_light.png")))
                        saved = true
                    })
                    tryVerify(() => saved, 10000)
                })
                host.reset(8)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
    }
}
