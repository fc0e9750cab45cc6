import QtQuick
import QtTest
import Korvella.Design
import Korvella.Components
import Korvella.DialogsTest

Rectangle {
    id: root
    width: 420
    height: 760
    color: Theme.tokens.colors.background01

    Column {
        width: parent.width
        BadConnectionWidget { id: noReload; width: parent.width; height: 250; size: "small" }
        BadConnectionWidget { id: withReload; width: parent.width; height: 300; size: "small"; reload: function() {} }
        EventBanner { id: defaultBanner; width: parent.width }
    }
    EventBanner { id: fileBanner; visible: false; width: 160; address: "https://x.org/b.png"; localFile: "/tmp/pick.png" }
    EventBanner { id: addressBanner; visible: false; width: 160; address: "https://x.org/b.png" }

    TestCase {
        name: "EmptyViews"
        when: windowShown

        function test_reload_button_only_with_an_action() {
            verify(!findChild(noReload, "emptyButton").visible)
            const button = findChild(withReload, "emptyButton")
            verify(button.visible)
            compare(findChild(button, "buttonLabel").label, "Reload")
            compare(findChild(noReload, "emptyText").text, "Network exception, please try again later")
        }

        function test_banner_sources() {
            verify(defaultBanner.source.url.endsWith(
                "images/banners/9c4f1b7e3a8d2c6f5e0a9b1c7d3e4f8a6b2c1d9e7f0a3b5c6d8e1f2a4b7c9d0.png"),
                defaultBanner.source.url)
            compare(fileBanner.source.file, "/tmp/pick.png")
            compare(fileBanner.source.url, "")
            compare(addressBanner.source.url, "https://x.org/b.png")
            compare(defaultBanner.height, defaultBanner.width * 9 / 16)
        }

        function test_screenshot() {
            waitForRendering(root)
            let saved = false
            let ok = false
            root.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path("empty_views.png")); saved = true })
            tryVerify(() => saved, 5000)
            verify(ok)
        }
    }
}
