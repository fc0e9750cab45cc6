// The test case every QML test program uses.
import QtQuick
import QtTest

TestCase {
    // A click lands where the items stand now: a positioner not laid out yet (its polish pending) can leave
    // another item over the target, as when a row's text changes and the rows below it have not moved yet.
    // Every click first lays out the pending positioners (Column, Row, Grid, Flow) within the target's outermost
    // one, inner ones first: the target's own, and those beside it whose new size moves it (a dialog's rows just
    // made leave its centred card at the old height until they are laid out). Without waiting, so nothing is
    // destroyed between finding the target and clicking it. Views are left alone: laying one out can pool the
    // very row about to be clicked.
    function qtest_isPositioner(p) { return typeof p.forceLayout === "function" && p.contentY === undefined }
    function qtest_layOutWithin(p) {
        if (p.contentY !== undefined) return
        for (let i = 0; i < p.children.length; ++i) qtest_layOutWithin(p.children[i])
        if (qtest_isPositioner(p) && isPolishScheduled(p)) p.forceLayout()
    }
    function mouseClick(item, x, y, button, modifiers, delay) {
        if (!qtest_verifyItem(item, "mouseClick"))
            return
        let outer = null
        for (let p = item; p; p = p.parent)
            if (qtest_isPositioner(p)) outer = p
        if (outer) qtest_layOutWithin(outer)
        // A target inside a view within that positioner: its own positioners, which the walk stopped above.
        for (let p = item; p; p = p.parent)
            if (qtest_isPositioner(p) && isPolishScheduled(p))
                p.forceLayout()
        if (!qtest_events.mouseClick(item, x === undefined ? item.width / 2 : x, y === undefined ? item.height / 2 : y,
                                     button === undefined ? Qt.LeftButton : button,
                                     modifiers === undefined ? Qt.NoModifier : modifiers, delay === undefined ? -1 : delay))
            qtest_fail("window not shown", 2)
    }
}
