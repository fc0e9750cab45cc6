import QtQuick
import QtTest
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

    TestCase {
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
            tryCompare(feed.model, "pageStatus", "noMore")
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
            tryCompare(feed.model, "postCount", before - 1)
            compare(CircleTest.requests("/v1/circle/posts/c1", "GET").length, 1)

            // A full first page asks for the next once the card three before its end is built.
            for (let i = 0; i < 6; ++i) CircleTest.seedPost(0, 0, 0)
            feed.model.reload()
            tryVerify(() => CircleTest.requests("/v1/circle/posts/c1", "GET").some(r => r.indexOf("page=2") >= 0), 10000)
            tryCompare(feed.model, "postCount", 25)  // the service still holds the deleted one
            verify(cards(page).length < feed.model.postCount, "only the cards near the viewport are built")

            // The "Recommend" tab is its own feed; "Newest" keeps its cards meanwhile.
            findChild(page, "circleTabList").selected(1)
            compare(page.state.currentIndex, 1)
            tryVerify(() => shownFeed(page) && shownFeed(page).model.listType === "recommend", 5000)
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
            tryVerify(() => CircleTest.location().indexOf("/circle") >= 0 && CircleTest.location() !== "/friend", 5000)
        }
    }
}
