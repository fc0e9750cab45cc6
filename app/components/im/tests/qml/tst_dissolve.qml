import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Im

Item {
    id: suite
    width: 640
    height: 400

    Component {
        id: row
        MessageDestructAnimation {
            width: 600
            messageId: "100000017"
            Rectangle { width: 600; height: 120; color: "#3366aa" }
        }
    }
    Component {
        id: emptyRow
        MessageDestructAnimation {
            width: 0
            messageId: "100000018"
            Item { width: 0; height: 40 }
        }
    }

    KorvellaTestCase {
        name: "Dissolve"
        when: windowShown

        function test_eventCollapsesTheRowAndTheOverlayGoes() {
            const r = createTemporaryObject(row, suite)
            waitForRendering(r)
            compare(r.height, 120)
            ImRows.announceDestruction("999")  // another message
            wait(50)
            verify(!r.play)
            ImRows.announceDestruction("100000017")
            tryVerify(() => r.overlay.ready, 10000)
            compare(r.overlay.blockCount, 600 * 120)
            tryCompare(r, "height", 0, 10000)
            tryVerify(() => !r.overlay.ready, 10000)
        }

        function test_failedCapturesLeaveTheRow() {
            const r = createTemporaryObject(emptyRow, suite)
            ImRows.announceDestruction("100000018")
            tryCompare(r, "retries", 3, 10000)
            wait(100)
            verify(!r.collapsed)
            verify(!r.overlay.ready)
            compare(r.height, 40)
        }
    }
}
