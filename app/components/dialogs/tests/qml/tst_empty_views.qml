import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.DialogsTest

Rectangle {
    id: root
    width: 840
    height: 980
    color: Theme.tokens.colors.background01

    Column {
        width: parent.width
        BadConnectionWidget { id: noReload; width: parent.width; height: 250; size: "small" }
        BadConnectionWidget { id: withReload; width: parent.width; height: 300; size: "small"; reload: function() {} }
        EventBanner { id: defaultBanner; width: parent.width }
    }
    Column {
        x: 420
        width: 420
        NoSearchResultsWidget { id: noResults; width: parent.width; height: 160; size: "small" }
        NoSearchResultsWidget { id: ownText; width: parent.width; height: 160; size: "small"; message: "No member named x" }
        EmptyWidget {
            id: emptyWidget; width: parent.width; height: 260; size: "small"
            title: "Nothing here"; text: "Start by adding one"; buttonLabel: "Add"; buttonAction: function() {}
        }
        CommunityContentDisabledWidget { id: disabled; width: parent.width; height: 360; reason: "Only <b>members</b> may view" }
    }
    LoadingWidget { id: loading; x: 0; y: 790; width: 420; height: 190 }
    EventBanner { id: fileBanner; visible: false; width: 160; address: "https://x.org/b.png"; localFile: "/tmp/pick.png" }
    EventBanner { id: addressBanner; visible: false; width: 160; address: "https://x.org/b.png" }

    KorvellaTestCase {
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

        function test_search_text_falls_back_to_the_standard_sentence() {
            compare(findChild(noResults, "emptyText").text, "No content was found in the search")
            compare(findChild(ownText, "emptyText").text, "No member named x")
            verify(!findChild(noResults, "emptyTitle").visible)
            verify(!findChild(noResults, "emptyButton").visible)
        }

        function test_empty_widget_shows_the_callers_texts_and_button() {
            compare(findChild(emptyWidget, "emptyTitle").text, "Nothing here")
            compare(findChild(emptyWidget, "emptyText").text, "Start by adding one")
            verify(findChild(emptyWidget, "emptyButton").visible)
        }

        function test_loading_fills_with_a_centred_spinner() {
            compare(loading.color, Theme.tokens.colors.background01)
            const spinner = findChild(loading, "loadingSpinner")
            compare(spinner.size, 25)
            compare(spinner.strokeWidth, 2)
            compare(spinner.color, Theme.tokens.colors.icon04)
            const c = spinner.mapToItem(loading, spinner.width / 2, spinner.height / 2)
            fuzzyCompare(c.x, loading.width / 2, 1)
            fuzzyCompare(c.y, loading.height / 2, 1)
        }

        function test_content_disabled_shows_the_reason_literally_and_leaves_the_page() {
            compare(findChild(disabled, "contentDisabledTitle").text, "Unable To View")
            const reason = findChild(disabled, "contentDisabledReason")
            compare(reason.text, "Only <b>members</b> may view")
            compare(reason.textFormat, Text.PlainText)
            DialogsTest.reset()
            tryVerify(() => DialogsTest.depth() === 1, 10000)
            const result = DialogHost.showDialogRoute({ title: { title: "Over" } })
            tryVerify(() => DialogsTest.depth() === 2, 10000)
            const button = findChild(disabled, "contentDisabledButton")
            compare(findChild(button, "buttonLabel").label, "I Got It")
            mouseClick(button)
            tryVerify(() => DialogsTest.depth() === 1, 10000)
            tryCompare(result, "done", true, 10000)
            verify(!result.hasValue)
        }

        function test_screenshot() {
            waitForRendering(root)
            let saved = false
            let ok = false
            root.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path("empty_views.png")); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }
    }
}
