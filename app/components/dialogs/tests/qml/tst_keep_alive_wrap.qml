import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.DialogsTest

Rectangle {
    id: root
    width: 360
    height: 300
    color: Theme.tokens.colors.background01
    property int wrappersGone: 0

    ListView {
        id: list
        anchors.fill: parent
        cacheBuffer: 0
        currentIndex: -1  // the list holds its current item even out of view
        model: 40
        delegate: KeepAliveWrap {
            required property int index
            width: ListView.view.width
            height: 100
            scope: list
            key: "page" + index
            properties: ({ label: "Page " + index })
            Component.onDestruction: root.wrappersGone++
            sourceComponent: Component {
                Rectangle {
                    property string label
                    property int taps: 0
                    color: taps > 0 ? Theme.tokens.colors.primary03 : Theme.tokens.colors.fill04
                    border.color: Theme.tokens.colors.fill02
                    Text { anchors.centerIn: parent; text: parent.label + " · " + parent.taps + " taps" }
                }
            }
        }
    }

    KorvellaTestCase {
        name: "KeepAliveWrap"
        when: windowShown

        // A page that scrolls out of the list and back keeps its state: the same child, not a new one.
        function test_a_page_keeps_its_state_when_its_wrapper_is_dropped() {
            tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(0).item !== null, 10000)
            const first = list.itemAtIndex(0).item
            compare(first.label, "Page 0")
            first.taps = 3
            list.positionViewAtEnd()
            // Its wrapper goes (later than the list forgets it); the page leaves the scene but lives on.
            tryVerify(() => list.itemAtIndex(0) === null && root.wrappersGone > 0 && !first.visible, 10000)
            compare(first.parent, null)
            compare(first.taps, 3)
            list.positionViewAtBeginning()
            tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(0).item !== null, 10000)
            const back = list.itemAtIndex(0).item
            verify(back === first, "the same page came back")
            compare(back.taps, 3)
            verify(back.visible)
            compare(back.width, list.width)
            compare(back.height, 100)
            verify(list.itemAtIndex(1).item !== first)
        }

        function test_screenshot() {
            waitForRendering(root)
            let saved = false
            let ok = false
            root.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path("keep_alive_wrap.png")); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }
    }
}
