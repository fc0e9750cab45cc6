import QtQuick
import QtTest

TestCase {
    name: "QmlWiring"
    Item { id: box; width: 10 }
    function test_itemProperty() { compare(box.width, 10) }
}
