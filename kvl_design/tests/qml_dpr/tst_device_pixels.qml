// Run under QT_SCALE_FACTOR 1.25 and 1.5: logical to physical pixels follow the window's ratio.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 100
    height: 100

    KorvellaTestCase {
        name: "DevicePixels"
        when: windowShown

        function test_pr_at_the_window_ratio() {
            const ratio = root.Theme.devicePixelRatio
            const table = {
                "1.25": [[100, 125], [3, 3]],
                "1.5": [[100, 150], [3, 4]],
            }
            const rows = table[String(ratio)]
            verify(rows !== undefined, "ratio " + ratio)
            for (const [logical, physical] of rows)
                compare(root.Theme.pr(logical), physical, logical + " at " + ratio)
            compare(root.Theme.prReal(3), 3 * ratio)
        }
    }
}
