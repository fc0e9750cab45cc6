import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.WebPage
import Korvella.WebPageTest

Item {
    id: root
    width: 390
    height: 760

    Component {
        id: pageComponent
        WebPage { anchors.fill: parent }
    }

    KorvellaTestCase {
        name: "WebPage"
        when: windowShown

        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(result) {
                ok = result.saveToFile(WebPageTest.path(name))
                saved = true
            })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function open(url, title) {
            const page = createTemporaryObject(pageComponent, root, { webUrl: url, pageTitle: title })
            verify(page)
            return page
        }
        function openRadar() {
            const page = open(WebPageTest.base() + "/web-pages/radar", undefined)
            tryVerify(() => page.browser !== null && !page.browser.loading && page.browser.title === "Rain radar",
                      30000, "the radar loaded")
            return page
        }
        function press(page, name) {
            const item = findChild(page, name)
            verify(item && item.visible, name)
            mouseClick(item)
        }

        function test_openedWithoutTitleLoadsTheAddress() {
            const page = openRadar()
            compare(findChild(page, "appBarTitle").text, "")
            compare(page.model.leadingButton, "close")
            verify(!page.failed)
            mouseMove(page, page.width / 2, page.height - 10)  // no hover on the header's buttons
            wait(300)
            save(page, "web_page_light.png")
            page.Theme.mode = Theme.Dark
            wait(200)
            save(page, "web_page_dark.png")
        }

        function test_followingALinkGivesBackAndCopiesTheFirstAddress() {
            const first = WebPageTest.base() + "/web-pages/radar"
            const page = openRadar()
            // A pressed link, as a user's: the engine keeps no history of links followed by a script alone.
            let box = null
            page.browser.runJavaScript("(function(){const r=document.getElementById('map').getBoundingClientRect();"
                                       + "return [r.x + r.width / 2, r.y + r.height / 2]})()", function(r) { box = r })
            tryVerify(function() { return box !== null }, 10000)
            mouseClick(page.browser, box[0], box[1])
            tryVerify(() => page.browser.title === "Radar map" && !page.browser.loading, 20000)
            tryCompare(page.model, "leadingButton", "back", 10000)
            WebPageTest.setClipboard("")
            press(page, "appBarIcon")
            verify(page.sheetOpen)
            save(page, "web_page_sheet.png")
            press(page, "webPageCopyLink")
            verify(!page.sheetOpen)
            compare(WebPageTest.clipboard(), first)
            // Back goes through the browser's history, not out of the page.
            press(page, "webPageLeading")
            tryVerify(() => page.browser.title === "Rain radar", 20000)
            tryCompare(page.model, "leadingButton", "close", 10000)
        }

        function test_reloadClosesTheSheetAndLoadsAgain() {
            const page = openRadar()
            const before = WebPageTest.requests("/web-pages/radar")
            press(page, "appBarIcon")
            press(page, "webPageReload")
            verify(!page.sheetOpen)
            tryVerify(() => WebPageTest.requests("/web-pages/radar") > before, 20000)
        }

        function test_otherAddressesShowTheFailedStateAndLoadNothing() {
            for (const url of ["file:///etc/passwd", "javascript:alert(1)", "mp://forecast"]) {
                const page = open(url, "T")
                verify(page.failed, url)
                compare(page.browser, null, url)
                verify(findChild(page, "webPageFailed").visible, url)
                compare(findChild(page, "appBarTitle").text, "T")
            }
        }
    }
}
