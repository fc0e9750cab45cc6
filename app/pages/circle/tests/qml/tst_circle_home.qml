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

    // The phone browser's home on a stand-in of the swipeable page around it, which holds what the page sets.
    Component {
        id: phoneComponent
        Item {
            objectName: "swipeablePage"
            width: 390
            height: 760
            property bool backSwipeEnabled: true
            property rect excludedRect: Qt.rect(0, 0, 0, 0)
            readonly property CircleHomePage home: phoneHome
            CircleHomePage { id: phoneHome; anchors.fill: parent; channelId: "c1"; mobileBrowser: true }
        }
    }

    // A card in a list and the post page that grows out of it.
    Component {
        id: containerComponent
        Item {
            width: 390
            height: 700
            readonly property Item card: card
            property Item box: null
            Rectangle {
                id: card; x: 40; y: 120; width: 150; height: 200; color: "orange"
                property int taps: 0
                TapHandler { onTapped: card.taps++ }
            }
            Component { id: boxComponent; CircleContainerPage { width: 390; height: 700 } }
            function open() {
                CircleOpenedCard.card = card
                box = boxComponent.createObject(this)
                return box
            }
        }
    }

    // The same in a stand-in slot of one of the real router's pages, as the router names it.
    Component {
        id: routeContainerComponent
        Item {
            objectName: "page_" + pageKey
            property string pageKey
            width: 390
            height: 700
            readonly property Item card: card
            property Item box: null
            Rectangle { id: card; x: 40; y: 120; width: 150; height: 200; color: "orange" }
            Component { id: routeBoxComponent; CircleContainerPage { width: 390; height: 700 } }
            function open() {
                CircleOpenedCard.card = card
                box = routeBoxComponent.createObject(this)
                return box
            }
        }
    }

    Component {
        id: sheetComponent
        Item {
            width: 390
            height: 300
            readonly property Item sheet: sheet
            CircleHomeState { id: sheetState; circleId: "c1" }
            CircleManagementSheet { id: sheet; home: sheetState }
        }
    }

    Component {
        id: poolFeedComponent
        CircleFeedPage { width: root.width; height: root.height; circleId: "c5"; listType: "recommend" }
    }

    Component {
        id: topicFeedComponent
        CircleFeedPage { width: root.width; height: root.height; circleId: "c1"; listType: "recommend" }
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

        // The cards that show a post; the feed keeps the rest of its cards hidden for the posts scrolled in next.
        function cards(item) { return findAll(item, "circleItem").filter(c => c.visible) }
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
            verify(findAll(page, "circleItem").length < feed.model.postCount, "only the cards near the viewport are built")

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

        // The feed moves its cards to the posts scrolled in. Down a feed of three pages and back, and with a post
        // removed, it makes no card again, and its cards show what a feed made afresh at that place shows.
        function test_cardsMoveToThePostsScrolledIn() {
            const ids = []
            for (let i = 0; i < 50; ++i) {
                const id = CircleTest.seedPost(0, 0, i % 4)
                CircleTest.setPostField(id, "channel_id", "c5")
                CircleTest.setPostField(id, "title", (i % 3 ? "Short " : "A title long enough to wrap onto a second line ") + i)
                ids.push(id)
            }
            const shown = item => cards(item).map(c => [c.postIndex, c.title, c.x, c.y, c.width, c.height].join("|")).sort()
            const page = createTemporaryObject(poolFeedComponent, root)
            const grid = findChild(page, "circleFeedGrid")
            tryVerify(() => cards(page).length > 0, 10000)
            const stops = []
            for (let y = 0; ; y += 300) {
                grid.contentY = Math.min(y, grid.contentHeight - grid.height)
                stops.push(grid.contentY)
                tryVerify(() => page.model.pageStatus !== "loading", 10000)
                if (page.model.pageStatus === "noMore" && grid.contentY >= grid.contentHeight - grid.height) break
            }
            compare(page.model.postCount, 50)
            const made = findAll(page, "circleItem")
            for (const y of stops.reverse()) grid.contentY = y
            grid.contentY = 900
            compare(findAll(page, "circleItem").length, made.length, "the way back makes no card")

            CircleTest.deletePost(ids[0])
            tryCompare(page.model, "postCount", 49, 10000)
            const after = findAll(page, "circleItem")
            verify(made.every(c => after.indexOf(c) >= 0), "the cards outlive the change")

            const fresh = createTemporaryObject(poolFeedComponent, root)
            tryCompare(fresh.model, "postCount", 49, 10000)
            findChild(fresh, "circleFeedGrid").contentY = 900
            // The cards beyond the viewport take their posts one per turn.
            tryVerify(() => JSON.stringify(shown(page)) === JSON.stringify(shown(fresh)), 10000,
                      JSON.stringify(shown(page)) + " / " + JSON.stringify(shown(fresh)))
            verify(shown(page).length > 8, shown(page))
            // Each card's texts end at its foot: the face lays the title out on the lines the feed measured.
            for (const c of cards(page)) {
                const face = findChild(c, "circleItemText")
                compare(face.y + face.height, c.height, c.title)
            }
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

        // A refused first page: the visitor codes show the visitor text, any other the reload view, whose reload
        // asks again.
        function test_aRefusedFirstPage_data() {
            return [{ tag: "2420", code: 2420, view: "visitor" }, { tag: "2023", code: 2023, view: "visitor" },
                    { tag: "1001", code: 1001, view: "failed" }]
        }
        function test_aRefusedFirstPage(data) {
            CircleTest.failFeed(data.code)
            const page = createTemporaryObject(topicFeedComponent, root, { topicId: "refused-" + data.code })
            tryCompare(page.model, "view", data.view, 10000)
            if (data.view === "visitor") {
                compare(findChild(page, "circleFeedVisitor").title,
                        "Visitors cannot browse in non-public status. Please join the community first")
                return
            }
            const reload = findChild(page, "circleFeedFailed")
            verify(reload !== null)
            const asked = CircleTest.requests("/v1/circle/posts/c1", "GET").length
            CircleTest.reset()
            reload.reload()
            tryVerify(() => page.model.view !== "failed" && page.model.view !== "loading", 10000)
            verify(CircleTest.requests("/v1/circle/posts/c1", "GET").length > 0, "asked again")
            verify(asked > 0)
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

        // In a phone's browser: tiles in two columns under the strip; a tab, a sideways swipe and the strip's back cell
        // move between feeds; the page's back swipe is on for the first tab only and never from the strip.
        function test_phoneBrowserHomeMovesBetweenTabs() {
            CircleTest.setEveryone([Permission.PostCircle, Permission.ManageChannelsCircle])
            tryVerify(() => CircleTest.holds(Permission.ManageChannelsCircle), 10000)
            for (let i = 0; i < 6; ++i) CircleTest.seedPost(0, 0, i)
            CircleTest.seedTopics("c1", ["Walks", "Food", "Rain", "Night trains"])
            const route = createTemporaryObject(phoneComponent, root)
            const page = route.home
            tryVerify(() => page.state.tabs.length === 6, 10000, "the topic tabs")
            compare(page.state.tabs.map(t => t.title), ["Newest", "Recommend", "#Walks#", "#Food#", "#Rain#", "#Night trains#"])
            verify(!findChild(page, "circleHomeHeader").visible && findChild(page, "circleHomeMobileBar").visible)
            verify(!findChild(page, "circleTabList").visible)
            verify(findChild(page, "circleHomeManageChevron").visible)
            verify(findChild(page, "circleHomeMobilePublish").visible)
            tryVerify(() => cards(page).length > 0, 10000)
            const feed = shownFeed(page)
            compare(feed.model.columns, 2)
            const card = cards(page)[0]
            verify(findChild(card, "circleItemTile")?.visible, "a tile")
            compare(findChild(card, "circleItemText").x, 8)

            const strip = findChild(page, "circleHomeTabStrip")
            const top = strip.mapToItem(null, 0, 0).y
            tryVerify(() => route.excludedRect.height === strip.height && route.excludedRect.y === top, 10000)
            compare(route.excludedRect.width, root.Window.width)
            verify(route.backSwipeEnabled)

            const pages = findChild(page, "circleHomePages")
            mouseClick(findChild(strip, "circleHomeTab_2"))
            compare(page.state.currentIndex, 2)
            tryCompare(pages, "contentX", 2 * pages.width, 10000)
            verify(!route.backSwipeEnabled, "another tab keeps drags for the feeds")
            // A swipe to the left shows the next topic; its feed is made on arrival.
            mouseDrag(pages, 300, 300, -220, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryCompare(page.state, "currentIndex", 3, 10000)
            tryCompare(pages, "contentX", 3 * pages.width, 10000)
            tryVerify(() => shownFeed(page) !== null && shownFeed(page).model.topicId === "c1-t1", 10000)

            // The strip scrolled past 40 px shows its back cell: first to "Newest", then to the strip's start.
            const labels = strip.labels
            tryVerify(() => labels.contentWidth > labels.width, 10000)
            labels.contentX = 60
            tryVerify(() => findChild(strip, "circleHomeTabBack").visible, 10000)
            mouseClick(findChild(strip, "circleHomeTabBack"))
            compare(page.state.currentIndex, 0)
            tryCompare(pages, "contentX", 0, 10000)
            verify(route.backSwipeEnabled)
            labels.contentX = 60
            tryVerify(() => findChild(strip, "circleHomeTabBack").visible, 10000)
            mouseClick(findChild(strip, "circleHomeTabBack"))
            tryVerify(() => !findChild(strip, "circleHomeTabBack").visible, 10000)
            compare(page.state.currentIndex, 0)

            // The title opens the management sheet.
            mouseClick(findChild(page, "circleHomeMobileTitle"))
            tryVerify(() => CircleTest.location().indexOf("sheet") >= 0, 10000, "the management sheet")

            route.destroy()
            for (const dark of [false, true]) {
                root.Theme.mode = dark ? Theme.Dark : Theme.Light
                const shown = createTemporaryObject(phoneComponent, root)
                tryVerify(() => cards(shown.home).length > 0 && shown.home.state.tabs.length === 6, 10000)
                waitForRendering(shown)
                let saved = false
                verify(shown.grabToImage(r => { saved = r.saveToFile(CircleTest.path(dark ? "circle_home_phone_dark.png"
                                                                                           : "circle_home_phone_light.png")) }))
                tryVerify(() => saved, 10000)
            }
            root.Theme.mode = Theme.Light
            CircleTest.setEveryone([])
        }

        // The route's topic is selected once the topics arrive; a successful publication in this circle moves to
        // "Newest", a failed one or another circle's leaves the tab alone.
        function test_routeTopicAndPublicationsMoveTheTab() {
            CircleTest.seedTopics("c1", ["A", "B", "C"])
            const page = createTemporaryObject(homeComponent, root, { topicId: "c1-t1" })
            tryVerify(() => page.state.tabs.length === 5, 10000)
            compare(page.state.tabs.map(t => t.title), ["Newest", "Recommend", "#A#", "#B#", "#C#"])
            tryCompare(page.state, "currentIndex", 3, 10000)
            for (const c of [{ key: "c1", success: false, index: 3 }, { key: "c7", success: true, index: 3 },
                             { key: "c1", success: true, index: 0 }]) {
                CircleTest.announcePublished(c.key, c.success)
                compare(page.state.currentIndex, c.index, c.key + " " + c.success)
            }
        }

        // The post grows from its card's rectangle to the page; a drag from the leading edge takes it back, one
        // from further in does not, and a short slow one lets it settle open again.
        function test_containerGrowsFromTheCardAndSwipesBack() {
            const list = createTemporaryObject(containerComponent, root)
            const box = list.open()
            const surface = findChild(box, "circleContainerSurface")
            compare(box.from, Qt.rect(40, 120, 150, 200))
            verify(CircleOpenedCard.card === null, "the card is taken once")
            tryCompare(box, "value", 1, 10000)
            compare(surface.width, 390)
            compare(surface.height, 700)
            verify(box.settled)
            verify(!findChild(box, "circleContainerScrim").visible)
            verify(box.page !== null && box.page.objectName === "circleDetailPage")
            // The open page keeps its taps from the card beneath it.
            mouseClick(box, 60, 300)
            wait(50)
            compare(list.card.taps, 0)

            mouseDrag(box, 100, 300, 200, 0, Qt.LeftButton, Qt.NoModifier, 20)
            wait(50)
            compare(box.value, 1, "not from the edge strip")
            // A slow drag of a quarter of the travel: back open.
            mousePress(box, 5, 300, Qt.LeftButton, Qt.NoModifier, 100)
            for (let x = 15; x <= 45; x += 10) mouseMove(box, x, 300, 100, Qt.LeftButton)
            mouseRelease(box, 45, 300, Qt.LeftButton, Qt.NoModifier, 100)
            tryCompare(box, "value", 1, 10000)
            verify(!box.closing)
            // Past half the travel: the page goes back into the card.
            mouseDrag(box, 5, 300, 160, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryVerify(() => box.closing, 10000)
            tryCompare(box, "value", 0, 10000)
            compare(surface.x, 40)
            compare(surface.width, 150)

            // The page's back button shrinks it into the card too.
            const again = list.open()
            tryVerify(() => again.settled, 10000)
            again.page.goBack()
            verify(again.closing)
            tryCompare(again, "value", 0, 10000)
        }

        // A video post's gallery grows out of its card as a post's detail does, and its back button takes it
        // back into the card.
        function test_theContainerHoldsWhatItsRouteOpens_data() {
            return [{ tag: "detail", kind: "detail", page: "circleDetailPage", back: "" },
                    { tag: "gallery", kind: "gallery", page: "circleVideoGalleryPage", back: "videoBack" }]
        }
        function test_theContainerHoldsWhatItsRouteOpens(data) {
            const before = CircleTest.pageKeys().length
            CircleTest.pushPost(data.kind, data.kind === "gallery" ? CircleTest.fillGallery(2, 0)[0] : CircleTest.seedPost(0, 0, 0))
            const keys = CircleTest.pageKeys()
            compare(keys.length, before + 1, "the route is pushed")
            const list = createTemporaryObject(routeContainerComponent, root, { pageKey: keys[keys.length - 1] })
            const box = list.open()
            compare(box.from, Qt.rect(40, 120, 150, 200))
            tryVerify(() => box.settled, 10000)
            compare(box.page.objectName, data.page)
            if (data.back === "") return
            const back = findChild(box.page, data.back)
            tryVerify(() => back.visible, 10000)
            mouseClick(back)
            tryVerify(() => box.closing, 10000)
            tryCompare(box, "value", 0, 10000)
            compare(findChild(box, "circleContainerSurface").width, 150)
        }

        // Right to left the leading edge is the right one: a drag from it, leftwards, takes the page back; the same
        // drag from the left edge does nothing.
        function test_rightToLeftTheRightEdgeSwipesBack() {
            CircleTest.useRightToLeft(true)
            try {
                const list = createTemporaryObject(containerComponent, root)
                const box = list.open()
                tryVerify(() => box.settled, 10000)
                mouseDrag(box, 5, 300, 160, 0, Qt.LeftButton, Qt.NoModifier, 20)
                wait(50)
                compare(box.value, 1, "the trailing edge")
                verify(!box.closing)
                mouseDrag(box, box.width - 5, 300, -160, 0, Qt.LeftButton, Qt.NoModifier, 20)
                tryVerify(() => box.closing, 10000)
                tryCompare(box, "value", 0, 10000)
            } finally {
                CircleTest.useRightToLeft(false)
            }
        }

        // The list may move while its post is open: the page shrinks into where the card stands now.
        function test_aCardScrolledWhileItsPostIsOpenTakesThePageBackWhereItIs() {
            const list = createTemporaryObject(containerComponent, root)
            const box = list.open()
            tryVerify(() => box.settled, 10000)
            list.card.y = 20
            box.page.goBack()
            tryCompare(box, "value", 0, 10000)
            const surface = findChild(box, "circleContainerSurface")
            compare(Qt.point(surface.x, surface.y), Qt.point(40, 20))
            compare(surface.height, 200)
        }

        // The management sheet's link names the circle's community and circle; its entries open their pages.
        function test_managementSheetEntries() {
            const box = createTemporaryObject(sheetComponent, root)
            const link = findChild(box.sheet, "circleManagementLinkText").text
            verify(link.endsWith("/channels/" + box.sheet.home.communityId + "/circle/c1"), link)
            verify(box.sheet.home.communityId !== "")
            mouseClick(findChild(box.sheet, "circleManagementPermissions"))
            tryVerify(() => CircleTest.location() === "/c1/permission", 10000, CircleTest.location())
            mouseClick(findChild(box.sheet, "circleManagementTopics"))
            tryVerify(() => CircleTest.location().startsWith("/recommended-topics-page?"), 10000)
            verify(CircleTest.location().indexOf("circle-id=c1") > 0)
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
