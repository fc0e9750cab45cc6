// The home window's frame in a real offscreen window: the centre separator dragged with the mouse, the side
// panel opened, replaced and closed by Escape.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.WebPc.Components
import Korvella.WebPcTest

Item {
    id: host
    width: 1000
    height: 600

    LandscapeHomeScaffold {
        id: scaffold
        anchors.fill: parent
        leftView: Rectangle { anchors.fill: parent; color: "#88aa88" }
        centreView: Rectangle { anchors.fill: parent; color: "#aaaacc" }
        rightView: Rectangle { anchors.fill: parent; color: "#ccaaaa" }
    }

    // A view made per request: each one counts as a new view.
    property int viewsMade: 0
    Component {
        id: memberView
        Rectangle {
            objectName: "memberView"
            property string userId: ""
            property var closePane: null
            implicitWidth: 450
            color: "#ddddff"
            Component.onCompleted: host.viewsMade++
        }
    }

    Component { id: escapeField; TextInput { width: 100; height: 20 } }

    KorvellaTestCase {
        name: "LandscapeHomeScaffold"
        when: windowShown

        function find(name) { return findChild(scaffold, name) }
        function cleanup() {
            LandscapeRightPaneUtils.closePane(false)
            scaffold.centreWidth = LandscapeRightPaneUtils.initialCentreWidth
        }

        function test_1_theCentreSeparatorDragsWithinItsRange() {
            const rail = find("scaffoldRail"), centre = find("scaffoldCentre"), right = find("scaffoldRight")
            compare(rail.width, 72)
            compare(centre.width, 254)
            const rightAtFirst = right.width
            const drag = find("scaffoldCentreDrag")
            mousePress(drag, 3, 300)
            mouseMove(drag, 3 + 60, 300)
            compare(centre.width, 314)
            mouseMove(drag, 3 + 400, 300)
            compare(centre.width, 360)
            compare(right.width, rightAtFirst - (360 - 254))
            // Turning back moves the pane at once, not from where the pointer went past the end.
            mouseMove(drag, 3 + 390, 300)
            compare(centre.width, 350)
            mouseMove(drag, 3 - 600, 300)
            compare(centre.width, 192)
            mouseRelease(drag, 3 - 600, 300)
            compare(rail.width, 72)
            // The rail's separator is not a handle.
            mouseDrag(find("scaffoldRailSeparator"), 0, 300, 80, 0)
            compare(rail.width, 72)
            compare(centre.width, 192)
        }

        function test_2_escapeSlidesTheSidePanelOut() {
            const panel = scaffold.sidePanel, separator = find("scaffoldSidePanelSeparator")
            // Closed: Escape stays with what has the keyboard.
            let escapes = 0
            const field = createTemporaryObject(escapeField, host)
            field.forceActiveFocus()
            field.Keys.escapePressed.connect(() => escapes++)
            keyClick(Qt.Key_Escape)
            compare(escapes, 1)
            compare(panel.width, 0)
            LandscapeRightPaneUtils.openAdminMemberView(memberView, "c1", "a")
            tryCompare(panel, "width", 450, 10000)
            verify(separator.visible)
            compare(find("memberView").userId, "a")
            keyClick(Qt.Key_Escape)
            // The separator goes at once; the view stays until the slide-out has ended.
            verify(!separator.visible)
            verify(find("memberView") !== null)
            verify(panel.width > 0)
            tryVerify(() => find("memberView") === null, 10000)
            compare(panel.width, 0)
        }

        function test_3_anotherMemberReplacesTheView() {
            const panel = scaffold.sidePanel
            LandscapeRightPaneUtils.openAdminMemberView(memberView, "c1", "a")
            tryCompare(panel, "width", 450, 10000)
            const made = host.viewsMade
            LandscapeRightPaneUtils.openAdminMemberView(memberView, "c1", "b")
            compare(host.viewsMade, made + 1)
            compare(find("memberView").userId, "b")
            compare(panel.width, 450)
            // The view's own close callback closes the panel.
            find("memberView").closePane(false)
            compare(panel.width, 0)
            tryVerify(() => find("memberView") === null, 10000)
        }

        function test_4_aClosingPanelOpenedAgainKeepsItsView() {
            const panel = scaffold.sidePanel
            LandscapeRightPaneUtils.openAdminMemberView(memberView, "c1", "a")
            tryCompare(panel, "width", 450, 10000)
            LandscapeRightPaneUtils.closePane(true)
            LandscapeRightPaneUtils.openAdminMemberView(memberView, "c1", "a")
            wait(300)
            verify(find("memberView") !== null)
            compare(panel.width, 450)
        }

        function test_5_screenshot() {
            LandscapeRightPaneUtils.openAdminMemberView(memberView, "c1", "a")
            tryCompare(scaffold.sidePanel, "width", 450, 10000)
            waitForRendering(scaffold)
            let saved = false
            scaffold.grabToImage(function(result) { result.saveToFile(WebPcTest.path("landscape_home_scaffold.png")); saved = true })
            tryVerify(() => saved, 10000)
        }
    }
}
