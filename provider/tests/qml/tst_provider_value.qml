import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Provider 1.0
import Korvella.ProviderTest 1.0

KorvellaTestCase {
    name: "ProviderValue"
    when: windowShown

    Component {
        id: watcherItem
        Item {
            property alias counter: watch.value
            ProviderValue { id: watch; provider: "qmlCounterProvider" }
        }
    }

    function test_watchesAndSeesTheChange() {
        var item = createTemporaryObject(watcherItem, this)
        verify(item)
        compare(item.counter, 1)
        ProviderTestControl.increment()
        compare(item.counter, 2)
        item.destroy()
        // Once the item is gone nothing watches the provider; it goes at the end of the turn.
        tryVerify(function() { return !ProviderTestControl.counterExists() }, 10000)
    }
}
