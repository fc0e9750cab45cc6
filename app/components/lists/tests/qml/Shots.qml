// Saves a picture of an item into the screenshot folder.
import QtQuick
import QtTest
import Korvella.ListsTest

QtObject {
    required property TestCase test
    function save(item, name) {
        let saved = false
        let ok = false
        item.grabToImage(function(result) {
            ok = result.saveToFile(ListsTest.path(name))
            saved = true
        })
        test.tryVerify(() => saved, 10000)
        test.verify(ok, "saved " + name)
    }
}
