// The bottom panel host in a real offscreen window: notifications sent from deep inside its body open and close
// it, the components above it hear them too, and the panel goes only once its slide down has ended.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.WebPc.Components
import Korvella.WebPcTest

Rectangle {
    id: root
    width: 600
    height: 400
    Theme.mode: Theme.Light
    color: Theme.tokens.colors.background01

    // What the components above the host heard.
    property var heard: []
    BottomPanelToggleNotification.onToggled: (show, payload) => root.heard.push(show)
    // How far up the panel still stood when it was dropped.
    property real factorWhenDropped: -1
    Connections {
        target: host
        function onPanelItemChanged() { if (host.panelItem === null) root.factorWhenDropped = host.factor }
    }

    BottomPanelWidget {
        id: host
        anchors.fill: parent
        panel: Component {
            Rectangle {
                objectName: "testPanel"
                property var payload
                color: Theme.tokens.colors.schemesSurfaceContainerLowest
                Text { anchors.centerIn: parent; text: parent.payload ? parent.payload.text : ""; font.pixelSize: 18 }
            }
        }
        Item {
            anchors.fill: parent
            Text { x: 16; y: 16; text: "A chat pane's messages"; font.pixelSize: 16; color: Theme.tokens.colors.text01 }
            Item { id: sender; anchors.bottom: parent.bottom }
        }
    }

    KorvellaTestCase {
        name: "BottomPanelWidget"
        when: windowShown

        function closed() {
            tryVerify(() => host.panelItem === null && !host.present, 10000)
        }
        function cleanup() {
            sender.BottomPanelToggleNotification.hide()
            closed()
            root.heard = []
        }

        function test_aHideWithNothingOpenChangesNothing() {
            sender.BottomPanelToggleNotification.hide()
            verify(host.panelItem === null)
            compare(host.factor, 0)
            verify(!host.present)
            compare(root.heard, [false])
        }

        function test_twoShowsShowTheSecondPayload() {
            sender.BottomPanelToggleNotification.show({ text: "first" })
            sender.BottomPanelToggleNotification.show({ text: "second" })
            tryCompare(host, "factor", 1, 10000)
            compare(host.panelItem.payload.text, "second")
            compare(root.heard, [true, true])
            let saved = false
            root.grabToImage(function(result) {
                saved = result.saveToFile(WebPcTest.path("bottom_panel_open.png"))
            })
            tryVerify(() => saved, 10000)
        }

        function test_aBarrierTapDropsThePanelAfterTheSlide() {
            sender.BottomPanelToggleNotification.show({ text: "draft" })
            tryCompare(host, "factor", 1, 10000)
            root.factorWhenDropped = -1
            // Above the panel, which leaves 50 of the barrier free at the top.
            mouseClick(host, host.width / 2, 20)
            closed()
            compare(root.factorWhenDropped, 0)
            // The host tells the components above it: the show from inside, then its own hide.
            compare(root.heard, [true, false])
        }

        function test_aPressOnThePanelKeepsItOpen() {
            sender.BottomPanelToggleNotification.show({ text: "typing" })
            tryCompare(host, "factor", 1, 10000)
            mouseClick(host, host.width / 2, host.height - 40)
            compare(host.factor, 1)
            verify(host.panelItem !== null)
        }
    }
}
