import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 1200
    height: 700

    Component {
        id: homeComponent
        CircleHomePage { width: root.width; height: root.height; channelId: "c1" }
    }

    Component {
        id: strangerComponent
        CircleHomePage { width: root.width; height: root.height; channelId: "c9" }
    }

    Component {
        id: oddIdComponent
        CircleFeedPage { width: root.width; height: root.height; circleId: "c/1 ?x=&"; listType: "publish" }
    }

    Component {
        id: loadingComponent
        CircleLoadingGrid { width: 900; height: 700 }
    }

    KorvellaTestCase {
        name: "CircleHome"
        when: windowShown

        function init() { CircleTest.reset() }

        function cards(item) { return findAll(item, "circleItem") }
        function shownFeed(page) {
            for (const loader of findAll(page, "circleFeedLoader"))
                if (loader.visible && loader.item) return loader.item
            return null
        }
        function findAll(item, name) {
            const out = []
            const walk = it => {
                const kids = it.children || []
                for (let i = 0; i < kids.length; ++i) {
                    if (kids[i].objectName === name) out.push(kids[i])
                    walk(kids[i])
                }
            }
            walk(item)
            return out
        }

        // One walk over a growing circle, since the seeded posts stay for the rest of the run.
        function test_feedPagesFollowsDeletionsAndOpensAPost() {
            const seeded = []
            for (let i = 0; i < 19; ++i) seeded.push(CircleTest.seedPost(0, 0, i))
            const page = createTemporaryObject(homeComponent, root)
            tryVerify(() => cards(page).length > 0, 10000)
            compare(page.state.tabs.map(t => t.title), ["Newest", "Recommend"])
            const feed = shownFeed(page)
            compare(feed.model.columns, 4, "1152 px of feed hold four 260 px columns")
            tryCompare(feed.model, "pageStatus", "noMore", 10000)
            compare(CircleTest.requests("/v1/circle/posts/c1", "GET").length, 1, "a short first page asks for no second")
            verify(findChild(page, "circleFeedFooter").visible)

            // Cards sit in the shortest column: no two overlap in one column.
            const shown = cards(page)
            for (const a of shown)
                for (const b of shown)
                    if (a !== b && a.x === b.x) verify(a.y + a.height <= b.y || b.y + b.height <= a.y)

            // A deleted post leaves the feed without a request.
            const before = feed.model.postCount
            CircleTest.deletePost(seeded[0])
            tryCompare(feed.model, "postCount", before - 1, 10000)
            compare(CircleTest.requests("/v1/circle/posts/c1", "GET").length, 1)

            // A full first page asks for the next once the card three before its end is built.
            for (let i = 0; i < 6; ++i) CircleTest.seedPost(0, 0, 0)
            feed.model.reload()
            tryVerify(() => CircleTest.requests("/v1/circle/posts/c1", "GET").some(r => r.indexOf("page=2") >= 0), 10000)
            tryCompare(feed.model, "postCount", 25, 10000)  // the service still holds the deleted one
            verify(cards(page).length < feed.model.postCount, "only the cards near the viewport are built")

            // The "Recommend" tab is its own feed; "Newest" keeps its cards meanwhile.
            findChild(page, "circleTabList").selected(1)
            compare(page.state.currentIndex, 1)
            tryVerify(() => shownFeed(page) && shownFeed(page).model.listType === "recommend", 10000)
            tryVerify(() => CircleTest.requests("/v1/circle/posts/c1", "GET").some(r => r.indexOf("order_by_hot=true") >= 0), 10000)
            page.state.currentIndex = 0
            compare(shownFeed(page), feed, "the first tab was kept alive")

            for (const dark of [false, true]) {
                if (dark) page.Theme.mode = Theme.Dark
                waitForRendering(page)
                let saved = false
                verify(page.grabToImage(r => { saved = r.saveToFile(CircleTest.path(dark ? "circle_home_dark.png"
                                                                                            : "circle_home_light.png")) }))
                tryVerify(() => saved, 10000)
            }

            mouseClick(cards(page)[0])
            tryVerify(() => CircleTest.location().indexOf("/circle") >= 0 && CircleTest.location() !== "/friend", 10000)
        }

        // A pull past the indicator reloads the first page and lets go once it answers; a failed pull shows the
        // error view.
        function test_pullToRefreshReloadsTheFeed() {
            CircleTest.seedPost(0, 0, 0)
            const page = createTemporaryObject(homeComponent, root)
            tryVerify(() => cards(page).length > 0, 10000)
            const feed = shownFeed(page)
            const grid = findChild(feed, "circleFeedGrid")
            // A "Newest" cached by an earlier test reloads as the home opens: let that answer first.
            tryVerify(() => CircleTest.requests("/v1/circle/posts/c1", "GET").length > 0, 10000)
            wait(500)
            const asked = () => CircleTest.requests("/v1/circle/posts/c1", "GET").length
            const before = asked()

            mouseDrag(grid, grid.width / 2, 20, 0, 30)
            tryCompare(grid, "contentY", 0, 10000)
            compare(asked(), before, "a short pull does not reload")

            mouseDrag(grid, grid.width / 2, 20, 0, 260)
            tryVerify(() => asked() > before, 10000, "the pull asks for the first page again")
            tryCompare(grid, "refreshMode", ListDecisions.Processed, 10000)
            compare(grid.refreshResult, ListDecisions.Success)
            compare(findChild(feed, "circleFeedRefresh").text, ListDecisions.headerText(ListDecisions.Processed, ListDecisions.Success))
            let saved = false
            verify(page.grabToImage(r => { saved = r.saveToFile(CircleTest.path("circle_feed_refreshed.png")) }))
            tryVerify(() => saved, 10000)
            verify(cards(page).length > 0, "the cards stay")
            tryCompare(grid, "refreshMode", ListDecisions.Inactive, 10000)
            tryCompare(grid, "topMargin", 0, 10000)
            verify(!findChild(feed, "circleFeedRefresh"), "the indicator goes with the pull")

            CircleTest.failFeed()
            mouseDrag(grid, grid.width / 2, 20, 0, 260)
            tryCompare(feed.model, "view", "failed", 10000)
            verify(feed.model.refreshFailed)
            verify(findChild(feed, "circleFeedFailed"), "the reload view")
        }

        // An id from a link reaches the request escaped: unescaped, its "?" would start the query and "x" be a
        // parameter of its own. (The service logs paths decoded.)
        function test_oddCircleIdIsOneEscapedPathSegment() {
            createTemporaryObject(oddIdComponent, root)
            tryVerify(() => CircleTest.requests("", "GET").some(r => r.indexOf("/v1/circle/posts/") >= 0), 10000)
            const asked = CircleTest.requests("", "GET").filter(r => r.indexOf("/v1/circle/posts/") >= 0)
            compare(asked.length, 1)
            compare(asked[0], "GET /v1/circle/posts/c/1 ?x=&?size=20&order_by_hot=false")
        }

        function test_settingsButtonFollowsTheRightToManage() {
            CircleTest.setEveryone([Permission.PostCircle])
            tryVerify(() => CircleTest.holds(Permission.PostCircle), 10000)
            let page = createTemporaryObject(homeComponent, root)
            verify(!findChild(page, "circleHomeSettings").visible, "posting alone does not show it")
            page.destroy()
            CircleTest.setEveryone([Permission.ManageChannelsCircle])
            tryVerify(() => CircleTest.holds(Permission.ManageChannelsCircle), 10000)
            page = createTemporaryObject(homeComponent, root)
            const button = findChild(page, "circleHomeSettings")
            verify(button.visible)
            mouseClick(button)
            tryVerify(() => CircleTest.location().startsWith("/dialog?is-transparent=true"), 10000, "the settings dialog")
            CircleTest.setEveryone([])
        }

        // A circle whose community the client does not know: a bare header over the join prompt.
        function test_unknownCommunityShowsOnlyTheJoinPrompt() {
            const page = createTemporaryObject(strangerComponent, root)
            const prompt = findChild(page, "joinCommunityFirst")
            verify(prompt && prompt.visible)
            compare(findChild(prompt, "joinCommunityFirstTitle").text, "Only community members can view")
            verify(!findChild(page, "circleHomeGate").visible)
            verify(!findChild(page, "circleTabList").visible)
            verify(!findChild(page, "circleHomePublish").visible && !findChild(page, "circleHomeSettings").visible)
            compare(CircleTest.requests("/v1/circle/posts/c9", "GET").length, 0, "no feed is asked for")
            const closes = []
            prompt.closeRequested.connect(() => closes.push(1))
            mouseClick(prompt, 4, 4)
            compare(closes.length, 0, "the backdrop does nothing")
            mouseClick(findChild(prompt, "joinCommunityFirstCard"))
            compare(closes.length, 1, "the card leaves the page")
            waitForRendering(page)
            let saved = false
            verify(page.grabToImage(r => { saved = r.saveToFile(CircleTest.path("circle_home_join_prompt.png")) }))
            tryVerify(() => saved, 10000)
        }

        // Twenty placeholders dealt over the columns, tall and short in turn, also when the count does not divide.
        function test_loadingGridHoldsTwentyCells() {
            for (const columns of [3, 4]) {
                const grid = createTemporaryObject(loadingComponent, root, { columns: columns })
                const cells = findAll(grid, "circleLoadingCell")
                compare(cells.length, 20, columns + " columns")
                const byCell = {}
                for (const c of cells) byCell[c.cell] = c
                for (let i = 0; i < 20; ++i) verify(byCell[i] !== undefined, "cell " + i)
                verify(byCell[0].height > byCell[1].height, "an even cell's picture is the taller")
                if (columns === 4) {
                    waitForRendering(grid)
                    let saved = false
                    verify(grid.grabToImage(r => { saved = r.saveToFile(CircleTest.path("circle_feed_loading.png")) }))
                    tryVerify(() => saved, 10000)
                }
            }
        }
    }
}
