import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 320
    height: 420

    // A router slot as the router names it, holding one of the real router's pages, with a card on it.
    Component {
        id: slotComponent
        Item {
            objectName: "page_" + pageKey
            property string pageKey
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
            CircleTest.reset()
            CircleTest.push("/circle_search_page?circleId=c1")
            const keys = CircleTest.pageKeys()
            verify(keys.length >= 2, keys)
            const slot = createTemporaryObject(slotComponent, root,
                                               { pageKey: data.covered ? keys[keys.length - 2] : keys[keys.length - 1] })
            verify(slot !== null)
            waitForRendering(slot)
            mouseClick(slot.card)
            wait(50)
            compare(slot.taps, data.taps)
        }
    }
}
