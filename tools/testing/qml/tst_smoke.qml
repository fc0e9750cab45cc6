import QtQuick
import QtTest
import Korvella.Testing

KorvellaTestCase {
    name: "QmlWiring"
    Item { id: box; width: 10 }
    function test_itemProperty() { compare(box.width, 10) }
}
