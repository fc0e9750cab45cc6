// The test case every QML test program uses.
import QtQuick
import QtTest

TestCase {
    // A click lands where the items stand now: a positioner not laid out yet (its polish pending) can leave
    // another item over the target, as when a row's text changes and the rows below it have not moved yet.
    // Every click first lays out the target's pending positioners (Column, Row, Grid, Flow), inner ones first;
    // without waiting, so nothing is destroyed between finding the target and clicking it. Views are left
    // alone: laying one out can pool the very row about to be clicked.
    function mouseClick(item, x, y, button, modifiers, delay) {
        if (!qtest_verifyItem(item, "mouseClick"))
            return
        for (let p = item; p; p = p.parent)
            if (typeof p.forceLayout === "function" && p.contentY === undefined && isPolishScheduled(p))
                p.forceLayout()
        if (!qtest_events.mouseClick(item, x === undefined ? item.width / 2 : x, y === undefined ? item.height / 2 : y,
                                     button === undefined ? Qt.LeftButton : button,
                                     modifiers === undefined ? Qt.NoModifier : modifiers, delay === undefined ? -1 : delay))
            qtest_fail("window not shown", 2)
    }
}
