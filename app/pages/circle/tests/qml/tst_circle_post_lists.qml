import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 390
    height: 720

    Component {
        id: myComponent
        CircleMyPage { width: root.width; height: root.height; mobile: true }
    }
    Component {
        id: sheetComponent
        CircleCommunitiesSheet { width: root.width }
    }
    Component {
        id: userComponent
        UserCircleListPage { width: 820; height: 652 }
    }
    Component {
        id: wideSearchComponent
        CircleSearchPage { width: 1200; height: root.height; mobile: false }
    }
    Component {
        id: searchComponent
        CircleSearchPage { width: root.width; height: root.height; mobile: true }
    }

    KorvellaTestCase {
        name: "CirclePostLists"
        when: windowShown

        function init() { CircleTest.reset(); CircleTest.authorize(); CircleTest.clearOwnLists() }

        function test_own_posts_count_and_filter() {
            CircleTest.seedOwnPosts("g1", "c1", 3, "Guild walk")
            CircleTest.seedOwnPosts("g2", "c2", 42, "Elsewhere")
            const page = createTemporaryObject(myComponent, root)
            tryCompare(page.list, "total", 45, 10000)
            const total = findChild(page, "circleMyTotal")
            verify(total.text.indexOf(">45</font>") > 0 && total.text.indexOf(Theme.tokens.colors.redPrimary.toString()) > 0,
                   "the number is red: " + total.text)
            tryCompare(page.list, "view", "ready", 10000)
            compare(findChild(page, "circleMyFilterName").text, "All communities")

            page.list.applyChoice(true, "g1")
            tryCompare(page.list, "total", 3, 10000)
            tryCompare(page.list, "postCount", 3, 10000)
            verify(findChild(page, "circleMyFilterName").text !== "All communities")
            // Dismissing the sheet keeps the filter; "All communities" is a choice of its own.
            page.list.applyChoice(false, "")
            compare(page.list.communityId, "g1")
            page.list.applyChoice(true, "")
            compare(page.list.communityId, "")
            tryCompare(page.list, "total", 45, 10000)

            const sheet = createTemporaryObject(sheetComponent, root, { current: "", communities: page.list.communities() })
            waitForRendering(page)
            let saved = false
            verify(page.grabToImage(r => { saved = r.saveToFile(CircleTest.path("circle_my_dynamics_light.png")) }))
            tryVerify(() => saved, 10000)
            saved = false
            verify(sheet.grabToImage(r => { saved = r.saveToFile(CircleTest.path("circle_my_filter_sheet_light.png")) }))
            tryVerify(() => saved, 10000)
            page.Theme.mode = Theme.Dark
            waitForRendering(page)
            saved = false
            verify(page.grabToImage(r => { saved = r.saveToFile(CircleTest.path("circle_my_dynamics_dark.png")) }))
            tryVerify(() => saved, 10000)
            page.Theme.mode = Theme.Light

            // In a phone's browser a tapped card hands itself over, for the post to grow out of it, and opens it.
            compare(CircleTest.location(), "/friend")
            mouseClick(findChild(page, "circleItem"))
            tryVerify(() => CircleTest.location() !== "/friend", 10000, "the post opens")
        }

        function test_a_failed_next_page_offers_reload() {
            CircleTest.seedOwnPosts("g1", "c1", 25, "Paged")
            const page = createTemporaryObject(myComponent, root)
            tryCompare(page.list, "postCount", 20, 10000)
            CircleTest.refuse("getMyPostList", "Server busy")
            page.list.loadMore()
            tryCompare(page.list, "pageStatus", "fail", 10000)
            compare(page.list.postCount, 20, "the loaded page stays")
        }

        // A pull past the indicator reloads the first page: the new post arrives and the cards stay meanwhile; a
        // refused pull of one user's list shows its reload view.
        function test_pull_to_refresh() {
            CircleTest.seedOwnPosts("g1", "c1", 3, "Pulled")
            const page = createTemporaryObject(myComponent, root)
            tryCompare(page.list, "postCount", 3, 10000)
            const grid = findChild(page, "circleMyGrid")
            tryVerify(() => grid.visible && grid.height > 0, 10000)
            CircleTest.seedOwnPosts("g1", "c1", 1, "Fresh")
            mouseDrag(grid, grid.width / 2, 20, 0, 260)
            tryCompare(grid, "refreshMode", ListDecisions.Processed, 10000)
            verify(!page.list.refreshFailed)
            compare(page.list.postCount, 4)
            compare(page.list.total, 4)
            tryCompare(grid, "refreshMode", ListDecisions.Inactive, 10000)
            tryCompare(grid, "topMargin", 0, 10000)

            const user = createTemporaryObject(userComponent, root)
            user.list.show("c1", "42")
            tryCompare(user.list, "postCount", 4, 10000)
            const userGrid = findChild(user, "userCircleListGrid")
            tryVerify(() => userGrid.visible && userGrid.height > 0, 10000)
            CircleTest.refuse("getUserPostList", "Server busy")
            mouseDrag(userGrid, 100, 20, 0, 260)
            tryCompare(user.list, "view", "failed", 10000)
            verify(user.list.refreshFailed)
            verify(findChild(user, "userCircleListFailed").visible)
        }

        function test_the_filter_sheet() {
            const none = createTemporaryObject(sheetComponent, root, { communities: [] })
            verify(findChild(none, "circleCommunitiesEmpty").visible)
            compare(findChild(none, "circleCommunitiesEmpty").text, "No mutual communities yet")
            const sheet = createTemporaryObject(sheetComponent, root, {
                current: "g1", communities: [{ communityId: "g1", name: "Korvella Guild", icon: "" }] })
            const spy = createTemporaryObject(spyComponent, root, { target: sheet, signalName: "chosen" })
            mouseClick(findChild(sheet, "circleCommunityAll"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "")
        }

        function test_one_user_posts() {
            const page = createTemporaryObject(userComponent, root)
            page.list.show("c1", "99")
            tryCompare(page.list, "view", "empty", 10000)
            verify(findChild(page, "userCircleListEmpty").visible)
            compare(findChild(page, "userCircleListEmpty").text, "No post at the moment")

            CircleTest.refuse("getUserPostList", "Server busy")
            const failed = createTemporaryObject(userComponent, root)
            failed.list.show("c1", "98")
            tryCompare(failed.list, "view", "failed", 10000)
            verify(findChild(failed, "userCircleListFailed").visible)
        }

        function test_search_runs_once_after_the_typing() {
            const post = CircleTest.seedPost(0, 0, 0)
            CircleTest.setPostField(post, "title", "Harbour lights " + post)
            CircleTest.holdFeed("c1")
            tryVerify(() => CircleTest.feedLoaded("c1"), 10000)
            const page = createTemporaryObject(searchComponent, root)
            page.results.circleId = "c1"
            verify(findChild(page, "circleSearchNothing").visible)
            for (const text of ["h", "ha", "har", "harbour lights " + post])
                page.results.type(text)
            tryCompare(page.results, "searches", 1, 10000)
            tryVerify(() => page.results.postCount === 1, 10000, "the post found by its title")
            wait(300)
            compare(page.results.searches, 1, "one search for the burst")
            verify(findChild(page, "circleSearchGrid").visible)
            page.results.type("no such words")
            tryCompare(page.results, "keyword", "no such words", 10000)
            compare(page.results.postCount, 0)
            verify(findChild(page, "circleSearchNoResults").visible)
        }

        function test_a_wide_search_keeps_two_narrow_columns_in_the_middle() {
            for (const i of [0, 1]) CircleTest.setPostField(CircleTest.seedPost(0, 0, 0), "title", "Lantern " + i)
            CircleTest.holdFeed("c1")
            tryVerify(() => CircleTest.feedLoaded("c1"), 10000)
            const page = createTemporaryObject(wideSearchComponent, root)
            page.results.circleId = "c1"
            page.results.type("lantern")
            tryVerify(() => page.results.postCount === 2, 10000, "both posts found")
            compare(page.results.columns, 2)
            compare(page.results.placedWidth, 2 * 260 + 24)
            const cards = findChild(page, "circleSearchGrid").cards
            compare(cards.x, (1200 - 544) / 2)
            compare(page.results.data(page.results.index(1, 0), Qt.UserRole + 5), (544 - 24) / 2, "a card as wide as a column")
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
