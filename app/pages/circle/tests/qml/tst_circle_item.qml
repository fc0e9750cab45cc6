import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Circle

Item {
    id: root
    width: 320
    height: 420

    // A router slot as the router names it, with a card on it; `covered` is what the router sets when a page lies
    // above.
    Component {
        id: slotComponent
        Item {
            objectName: "page_test"
            property bool covered: false
            property alias card: card
            property int taps: 0
            width: root.width
            height: root.height
            CircleItem {
                id: card
                width: 200
                height: 300
                title: "Sunrise over the pier"
                likes: "3"
                onTapped: parent.taps += 1
            }
        }
    }

    KorvellaTestCase {
        name: "CircleItemTap"
        when: windowShown

        function test_onlyTheTopPagesCardOpens_data() {
            return [{ tag: "top page", covered: false, taps: 1 }, { tag: "covered page", covered: true, taps: 0 }]
        }
        function test_onlyTheTopPagesCardOpens(data) {
            const slot = createTemporaryObject(slotComponent, root, { covered: data.covered })
            verify(slot !== null)
            waitForRendering(slot)
            mouseClick(slot.card)
            wait(50)
            compare(slot.taps, data.taps)
        }
    }
}
