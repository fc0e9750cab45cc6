// Saves a picture of an item into the screenshot folder.
import QtQuick
import QtTest
import Korvella.FormatTest

QtObject {
    required property TestCase test
    function save(item, name) {
        let saved = false
        let ok = false
        item.grabToImage(function(result) {
            ok = result.saveToFile(FormatTest.path(name))
            saved = true
        })
        test.tryVerify(() => saved, 5000)
        test.verify(ok, "saved " + name)
    }
}
