import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Router
import Korvella.GlobalEventsTest

Item {
    id: root
    width: 900
    height: 700

    RouterView { id: view; anchors.fill: parent; host: GlobalEventsTest.routerHost }

    KorvellaTestCase {
        name: "MaintenanceRoute"
        when: windowShown

        function pick(name) {
            const page = findChild(view, "page_" + GlobalEventsTest.topPageKey())
            return page ? findChild(page, name) : null
        }

        function test_back_escape_and_a_tap_outside_leave_it_up() {
            GlobalEventsTest.showMaintenance("Scheduled maintenance", "We are upgrading the service. Back soon.")
            tryVerify(() => GlobalEventsTest.depth() === 2, 10000)
            tryVerify(() => pick("noticeTitle") !== null, 10000)
            compare(pick("noticeTitle").text, "Scheduled maintenance")
            verify(!pick("dialogCloseButton").visible)
            waitForRendering(view)

            keyClick(Qt.Key_Escape)
            compare(GlobalEventsTest.back(), 0)
            mouseClick(view, 5, 5)
            wait(100)
            compare(GlobalEventsTest.depth(), 2)
            verify(pick("noticeTitle") !== null)

            let saved = false
            let ok = false
            view.grabToImage(function(r) { ok = r.saveToFile(GlobalEventsTest.path("maintenance_route.png")); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }
    }
}
