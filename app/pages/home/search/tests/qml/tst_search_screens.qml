import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Shell
import Korvella.HomeTest
import Korvella.Home.Search
import Korvella.Home.Profile

Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }

    Component {
        id: nicknameDialog
        Rectangle {
            property alias dialog: d
            anchors.fill: parent
            color: "#80000000"
            EditUserCommunityProfilePage { id: d; anchors.centerIn: parent }
        }
    }
    // The home shell draws its panes itself; the page is shown here on its own, beside the rail.
    Component {
        id: explorePage
        CommunityExplorePage { x: 72; width: window.width - 72; height: window.height }
    }
    Component {
        id: profilePage
        EditProfilePageMobile { x: 72; width: 420; height: window.height }
    }
    Component {
        id: circleCard
        Rectangle {
            property alias card: c
            x: 400; y: 200; width: 520; height: 140
            color: "white"
            NotificationMessageCircleWidget {
                id: c
                x: 20; y: 20; width: 480
                messageId: "m1"
                authorName: "mira"
                content: "commented on your post"
                time: "10:24"
            }
        }
    }
    Component {
        id: exploreCard
        DesktopCommunityExploreCard {
            x: 400; y: 200; width: 400; height: 300
            communityId: "c1"; name: "Chess Club"; richName: "Chess Club"; members: "3 Members"
        }
    }
    // The conversation tab's search box, in its 54 px bar.
    Component {
        id: searchBox
        Rectangle {
            property alias box: box
            x: 72; y: 80; width: 254; height: 54
            color: "white"
            SearchPopListWidget { id: box; x: 16; y: 8; width: parent.width - 32 }
        }
    }
    // The mobile screens, in a phone-sized column.
    Component {
        id: chatTab
        ConversationTab { x: 445; width: 390; height: 800; mobileBrowser: true }
    }
    Component {
        id: meTab
        MyProfileTabView { x: 445; width: 390; height: 800 }
    }
    Component {
        id: mobileExplore
        CommunityExplorePage { x: 445; width: 390; height: 800; mobileBrowser: true }
    }
    Component {
        id: dmSearchPage
        DmSearchPage { x: 445; width: 390; height: 800 }
    }
    Component {
        id: mediaCells
        ListView {
            x: 445; width: 390; height: 130
            model: GridRows { source: cellList; columns: 3 }
            delegate: SearchMediaRow {}
            ListModel {
                id: cellList
                ListElement { key: "1:0"; kind: "image"; url: "https://cdn.test/a.png"; authorId: "43"; messageId: "1"
                              selfDestruct: false; localFile: "/nonexistent/broken.png" }
                ListElement { key: "2:0"; kind: "image"; url: "https://cdn.test/b.png"; authorId: "43"; messageId: "2"
                              selfDestruct: false; localFile: "" }
                ListElement { key: "3:0"; kind: "image"; url: "https://cdn.test/c.png"; authorId: "43"; messageId: "3"
                              selfDestruct: true; localFile: "" }
            }
        }
    }
    Component {
        id: desktopExplore
        DesktopCommunityExplorePage { height: 800 }
    }
    Component {
        id: nicknamePage
        EditUserCommunityProfilePage { x: 445; width: 390; height: 800; mobileBrowser: true }
    }
    Component {
        id: linkPreview
        Rectangle {
            property alias preview: p
            x: 400; y: 200; width: 380; height: 260
            color: "white"
            SearchLinkPreview { id: p; x: 12; y: 12; width: 354 }
        }
    }

    Component { id: openedSpy; SignalSpy { signalName: "opened" } }

    KorvellaTestCase {
        name: "SearchScreens"
        when: windowShown

        function find(name) { return findChild(app, name) }
        function typeInto(item, text, inner) {
            const input = findChild(item, inner || "textInput")
            verify(input !== null)
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function shot(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function signIn() {
            if (HomeTest.signedIn() && find("homePage") !== null)
                return
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginPage") !== null }, 10000)
            wait(50)
            mouseClick(find("switchAccountKind"))
            typeInto(find("emailField"), "demo@korvella.local", "input")
            typeInto(find("passwordField"), "demo-password", "input")
            mouseClick(find("submitButton"))
            tryVerify(function() { return find("homePage") !== null }, 10000)
            tryVerify(function() { return HomeTest.binds() === 1 }, 10000)
            tryCompare(find("railList"), "count", 10, 10000)
        }
        function requestsMatching(pattern) {
            return HomeTest.requests().filter(function(r) { return pattern.test(r) })
        }
        function railIds() {
            const list = find("railList")
            const ids = []
            for (let i = 0; i < list.count; ++i)
                ids.push(list.model.data(list.model.index(i, 0), 257))
            return ids
        }

        function test_1_exploreResults() {
            signIn()
            const joinedIds = railIds()
            const page = createTemporaryObject(explorePage, window)
            const results = page.results
            HomeTest.clearRequests()
            results.search("people")
            tryCompare(results, "count", 20, 10000)
            verify(results.hasMore)
            compare(requestsMatching(/^GET \/v1\/communities\/search\?page=1&page_size=20&keyword=people /).length, 1)

            // Tagged words show highlighted; actions use the stripped name.
            const rich = results.data(results.index(0, 0), 261)
            verify(rich.indexOf("<font") >= 0, rich)
            verify(results.data(results.index(0, 0), 259).indexOf("<h>") < 0)
            compare(findChild(page, "exploreTitle").text, "Search results for \"people\"")
            const grid = findChild(page, "exploreGrid")
            tryVerify(function() { return grid.count === 20 && findChild(grid, "exploreCard_" + results.data(results.index(0, 0), 257)) !== null }, 10000)
            tryVerify(function() { return page.visible }, 10000)
            wait(100)
            shot(window, "explore_results")

            // A community's own banner shows while it uses one (its flag and a picture); the others show the default.
            const fallback = Identity.bannerAddress(0, "")
            const banners = [
                { name: "Hiking Club", banner: "korvella-demo/banner-0.png" },
                { name: "Chess Club", banner: fallback },
                { name: "Gardening Club", banner: fallback },  // its picture kept, the default banner chosen again
            ]
            for (const b of banners) {
                let row = -1
                for (let i = 0; i < results.count && row < 0; ++i)
                    if (results.data(results.index(i, 0), 258) === b.name) row = i
                verify(row >= 0, b.name)
                compare(results.data(results.index(row, 0), 263), b.banner, b.name)
                const card = findChild(grid, "exploreCard_" + results.data(results.index(row, 0), 257))
                verify(card !== null, b.name)
                compare(findChild(card, "bannerImage").url, b.banner, b.name)
            }

            // The next page.
            results.loadMore()
            tryCompare(results, "count", 40, 10000)
            compare(requestsMatching(/^GET \/v1\/communities\/search\?page=2&page_size=20/).length, 1)

            // Joined opens directly; unjoined previews as a visitor; join posts then opens.
            let joinedRow = -1, freeRow = -1
            for (let i = 0; i < results.count; ++i) {
                const id = results.data(results.index(i, 0), 257)
                if (joinedIds.indexOf(id) >= 0 && joinedRow < 0) joinedRow = i
                if (joinedIds.indexOf(id) < 0 && freeRow < 0) freeRow = i
            }
            verify(joinedRow >= 0 && freeRow >= 0)
            verify(results.data(results.index(joinedRow, 0), 265))
            const joinedId = results.data(results.index(joinedRow, 0), 257)
            results.open(joinedRow)
            tryVerify(function() { return HomeTest.location() === "/channels/" + joinedId }, 10000)
        }

        function test_2_exploreJoinEmptyAndPadding() {
            signIn()
            const page = createTemporaryObject(explorePage, window)
            const results = page.results
            results.search("no such thing")
            tryVerify(function() { return !results.loading && results.count === 0 && results.keyword.length > 0 }, 10000)
            verify(findChild(page, "exploreEmpty").visible)
            compare(findChild(page, "exploreEmpty").text, "The requested community does not exist")
            const again = page
            again.screenWidth = 1920
            compare(again.sidePadding, 122)
            again.screenWidth = 1724
            compare(again.sidePadding, 24)

            results.search("Photography Club")
            tryCompare(results, "count", 1, 10000)
            const id = results.data(results.index(0, 0), 257)
            verify(!results.data(results.index(0, 0), 265))
            HomeTest.clearRequests()
            results.join(0)
            tryVerify(function() { return HomeTest.location() === "/channels/" + id }, 10000)
            verify(requestsMatching(new RegExp("^POST .*" + id)).length >= 1, HomeTest.requests().join("\n"))
        }

        function test_3_communityNickname() {
            signIn()
            const community = railIds()[0]
            const overlay = createTemporaryObject(nicknameDialog, window)
            overlay.dialog.communityId = community
            let closed = 0
            overlay.dialog.closed.connect(function() { closed++ })
            const save = findChild(overlay, "communityNicknameSave")
            verify(!save.enabled)
            // The field takes the typing as the dialog opens.
            tryVerify(function() { return findChild(overlay, "communityNicknameField").editor.activeFocus }, 10000)
            HomeTest.clearRequests()
            typeInto(findChild(overlay, "communityNicknameField"), "  Ann  ")
            tryVerify(function() { return save.enabled }, 10000)
            tryCompare(overlay.dialog.form, "username", "demo", 10000)
            shot(window, "community_nickname_dialog")
            mouseClick(save)
            tryVerify(function() { return closed === 1 }, 10000)
            const sent = requestsMatching(new RegExp("^PATCH /v1/communities/" + community + "/nickname"))
            compare(sent.length, 1)
            verify(sent[0].indexOf("{\"nickname\":\"Ann\"}") >= 0, sent[0])
            const all = HomeTest.requests()
            const fetch = all.findIndex(function(r) { return /^GET \/v1\/users\/\d+\?community_id=/.test(r) })
            const patch = all.findIndex(function(r) { return r.indexOf("/nickname") >= 0 })
            verify(fetch < patch)

            // A refused save keeps the dialog open.
            const other = createTemporaryObject(nicknameDialog, window)
            other.dialog.communityId = "9999"
            let failed = 0
            other.dialog.form.saveFailed.connect(function() { failed++ })
            typeInto(findChild(other, "communityNicknameField"), "x")
            mouseClick(findChild(other, "communityNicknameSave"))
            tryVerify(function() { return failed === 1 }, 10000)
            verify(other.dialog.visible)
        }

        function test_4a_searchPopListFollowsTheFieldsFocus() {
            signIn()
            HomeTest.refreshDms()
            tryVerify(function() { return HomeTest.dmCount() >= 4 }, 10000)
            const bar = createTemporaryObject(searchBox, window)
            const box = bar.box
            const field = findChild(box.field, "searchInput")
            verify(box.popup === null)
            // The results' room: the window's height less the field's bottom, 4 and 24.
            const bottom = function(room) { bar.y = window.height - room - 8 - box.field.height; wait(0) }
            const cases = [{ room: 100, max: 72 }, { room: 28, max: 0 }, { room: 20, max: 0 }]
            for (const c of cases) {
                bottom(c.room)
                compare(box.heightLimit(), c.max, "room " + c.room)
            }
            bar.y = 80
            mouseClick(field)
            tryVerify(function() { return box.popup !== null }, 10000)
            compare(box.popup.width, 360)
            compare(box.popup.mapToItem(null, 0, 0).y, box.field.mapToItem(null, 0, box.field.height).y + 4)
            keyClick("w")
            compare(box.query, "w")
            // A press in the results keeps the field's focus and the pop-up.
            mouseClick(box.popup, 180, 4)
            verify(field.activeFocus)
            verify(box.popup !== null)
            waitForRendering(window)
            shot(window.Window.contentItem, "search_pop_list")
            // Outside both: the field lets go and the pop-up goes.
            mouseClick(window, 900, 700)
            tryVerify(function() { return box.popup === null }, 10000)
            verify(!field.activeFocus)
        }

        function test_4_dmSearchResults() {
            signIn()
            HomeTest.refreshDms()
            tryVerify(function() { return HomeTest.dmCount() >= 4 }, 10000, HomeTest.requests().filter(function(r) { return r.indexOf("dm") >= 0 }).join("\n"))
            const bar = createTemporaryObject(searchBox, window)
            const box = bar.box
            const field = findChild(box.field, "searchInput")
            mouseClick(field)
            tryVerify(function() { return box.popup !== null }, 10000)
            const view = findChild(box.popup, "dmSearchContent")
            const content = view.model
            tryVerify(function() { return content.count > 0 }, 10000)
            typeText("weekend")
            compare(view.searchText, "weekend")
            tryCompare(content, "count", 1, 10000)
            compare(content.data(content.index(0, 0), 258), "Weekend Hikers")
            wait(100)
            shot(box.popup, "dm_search_popup")
            const cases = [
                { query: "   ", atLeast: 4 },
                { query: "SYSTEM", count: 1, first: "System Message" },
                { query: "zzzz", count: 0, noResults: true },
            ]
            for (const c of cases) {
                box.query = c.query
                if (c.atLeast !== undefined)
                    verify(content.count >= c.atLeast, JSON.stringify(c.query))
                else
                    compare(content.count, c.count, c.query)
                if (c.first)
                    compare(content.data(content.index(0, 0), 258), c.first)
                compare(content.noResults, c.noResults === true, c.query)
            }

            // Opening one closes the pop-up, takes the field's focus and puts the conversation first in the
            // history of the next search.
            box.query = "weekend"
            const opened = content.data(content.index(0, 0), 257)
            content.open(0)
            tryVerify(function() { return box.popup === null }, 10000)
            verify(!field.activeFocus)
            mouseClick(field)
            tryVerify(function() { return box.popup !== null }, 10000)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            compare(box.query, "")
            const again = findChild(box.popup, "dmSearchContent").model
            tryVerify(function() { return again.count > 0 }, 10000)
            compare(again.data(again.index(0, 0), 257), opened)
            compare(again.data(again.index(0, 0), 261), "history")
        }

        function test_5_profilePageSaveAndBack() {
            signIn()
            const page = createTemporaryObject(profilePage, window)
            tryVerify(function() { return page.form.ready }, 10000)
            const save = findChild(page, "editProfileSave")
            const back = findChild(page, "editProfileBack")
            const start = page.form.nickname
            wait(50)
            shot(page, "edit_profile_page")
            verify(!save.enabled)
            verify(!back.mustConfirm)
            typeInto(findChild(page, "editProfileNickname"), "x")
            tryVerify(function() { return save.enabled }, 10000)
            verify(back.mustConfirm)
            page.form.nickname = start  // the initial text typed back
            tryVerify(function() { return !save.enabled }, 10000)
            verify(!back.mustConfirm)
            // An emptied nickname shows the user name as the large name.
            page.form.nickname = ""
            compare(findChild(page, "editProfileName").text, "demo")
            compare(findChild(page, "editProfileUsername").text, "demo")
            // The introduction is five lines high, empty or long, and counts its characters.
            const intro = findChild(page, "editProfileIntroduction")
            const box = findChild(intro, "multilineBox")
            const emptyHeight = box.height
            verify(emptyHeight >= 5 * intro.lineHeight)
            intro.editor.text = "one\ntwo\nthree\nfour\nfive\nsix\nseven"
            compare(box.height, emptyHeight)
            compare(findChild(intro, "counter").text, "33/1000")
            compare(page.form.introduction, "one\ntwo\nthree\nfour\nfive\nsix\nseven")
        }

        // The rail's explore entry in the home shell: the landing page, a search, its results, back, the history.
        function test_7_exploreFromTheHomeShell() {
            signIn()
            mouseClick(find("railExplore"))
            tryVerify(function() { return find("desktopExplorePage") !== null }, 10000)
            const input = find("exploreSearchInput")
            mouseClick(input)
            verify(!find("explorePopup").visible)  // nothing searched yet in this test's history
            for (const c of "studio") keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return find("exploreResultsPage") !== null }, 10000)
            compare(find("exploreTitle").text, "Search results for \"studio\"")
            const grid = find("exploreGrid")
            tryVerify(function() { return grid.count >= 1 }, 10000)
            shot(window, "explore_home_results")

            mouseClick(find("exploreBack"))
            tryVerify(function() { return find("desktopExplorePage") !== null }, 10000)
            const again = find("exploreSearchInput")
            mouseClick(again)
            const popup = find("explorePopup")
            tryVerify(function() { return popup.visible }, 10000)
            compare(findChild(popup, "exploreHistoryEntry_0").modelData, "studio")
            shot(window, "explore_home_history")
            // A text no entry contains hides the list; the entry's delete keeps the focus and empties it.
            keyClick("x")
            tryVerify(function() { return !popup.visible }, 10000)
            keyClick(Qt.Key_Backspace)
            tryVerify(function() { return popup.visible }, 10000)
            const entry = findChild(popup, "exploreHistoryEntry_0")
            mouseMove(entry, 10, 10)
            mouseClick(findChild(entry, "exploreHistoryDelete"))
            tryVerify(function() { return !popup.visible }, 10000)
            verify(again.activeFocus)
        }

        function keysOf(model) {
            const out = []
            for (let i = 0; i < model.count; ++i)
                out.push(model.data(model.index(i, 0), 257))
            return out
        }
        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i] === " " ? Qt.Key_Space : text[i])
        }

        function test_8_chatTab() {
            signIn()
            const tab = createTemporaryObject(chatTab, window)
            HomeTest.refreshDms()
            const list = findChild(tab, "dmListView")
            tryVerify(function() { return list.count > 0 }, 10000)
            compare(findChild(tab, "chatFriendsBadge").show, tab.friendRequests > 0)
            // A mobile browser's add menu has no group-chat entry.
            tab.addMenu.openMenu()
            compare(tab.addMenu.items.map(function(i) { return i.label }), ["Add Friend", "Scan"])
            tab.addMenu.close()
            wait(100)
            shot(tab, "chat_tab")
            const before = HomeTest.location()
            mouseClick(findChild(tab, "chatFriends"))
            tryVerify(function() { return HomeTest.location().indexOf("/friend") === 0 }, 10000)
            TestShell.routerHost.pop()  // one page was pushed
            tryVerify(function() { return HomeTest.location() === before }, 10000)
        }

        function test_9_meTab() {
            signIn()
            const tab = createTemporaryObject(meTab, window)
            tryVerify(function() { return tab.header.ready }, 10000)
            verify(findChild(tab, "myIntroduction").text.length > 0)
            const name = findChild(tab, "myName")
            compare(name.font.pixelSize, 20)
            compare(name.font.weight, Font.DemiBold)
            const settings = tab.settings.model
            compare(keysOf(settings).filter(function(k) { return k !== "myAssets" }),
                    ["myDynamics", "account", "settings", "feedback", "helpCenter", "aboutUs", "shareApp", "signOut"])
            wait(100)
            shot(tab, "me_tab")

            // Collapsing past 0.1 turns "Edit information" off; a release at 0.3 snaps back open.
            const scroller = findChild(tab, "myProfileScroller")
            const edit = findChild(tab, "myEditInformation")
            verify(edit.enabled)
            scroller.contentY = tab.maxExtent * 0.3
            verify(!edit.enabled)
            tab.snap()
            tryCompare(tab, "snapping", false, 10000)
            compare(scroller.contentY, 0)
            verify(edit.enabled)
            scroller.contentY = tab.maxExtent * 0.8
            tab.snap()
            tryCompare(tab, "snapping", false, 10000)
            compare(scroller.contentY, tab.maxExtent)
            shot(tab, "me_tab_collapsed")
            scroller.contentY = 0

            const before = HomeTest.location()
            mouseClick(edit)
            tryVerify(function() { return HomeTest.location() === "/edit_profile_page" }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location() === before }, 10000)

            // Sign-out asks first; cancelling leaves the user signed in.
            tab.settings.activate("signOut")  // the row sits below the fold
            tryVerify(function() { return HomeTest.location().indexOf("/confirm") === 0 }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location() === before }, 10000)
            verify(HomeTest.signedIn())

            tab.settings.mobileBrowser = true
            compare(keysOf(settings), ["account", "signOut"])
            shot(tab, "me_tab_mobile_browser")
        }

        function test_10_mobileExplore() {
            signIn()
            const page = createTemporaryObject(mobileExplore, window)
            const mobile = findChild(page, "mobileExplore")
            verify(mobile !== null)
            mobile.history.clearHistory()
            verify(!findChild(mobile, "exploreHistoryTitle").visible)
            HomeTest.clearRequests()
            mouseClick(findChild(mobile, "searchInput"))
            typeText("  people ")
            compare(requestsMatching(/communities\/search/).length, 0)  // no pause given: typing never searches
            mouseClick(findChild(mobile, "searchBarSearch"))
            tryCompare(page.results, "count", 20, 10000)
            compare(page.results.keyword, "people")
            compare(mobile.history.history, ["people"])
            const rows = findChild(mobile, "mobileExploreList")
            tryVerify(function() { return rows.count === 20 }, 10000)
            wait(100)
            shot(page, "explore_mobile_results")

            // Focusing the field again brings the history back.
            page.forceActiveFocus()
            mouseClick(findChild(mobile, "searchInput"))
            tryCompare(page.results, "keyword", "", 10000)
            verify(findChild(mobile, "exploreHistoryBlock").visible)
            mouseClick(findChild(mobile, "exploreHistoryEdit"))
            wait(50)
            shot(page, "explore_mobile_history")
            mouseClick(findChild(mobile, "exploreChipDelete"))
            compare(mobile.history.history, [])
            verify(!findChild(mobile, "exploreHistoryTitle").visible)
        }

        function test_11_dmSearchPage() {
            signIn()
            HomeTest.refreshDms()
            const page = createTemporaryObject(dmSearchPage, window)
            const bar = page.bar
            let seen = []
            bar.search.connect(function(t) { seen.push(t) })
            mouseClick(findChild(bar, "searchInput"))
            typeText("  mi ")
            // One search after the pause, trimmed.
            tryCompare(page.content, "searchText", "mi", 10000)
            wait(400)
            compare(seen, ["mi"])
            wait(50)
            shot(page, "dm_search_page")

            // Without a pause only emptying the field searches; "Search" sends the trimmed text.
            bar.debounceMs = 0
            seen = []
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            compare(seen.length, 0, JSON.stringify(seen))
            bar.text = ""
            compare(seen, [""])
            bar.text = "  ab "
            compare(seen, [""])
            mouseClick(findChild(bar, "searchBarSearch"))
            compare(seen, ["", "ab"])
        }

        function test_12_searchLinkPreview() {
            const host = createTemporaryObject(linkPreview, window)
            const p = host.preview
            p.content = "see the page"
            p.links = ["https://example.test/a"]
            p.flags = 2
            compare(p.mode, "fallback")  // suppressed, although there is a link
            compare(findChild(p, "searchLinkFallbackText").text, "https://example.test/a")
            verify(findChild(p, "searchLinkFallback").visible)
            shot(host, "search_link_fallback")
            p.links = []
            p.flags = 0
            compare(findChild(p, "searchLinkFallbackText").text, "see the page")
            // A link without a preview worth showing shows nothing.
            p.links = ["http://127.0.0.1:9/none"]
            tryCompare(p, "mode", "nothing", 10000)
            compare(p.implicitHeight, 0)
        }

        function test_13_routeRows() {
            signIn()
            const before = HomeTest.location()
            const guild = HomeTest.demoId("guild")
            TestShell.routerHost.push("/user_community_profile_page/" + guild)
            tryVerify(function() { return find("communityNicknameDialog") !== null }, 10000)
            compare(find("communityNicknameDialog").communityId, guild)
            wait(100)
            shot(window, "community_nickname_route")
            TestShell.routerHost.pop()
            tryVerify(function() { return find("communityNicknameDialog") === null }, 10000)

            TestShell.routerHost.push("/dm_search")
            tryVerify(function() { return find("dmSearchPage") !== null }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location() === before }, 10000)
        }

        function channelSearchTabs(page) {
            return page.searchState.tabs.join(",")
        }
        function openChannelSearchTab(page, key) {
            const tab = findChild(page, "channelSearchTab_" + key)
            verify(tab !== null, key)
            // Pressed once at rest: a page still sliding in moves under the pointer.
            let last = ""
            tryVerify(function() {
                const p = tab.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === last
                last = now
                return still
            }, 10000)
            mouseClick(tab)
            // A press that met the page still settling is pressed again.
            tryVerify(function() {
                if (page.currentTab !== key) mouseClick(tab)
                return page.currentTab === key
            }, 10000)
            let view = null
            tryVerify(function() {
                const loader = findChild(page, "channelSearchView_" + key)
                view = loader !== null ? loader.item : null
                return view !== null
            }, 10000)
            return view
        }
        function shotBothThemes(item, name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(50)
                shot(item, name + (dark ? "_dark" : ""))
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
        }

        function test_15_channelSearchPage() {
            signIn()
            const community = HomeTest.demoId("community")
            const general = HomeTest.demoId("general")
            HomeTest.clearRequests()
            TestShell.routerHost.push("/channel_search?community-id=" + community + "&channel-id=" + general)
            let page = null
            tryVerify(function() { page = find("channelSearchPage"); return page !== null && page.searchState.channelId === general }, 10000)
            compare(channelSearchTabs(page), "members,media,pin,link,file")
            compare(page.currentTab, "members")
            tryVerify(function() { return findChild(page, "searchMemberGrouped").controller.count > 0 }, 10000)
            // The owner may invite: the grouped list opens with the invitation into this channel.
            const invite = findChild(page, "searchMemberInvite")
            tryVerify(function() { return invite.visible && invite.height > 0 }, 10000)
            shotBothThemes(page, "channel_search_browsing")
            mouseClick(invite)
            const layer = window.Window.window.contentItem
            let dialog = null
            tryVerify(function() { dialog = findChild(layer, "communityInviteDialog"); return dialog !== null }, 10000)
            verify(HomeTest.location().indexOf("channel-id=" + general) > 0, HomeTest.location())
            verify(DialogHost.popRoute(dialog))
            tryVerify(function() { return findChild(layer, "communityInviteDialog") === null }, 10000)

            const media = openChannelSearchTab(page, "media")
            // The banner, the meetup album's three pictures and its clip.
            tryVerify(function() { return media.results.count >= 5 && !media.results.loading }, 10000)
            const asked = requestsMatching(/message\/search/)
            verify(asked.length === 1 && asked[0].indexOf("type=media&page=1&limit=50") >= 0, JSON.stringify(asked))
            verify(asked[0].indexOf("after=") < 0, asked[0])
            tryVerify(function() { return findChild(media, "noMoreData") !== null && findChild(media, "noMoreData").visible }, 10000)
            // Three cells to a row in the results' order, the fourth under the first.
            const byFirst = {}
            const shown = media.grid.contentItem.children
            for (let i = 0; i < shown.length; ++i)
                if (shown[i].cells !== undefined && shown[i].visible) byFirst[shown[i].first] = shown[i]
            verify(byFirst[0] !== undefined && byFirst[3] !== undefined)
            compare(byFirst[0].cells.length, 3)
            compare(byFirst[3].y, byFirst[0].y + byFirst[0].height)
            const second = findChild(byFirst[0], "searchMediaCell_" + byFirst[0].cells[1].key)
            compare(second.x, second.width)
            compare(second.index, 1)
            shotBothThemes(page, "channel_search_media")

            const files = openChannelSearchTab(page, "file")
            tryVerify(function() { return files.results.count >= 6 && !files.results.loading }, 10000)
            shotBothThemes(page, "channel_search_files")

            const pins = openChannelSearchTab(page, "pin")
            tryVerify(function() { return pins.pins.loaded && pins.pins.count >= 1 }, 10000)
            const links = openChannelSearchTab(page, "link")
            tryVerify(function() { return links.results.count >= 1 && !links.results.loading }, 10000)
            // The guide is a rich text: its body cut at 150 px with its author under it, never a link preview.
            let rich = null
            tryVerify(function() {
                const cards = findChild(links, "searchLinkGrid").contentItem.children
                for (let i = 0; i < cards.length; ++i)
                    if (cards[i].richText === true) rich = findChild(cards[i], "searchLinkRichText")
                return rich !== null && rich.visible
            }, 10000)
            verify(findChild(rich, "searchLinkRichBody").height <= 150 + 1)
            verify(findChild(rich, "searchLinkRichAuthor").visible)
            shotBothThemes(page, "channel_search_links")

            // Typing alone searches nothing; the search action does, and the tabs become the results.
            const field = findChild(page, "searchInput")
            mouseClick(field)
            typeText("banner")
            wait(100)
            compare(channelSearchTabs(page), "members,media,pin,link,file")
            mouseClick(findChild(page, "searchBarSearch"))
            tryCompare(page.searchState, "keyword", "banner", 10000)
            compare(channelSearchTabs(page), "message,members")
            compare(page.currentTab, "message")
            let messages = null
            tryVerify(function() {
                const loader = findChild(page, "channelSearchView_message")
                messages = loader !== null ? loader.item : null
                return messages !== null && messages.results.count >= 1 && !messages.results.loading
            }, 10000)
            shotBothThemes(page, "channel_search_results")
            // A second keyword searches in the same tab.
            const before = messages
            page.search("meetup")
            tryVerify(function() { return messages.results.keyword === "meetup" && !messages.results.loading }, 10000)
            verify(findChild(page, "channelSearchView_message").item === before)
            // Clearing brings the browsing tabs back.
            page.search("")
            compare(channelSearchTabs(page), "members,media,pin,link,file")
            TestShell.routerHost.pop()
            tryVerify(function() { return find("channelSearchPage") === null }, 10000)

            // A channel without pins says so.
            const random = HomeTest.demoId("random")
            TestShell.routerHost.push("/channel_search?community-id=" + community + "&channel-id=" + random)
            tryVerify(function() { page = find("channelSearchPage"); return page !== null && page.searchState.channelId === random }, 10000)
            const none = openChannelSearchTab(page, "pin")
            tryVerify(function() { return none.pins.loaded }, 10000)
            verify(findChild(none, "searchPinEmpty").visible)
            TestShell.routerHost.pop()
            tryVerify(function() { return find("channelSearchPage") === null }, 10000)
        }

        // A link result's card keeps its button: the press runs the card's link and leaves the entry alone, while
        // a press anywhere else on the entry, the card included, opens the message.
        function test_15b_linkSearchCardButton() {
            signIn()
            const before = HomeTest.location()
            const community = HomeTest.demoId("community")
            const general = HomeTest.demoId("general")
            TestShell.routerHost.push("/channel_search?community-id=" + community + "&channel-id=" + general)
            let page = null
            tryVerify(function() { page = find("channelSearchPage"); return page !== null && page.searchState.channelId === general }, 10000)
            const links = openChannelSearchTab(page, "link")
            links.results.search("open house")
            let cell = null, button = null
            tryVerify(function() {
                const cells = findChild(links, "searchLinkGrid").contentItem.children
                cell = null
                for (let i = 0; i < cells.length; ++i)
                    if (String(cells[i].content).indexOf("Come and visit the open house") === 0) cell = cells[i]
                button = cell ? findChild(cell, "linkCardButton") : null
                return button !== null && button.visible && button.enabled && button.width > 0
            }, 15000, "the invitation's button")
            // Pressed once at rest: the masonry may still place its cells.
            let last = ""
            tryVerify(function() {
                const p = button.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === last
                last = now
                return still
            }, 10000)
            const cards = findChild(cell, "searchLinkCards")
            const spy = createTemporaryObject(openedSpy, window, { target: cards })
            const at = HomeTest.location()
            mouseClick(button)
            tryCompare(spy, "count", 1, 10000)
            compare(spy.signalArguments[0][0], "https://invite.korvella.app/DemoOpen1")
            wait(200)
            compare(HomeTest.location(), at)
            // The card's own title opens nothing of its own: the entry opens the message.
            mouseClick(findChild(cell, "serviceCardTitle"))
            tryVerify(function() { return HomeTest.location() !== at }, 10000)
            compare(spy.count, 1)
            TestShell.routerHost.go(before)
            tryVerify(function() { return HomeTest.location() === before && find("channelSearchPage") === null }, 10000)
        }

        function test_16_dmSearchMessages() {
            signIn()
            HomeTest.refreshDms()
            const page = createTemporaryObject(dmSearchPage, window)
            page.keyword = "a"
            const results = page.messages.results
            tryVerify(function() { return !results.loading && (results.count > 0 || results.showEmpty) }, 10000)
            wait(50)
            shot(page, "dm_search_messages")
        }

        // A picture kept on this device is read from its file; one that cannot be decoded shows the missing mark.
        function test_16b_mediaCellsFromLocalFiles() {
            const grid = createTemporaryObject(mediaCells, window)
            let broken = null, remote = null
            tryVerify(function() {
                broken = findChild(grid, "searchMediaCell_1:0")
                remote = findChild(grid, "searchMediaCell_2:0")
                return broken !== null && remote !== null
            }, 10000)
            tryVerify(function() { return findChild(broken, "searchMediaMissing").visible }, 10000)
            verify(!findChild(remote, "searchMediaMissing").visible)
            // Only a self-destructing message's cell sits in the dissolve, with its picture inside.
            let fading = null
            tryVerify(function() { return (fading = findChild(grid, "searchMediaCell_3:0")) !== null }, 10000)
            const dissolve = findChild(fading, "searchMediaDissolve")
            verify(dissolve !== null)
            compare(dissolve.height, fading.height)
            verify(findChild(dissolve, "searchMediaMissing") !== null)
            verify(findChild(remote, "searchMediaDissolve") === null)
        }

        function test_14_nicknamePage() {
            signIn()
            const page = createTemporaryObject(nicknamePage, window, { communityId: railIds()[0] })
            const save = findChild(page, "communityNicknamePageSave")
            verify(save !== null)
            verify(!findChild(page, "communityNicknameSave").visible)  // the dialog's buttons are not shown
            tryVerify(function() { return !save.enabled }, 10000)
            typeInto(findChild(page, "communityNicknamePageField"), "Reader")
            tryVerify(function() { return save.enabled }, 10000)
            wait(50)
            shot(page, "community_nickname_page")
        }

        function test_6_circleCard() {
            const host = createTemporaryObject(circleCard, window)
            const card = host.card
            let seen = []
            card.tapped.connect(function(id) { seen.push("tap:" + id) })
            card.link.open.connect(function(target, channel, post, comment) { seen.push(target + ":" + channel + ":" + post + ":" + comment) })
            card.link.userAvatars = ["https://a.test/1.png", "https://a.test/2.png", "https://a.test/3.png"]
            card.link.url = "https://x.test/circle_detail_page/7"
            verify(card.visible)
            compare(card.link.avatars.length, 2)
            compare(findChild(card, "circleAvatars").shown, 2)
            const before = HomeTest.location()
            mouseClick(card)
            compare(seen, ["tap:m1", "circleDetail:7::"])
            // The post page opens even without the post's segment.
            tryVerify(function() { return HomeTest.location().indexOf("/circle_detail_page") === 0 }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location() === before }, 10000)
            shot(host, "circle_card")

            card.link.authorAvatar = "https://a.test/author.png"  // later records change nothing
            compare(card.link.avatars.length, 2)
            card.link.url = "http://[bad"
            verify(!card.visible)
            compare(card.implicitHeight, 0)
        }

        // The card's one action button: "Join" in the filled look asks to join, "view" in the outlined look opens.
        function test_15_exploreCardAction() {
            const card = createTemporaryObject(exploreCard, window)
            let joins = 0, taps = 0
            card.joinRequested.connect(function() { joins++ })
            card.tapped.connect(function() { taps++ })
            const cases = [
                { joined: false, name: "exploreJoin", label: "Join", joins: 1, taps: 0,
                  look: ButtonStyle.filled(Theme.tokens, ButtonStyle.FilledVariant.Primary, false, false, false, false) },
                { joined: true, name: "exploreView", label: "view", joins: 1, taps: 1,
                  look: ButtonStyle.outlined(Theme.tokens, false, false, false, false, false, false, null) },
            ]
            for (const c of cases) {
                card.joined = c.joined
                const button = findChild(card, c.name)
                verify(button !== null, c.name)
                compare(button.label, c.label)
                compare(button.colors.fill, c.look.fill, c.name)
                compare(button.colors.borderWidth, c.look.borderWidth, c.name)
                mouseClick(button)
                compare(joins, c.joins, c.name)
                compare(taps, c.taps, c.name)
            }
        }

        // The card draws its banner band and its icon itself: the band is the fill02 box while the banner loads
        // (the picture adds no box of its own over it), and a community without an icon shows its initials.
        function test_16_exploreCardDrawnParts() {
            const card = createTemporaryObject(exploreCard, window, { icon: "" })
            const cases = [
                { icon: "", initials: true },
                { icon: "icons/c1.png", initials: false },
            ]
            for (const c of cases) {
                card.icon = c.icon
                compare(findChild(card, "initialsBox").visible, c.initials, c.icon)
                compare(findChild(card, "communityImage").visible, !c.initials, c.icon)
                if (c.initials)
                    compare(findChild(card, "initials").text, "CC")
            }
            verify(findChild(card, "bannerImage").status !== AppImage.Ready)
            verify(findChild(card, "bannerPlaceholder").visible)
            const image = grabImage(card)
            // Mid-band, and beside the icon under the band's lower edge: the band and the card's own fill.
            compare(String(image.pixel(200, 60)), String(Theme.tokens.colors.fill02))
            compare(String(image.pixel(200, 130)), String(Theme.tokens.colors.background02))
        }

        // The desktop conversation pane's search field shows its results while it has the keyboard.
        function test_17_dmSearchBar() {
            signIn()
            HomeTest.refreshDms()
            tryVerify(function() { return HomeTest.dmCount() >= 4 }, 10000)
            mouseClick(find("railItem_dm"))
            tryVerify(function() { return find("dmSearchBarField") !== null }, 10000)
            const box = find("dmSearchBarField")
            const field = findChild(box.field, "searchInput")
            // The field in its 54 px bar: 16 at the sides, 8 above and below.
            const bar = find("dmSearchBar")
            const at = box.field.mapToItem(bar, 0, 0)
            compare(at.x, 16)
            compare(at.y, 8)
            compare(box.field.width, bar.width - 32)
            compare(box.field.height, bar.height - 16)
            verify(box.popup === null)
            mouseClick(field)
            tryVerify(function() { return box.popup !== null }, 10000)
            tryVerify(function() { return field.activeFocus }, 10000)
            const content = findChild(box.popup, "dmSearchContent").model
            tryVerify(function() { return content.count > 0 }, 10000)
            typeText("weekend")
            tryCompare(content, "count", 1, 10000)
            compare(content.data(content.index(0, 0), 258), "Weekend Hikers")
            wait(100)
            waitForRendering(window)
            shot(window.Window.contentItem, "dm_search_bar_popup")
            // A press outside the field and the results lets the keyboard go, and the results with it.
            mouseClick(find("chatPane"), 300, 300)
            tryVerify(function() { return box.popup === null }, 10000)
            verify(!field.activeFocus)

            // A click on a result over the friends entry opens the result, not the friends list beneath.
            mouseClick(field)
            tryVerify(function() { return box.popup !== null }, 10000)
            const again = findChild(box.popup, "dmSearchContent").model
            tryCompare(again, "count", 1, 10000)
            const id = again.data(again.index(0, 0), 257)
            wait(100)  // the rows settle once the typing has been searched
            const row = findChild(box.popup, "dmSearchItem_" + id)
            const friends = find("dmFriendRow")
            verify(friends.contains(row.mapToItem(friends, row.width / 2, row.height / 2)))
            mouseClick(row)
            const home = find("homePage").homeController
            tryVerify(function() { return box.popup === null }, 10000)
            tryCompare(home, "selectedDmId", id, 10000)
            wait(100)
            compare(home.selectedDmId, id)
        }

        // Blanks alone are no search: the landing page stays and nothing joins the history.
        function test_18_blankExploreSearch() {
            signIn()
            mouseClick(find("railExplore"))
            tryVerify(function() { return find("desktopExplorePage") !== null }, 10000)
            mouseClick(find("exploreSearchInput"))
            typeText("   ")
            keyClick(Qt.Key_Return)
            wait(200)
            verify(find("exploreResultsPage") === null)
            verify(find("desktopExplorePage") !== null)
        }

        // The middle column is the middle of a 1 : 3 : 1 split, never wider than 800, less its 24 px margins.
        function test_19_desktopExploreColumn_data() {
            return [ { tag: "narrow", width: 700, column: 700 * 3 / 5 - 48 },
                     { tag: "wide", width: 1600, column: 800 - 48 } ]
        }
        function test_19_desktopExploreColumn(data) {
            const page = createTemporaryObject(desktopExplore, window, { width: data.width })
            const middle = findChild(page, "exploreMiddle")
            compare(middle.width, data.column)
            compare(middle.x, (data.width - data.column) / 2)
            tryCompare(findChild(page, "exploreIllustration"), "status", Image.Ready, 10000)
            if (data.tag === "wide") return
            page.width = 1208
            waitForRendering(page)
            shotBothThemes(page, "desktop_explore_page")
        }
    }
}
