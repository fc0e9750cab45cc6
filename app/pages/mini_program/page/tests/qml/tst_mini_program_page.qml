import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.MiniProgram
import Korvella.MiniProgramPageTest

Item {
    id: root
    width: 390
    height: 760

    Component {
        id: modelComponent
        MiniProgramPageModel {}
    }
    Component {
        id: pageComponent
        MiniProgramWebviewPage { anchors.fill: parent }
    }

    // The route's sheet, as the page finds it: a surface moved down by its first transform.
    Component {
        id: sheetComponent
        Item {
            id: surface
            objectName: "sheetSurface"
            property alias page: inner
            property alias shift: translate.y
            width: root.width
            height: Math.round(root.height * 0.6)
            y: root.height - height
            transform: Translate { id: translate; y: 0 }
            property string webUrl
            Rectangle { anchors { fill: parent; bottomMargin: -24 } radius: 24; color: Theme.tokens.colors.background02 }
            MiniProgramWebviewPage {
                id: inner
                anchors { fill: parent; topMargin: 24 }
                webUrl: surface.webUrl
            }
        }
    }

    KorvellaTestCase {
        name: "MiniProgramWebviewPage"
        when: windowShown

        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(result) {
                ok = result.saveToFile(MiniProgramPageTest.path(name))
                saved = true
            })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function open(url, title) {
            const page = createTemporaryObject(pageComponent, root, { webUrl: url, pageTitle: title || "" })
            verify(page)
            return page
        }
        // The page's value of a global, once it is set.
        function read(page, expression) {
            let value = undefined
            let done = false
            page.browser.runJavaScript("JSON.stringify(" + expression + ")", function(r) { value = r; done = true })
            tryVerify(() => done, 10000)
            return value === undefined || value === null ? undefined : JSON.parse(value)
        }
        function waitFor(page, expression) {
            tryVerify(function() { return read(page, expression) !== undefined }, 20000, expression)
            return read(page, expression)
        }

        function test_forecastTalksToTheBridge() {
            const page = open(MiniProgramPageTest.base() + "/mini-programs/forecast", "Forecast")
            tryVerify(() => page.model.ready, 30000, "the forecast loaded")
            // The runtime came up, the standard API answered and the header took the page's colour.
            const init = waitFor(page, "window.__init")
            verify(init.isFullscreen === true, JSON.stringify(init))
            verify(waitFor(page, "window.__ready") === true)
            tryVerify(() => page.model.hasHeaderColor, 10000)
            compare(page.model.headerColor.toString(), "#0f6cbd")
            compare(findChild(page, "miniProgramTitle").text, "Forecast")
            verify(!findChild(page, "miniProgramDragIndicator").visible)
            wait(300)
            save(page, "mini_program_page_fullscreen.png")
        }

        function test_aPageOfAnotherOriginGetsNoAnswer() {
            // Opened for one origin, showing another: the runtime asks, the host stays silent.
            const page = open(MiniProgramPageTest.base() + "/mini-programs/probe", "")
            tryVerify(() => page.model.ready, 30000)
            page.browser.runJavaScript("window.__call('a', 'getSystemInfo', {})")
            const own = waitFor(page, "window.__replies.a")
            verify(own.ok, JSON.stringify(own))
            page.browser.url = MiniProgramPageTest.otherOrigin() + "/mini-programs/probe"
            tryVerify(() => page.browser.url.toString().indexOf("localhost") >= 0 && !page.browser.loading, 30000)
            waitFor(page, "window.__replies")
            page.browser.runJavaScript("window.__call('b', 'getSystemInfo', {})")
            wait(1500)
            compare(read(page, "window.__replies.b"), undefined)
        }

        function test_backWithAPageHandlerOnlyTellsThePage() {
            const page = open(MiniProgramPageTest.base() + "/mini-programs/probe?back=1", "")
            tryVerify(() => page.model.ready, 30000)
            let closed = false
            page.closed.connect(function() { closed = true })
            page.back()
            tryVerify(function() {
                const heard = read(page, "window.__heard") || []
                return heard.some(e => e.name === "back_button_clicked")
            }, 10000)
            verify(!closed)
        }

        function test_backWithoutHandlerOrHistoryCloses() {
            const page = open(MiniProgramPageTest.base() + "/mini-programs/probe", "")
            tryVerify(() => page.model.ready, 30000)
            let closed = false
            page.closed.connect(function() { closed = true })
            page.back()
            tryVerify(() => closed, 10000)
        }

        function test_aCompactSheetFollowsWhatIsVisible() {
            const sheet = createTemporaryObject(sheetComponent, root,
                                                { webUrl: MiniProgramPageTest.base() + "/mini-programs/probe?mode=compact" })
            const page = sheet.page
            compare(page.model.mode, "compact")
            compare(page.model.frameHeight, sheet.height)
            tryVerify(() => page.model.ready, 30000)
            verify(findChild(page, "miniProgramDragIndicator").visible)
            wait(300)
            save(sheet, "mini_program_page_compact.png")
            // Dragged down until 30 units show: the frame keeps the header's 44, nothing is left for the page.
            sheet.shift = sheet.height - 30
            compare(page.model.frameHeight, 44)
            compare(page.model.viewportHeight, 0)
            tryVerify(function() {
                const heard = read(page, "window.__heard") || []
                return heard.some(e => e.name === "viewport_changed" && e.payload.height === 0)
            }, 10000, "the page heard the viewport shrink")
        }

        function test_fullscreenIgnoresASurroundingSheet() {
            const sheet = createTemporaryObject(sheetComponent, root,
                                                { webUrl: MiniProgramPageTest.base() + "/mini-programs/probe" })
            const page = sheet.page
            compare(page.model.mode, "fullscreen")
            sheet.shift = sheet.height - 30
            compare(page.model.viewportHeight, undefined)
            verify(page.model.frameHeight > 44)
        }

        function test_routeParametersNameTheBotAndTheTitle() {
            const model = createTemporaryObject(modelComponent, root)
            model.setRouteParameters("url: https://mp.example/app?mode=compact\nbot-id: 7001\nchannel-id: 9\n"
                                     + "title:   Weather  ")
            compare(model.url, "https://mp.example/app?mode=compact")
            compare(model.botId, "7001")
            compare(model.title, "Weather")
            compare(model.mode, "compact")
        }

        function test_nonWebAddressShowsTheFailedState() {
            const page = open("file:///etc/passwd", "")
            verify(page.failed)
            verify(findChild(page, "miniProgramFailed").visible)
            compare(page.browser, null)
        }
    }
}
