import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.GlobalEvents
import Korvella.GlobalEventsTest

Rectangle {
    id: root
    width: 520
    height: 640
    color: Theme.tokens.colors.background01

    GeneralDialog {
        id: dialog
        anchors.centerIn: parent
        showDialogClose: false
        child: Component {
            MaintenanceNotice {
                width: 372
                title: "Scheduled maintenance"
                content: Array(40).fill("The service is being upgraded and will be back shortly.").join(" ")
            }
        }
    }
    MaintenanceNotice { id: shortNotice; visible: false; title: "T"; content: "One line." }

    KorvellaTestCase {
        name: "MaintenanceNotice"
        when: windowShown

        function test_no_close_and_a_bounded_scrolling_body() {
            verify(!findChild(dialog, "dialogCloseButton").visible)
            const area = findChild(dialog, "noticeArea")
            compare(area.height, 400)
            verify(area.contentHeight > 400)
            compare(findChild(dialog, "noticeTitle").horizontalAlignment, Text.AlignHCenter)
            compare(findChild(dialog, "noticeBody").color, Theme.tokens.colors.text03)
            compare(findChild(shortNotice, "noticeArea").height, 240)
        }

        function test_screenshot() {
            waitForRendering(root)
            let saved = false
            let ok = false
            root.grabToImage(function(r) { ok = r.saveToFile(GlobalEventsTest.path("maintenance_notice.png")); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }
    }
}
