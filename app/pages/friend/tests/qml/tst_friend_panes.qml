import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Friend
import Korvella.FriendTest

Item {
    id: root
    width: 900
    height: 640

    Component { id: pagesComponent; FriendPagesWidget { anchors.fill: parent } }
    Component { id: phoneComponent; FriendPage { anchors.fill: parent } }
    Component { id: phoneRequestsComponent; FriendRequestProcessingPage { anchors.fill: parent } }

    KorvellaTestCase {
        name: "FriendPanes"
        when: windowShown

        function init() {
            verify(UiHost.install(root.Window.window))
            FriendTest.reset()
            FriendTest.go("/friend")
        }
        function open(friends, requests, blocked) {
            FriendTest.seed(friends, requests, blocked)
            tryVerify(() => FriendTest.settled(friends.length, blocked.length), 10000)
            const page = createTemporaryObject(pagesComponent, root)
            tryVerify(() => page.state_.friendCount === friends.length && page.settled, 10000)
            return page
        }
        function item(page, name) { return findChild(page, name) }
        function press(target) {
            verify(target !== null, "no target")
            tryVerify(() => target.visible && target.enabled, 10000, target.objectName)
            mouseClick(target)
        }
        function shoot(name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(root)
                let saved = false
                root.grabToImage(r => { r.saveToFile(FriendTest.path(name + (dark ? "_dark.png" : "_light.png"))); saved = true })
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
        }

        // A new list from the friend model (a renamed friend) moves the rows and shows the new name; the rows
        // never read the list they came from once it has gone.
        function test_2a_aRenamedFriendMovesAndShowsTheNewName() {
            const page = open(["7", "8"], false, [])
            tryCompare(page, "currentPage", 0, 10000)
            const list = item(page, "friendList")
            tryCompare(list, "count", 2, 10000)
            tryVerify(() => list.itemAtIndex(1) !== null && list.itemAtIndex(1).name === "Bob", 10000)
            // Delegates come after the count: each row is waited for, not read at once.
            const rowNamed = (index, name) => list.itemAtIndex(index) !== null && list.itemAtIndex(index).name === name
            try {
                FriendTest.rename("7", "Zed")
                tryVerify(() => rowNamed(1, "Zed") && rowNamed(0, "alice"), 10000)
                compare(list.model.sectionTags, ["A", "Z"])
                page.state_.search("ze")
                tryVerify(() => list.count === 1 && rowNamed(0, "Zed"), 10000)
                FriendTest.rename("7", "Abe")
                tryVerify(() => list.count === 2 && rowNamed(0, "Abe") && rowNamed(1, "alice"), 10000)
            } finally {
                FriendTest.rename("7", "Bob")  // as the later tests know him, even when this one fails
            }
            tryVerify(() => rowNamed(1, "Bob"), 10000)
        }

        function test_1_withoutFriendsItLandsOnAddFriend() {
            const page = open([], false, [])
            tryCompare(page, "currentPage", 3, 10000)
            verify(!item(page, "friendTabAll").visible)
            verify(!item(page, "friendTabBlocked").visible)
            verify(item(page, "friendTabPending").visible)
            compare(page.state_.receivedTabText, "Received requests")
            tryVerify(() => item(page, "addFriendsWidget") !== null, 10000)
            shoot("friend_add_pane")
        }

        function test_2_theFriendsPaneSearchesAndCounts() {
            const page = open(["7", "8"], true, ["12"])
            tryCompare(page, "currentPage", 0, 10000)
            const list = item(page, "friendList")
            tryCompare(list, "count", 2, 10000)
            compare(item(page, "friendCountTitle").text, "Number of friends: 2")
            tryCompare(page.state_, "receivedCount", 1, 10000)
            compare(page.state_.receivedTabText, "Received requests (1)")
            verify(item(page, "friendTabBlocked").visible)
            shoot("friend_list_pane")
            page.state_.search("LI")
            tryCompare(list, "count", 1, 10000)
            compare(list.itemAtIndex(0).name, "alice")
            page.state_.search("li ")
            tryCompare(list, "count", 0, 10000)
            // No result hides the "Friend" tab, the pane stays with its empty text.
            verify(!item(page, "friendTabAll").visible)
            compare(page.currentPage, 0)
            verify(item(page, "friendsEmpty").visible)
            page.state_.search("")
            tryCompare(list, "count", 2, 10000)
        }

        function test_3_theRouteTypeOpensTheRequestsAndAcceptGoesThroughTheService() {
            FriendTest.openRequests()
            const page = open(["7"], true, [])
            tryCompare(page, "currentPage", 1, 10000)
            tryVerify(() => item(page, "requestRow_10") !== null, 10000)
            const row = item(page, "requestRow_10")
            // Refused by the service: its message, the row still offers both buttons.
            FriendTest.refuse("UserRelationApi.handleFriendRequest", "Request expired")
            press(findChild(row, "friendAccept"))
            tryVerify(() => FriendTest.toasts().indexOf("error:Request expired") >= 0, 10000)
            verify(findChild(row, "friendAccept") !== null)
            compare(FriendTest.toasts().indexOf("Added successfully"), -1)
            FriendTest.reset()
            tryVerify(() => findChild(row, "friendAccept").enabled, 10000)
            press(findChild(row, "friendAccept"))
            tryVerify(() => FriendTest.toasts().indexOf("Added successfully") >= 0, 10000)
            tryCompare(findChild(row, "friendRequestStatusText"), "text", "Already Added", 10000)
            verify(FriendTest.requests("/v1/relations").indexOf('PATCH /v1/relations {"user_id":"10","accept":true}') >= 0)
            tryCompare(page.state_, "receivedTabText", "Received requests", 10000)
            shoot("friend_requests_pane")
        }

        function test_4_unblockingTheLastUserHidesItsTabButKeepsThePane() {
            const page = open(["7"], false, ["12"])
            press(item(page, "friendTabBlocked"))
            tryCompare(page, "currentPage", 2, 10000)
            tryVerify(() => item(page, "friendRow_12") !== null && item(page, "friendRow_12").height > 0, 10000)
            compare(item(page, "blockedCountTitle").text, "Blocked people：1")
            shoot("friend_blocked_pane")
            press(findChild(item(page, "friendRow_12"), "unblockButton"))
            tryVerify(() => FriendTest.toasts().indexOf("Successfully unblockedl") >= 0, 10000)
            tryVerify(() => !item(page, "friendTabBlocked").visible, 10000)
            compare(page.currentPage, 2)
            tryVerify(() => item(page, "blockedEmpty").visible, 10000)
            compare(item(page, "blockedEmpty").message,
                    "No users have been blacklisted yet, please pay attention to your friendships~")
            compare(FriendTest.requests("/v2/relations/blocks")[0], "DELETE /v2/relations/blocks")
        }

        function test_5_blankBlockedSearchListsAllAndAMissListsNone() {
            const page = open([], false, ["12"])
            press(item(page, "friendTabBlocked"))
            const pane = item(page, "blockFriendsWidget")
            tryVerify(() => pane !== null && pane.model.count === 1, 10000)
            pane.model.search("   ")
            tryVerify(() => pane.model.keyword === "   ", 10000)
            compare(pane.model.count, 1)
            pane.model.search("zz")
            tryCompare(pane.model, "count", 0, 10000)
            compare(item(page, "blockedEmpty").message, "No relevant friends were found")
        }
    
        // The phone list: letters in order with "#" last (the empty name before 9lives), the request counts on
        // their row; "ALI" finds alice by name regardless of case, "li " nobody.
        function test_6_thePhoneListIsSectionedByLetter() {
            FriendTest.seed(["7", "8", "13", "14"], true, [])
            tryVerify(() => FriendTest.settled(4, 0), 10000)
            const page = createTemporaryObject(phoneComponent, root)
            const model = page.list.model
            tryCompare(model, "count", 4, 10000)
            const rows = []
            for (let i = 0; i < model.count; ++i)
                rows.push(model.data(model.index(i, 0), 262) + ":" + model.data(model.index(i, 0), 258))
            compare(rows, ["A:alice", "B:Bob", "#:", "#:9lives"])
            // The side index: 27 places, letters only where a section is; a press on "#" jumps to it.
            compare(model.sectionTags, ["A", "B", "#"])
            const index = findChild(page, "friendAlphabetIndex")
            verify(findChild(index, "index_A").present && !findChild(index, "index_C").present)
            const area = findChild(page, "friendIndexArea")
            mousePress(area, 8, 26 * 16 + 8)
            tryCompare(index, "active", "#", 10000)
            verify(findChild(page, "friendIndexOverlay").visible)
            mouseRelease(area, 8, 26 * 16 + 8)
            tryCompare(index, "active", "", 10000)
            mousePress(area, 8, 2 * 16 + 8)  // "C": no section, nothing happens
            compare(index.active, "")
            mouseRelease(area, 8, 2 * 16 + 8)
            tryCompare(findChild(page, "headRequests"), "subtitle", "Incoming 1 · Outgoing 1", 10000)
            verify(findChild(page, "headRequests").dot)
            shoot("friend_phone_list")
            page.state_.search("ALI")
            tryCompare(model, "count", 1, 10000)
            compare(model.data(model.index(0, 0), 258), "alice")
            page.state_.search("li ")
            tryCompare(model, "count", 0, 10000)
            tryCompare(findChild(page, "friendPageEmpty"), "message", "No relevant friends were found", 10000)
        }
    
        // The phone requests page: "Refuse" leaves the row with "Refused"; a withdrawn sent request leaves the list.
        function test_7_thePhoneRequestsRefuseAndWithdraw() {
            FriendTest.seed([], true, [])
            tryVerify(() => FriendTest.settled(0, 0), 10000)
            const page = createTemporaryObject(phoneRequestsComponent, root)
            tryVerify(() => findChild(page, "requestRow_10") !== null, 10000)
            const row = findChild(page, "requestRow_10")
            press(findChild(row, "friendRefuseText"))
            tryVerify(() => FriendTest.toasts().indexOf("Refused") >= 0, 10000)
            tryCompare(findChild(row, "friendRequestStatusText"), "text", "Refused", 10000)
            verify(FriendTest.requests("/v1/relations").indexOf('PATCH /v1/relations {"user_id":"10","accept":false}') >= 0)
            press(findChild(page, "sentTab"))
            tryVerify(() => findChild(page, "requestRow_11") !== null, 10000)
            press(findChild(findChild(page, "requestRow_11"), "friendWithdraw"))
            tryVerify(() => FriendTest.toasts().indexOf("Friend request revoked") >= 0, 10000)
            tryVerify(() => findChild(page, "sentRequestList").model.count === 0, 10000)
            verify(findChild(page, "requestsEmpty") !== null)
        }

        // A friend row's right button opens the person's own menu; the left button still opens the conversation.
        function test_8_aFriendRowsRightButtonOpensTheUserMenu() {
            const page = open(["7", "8"], false, [])
            tryCompare(page, "currentPage", 0, 10000)
            let row = null
            tryVerify(() => { row = item(page, "friendRow_7"); return row !== null && row.width > 0 }, 10000)
            waitForRendering(row)
            mouseClick(row, row.width / 2, row.height / 2, Qt.RightButton)
            let menu = null
            tryVerify(() => { menu = findChild(row, "friendRowMenu"); return menu !== null && menu.opened }, 10000)
            verify(menu.items.some(e => e.action === "deleteFriend"), JSON.stringify(menu.items.map(e => e.action)))
            // The menu opens on the window's popup layer, outside this test's root.
            let saved = false
            root.Window.window.contentItem.grabToImage(r => { r.saveToFile(FriendTest.path("friend_row_menu_light.png")); saved = true })
            tryVerify(() => saved, 10000)
            menu.close()
            tryVerify(() => !menu.opened, 10000)
            // "More" makes its menu on the first press: the calls and "Delete Friend" of that row.
            const moreButton = findChild(row, "friendMore")
            mouseClick(moreButton)
            let more = null
            tryVerify(() => { more = findChild(row, "friendMoreMenu"); return more !== null && more.effectiveOpen }, 10000)
            compare(more.items.map(e => e.label || "-").join(","), "Start a video call,Start a voice call,-,Delete Friend")
            verify(more.items[0].enabled && more.items[1].enabled)
            more.close()
            // The buttons' tooltips are made while pointed at, and then open.
            const tip = findChild(row, "friendMessageTip")
            verify(tip.item === null, "no tooltip before the pointer comes")
            mouseMove(findChild(row, "friendMessage"))
            tryVerify(() => tip.item !== null && tip.item.isOpen, 10000)
            compare(tip.item.message, "Messages")
            mouseMove(row, 10, row.height / 2)
            tryVerify(() => tip.item === null, 10000)
        }

        // Searches wait on the test's clock: a burst runs once with its last text, and one that falls due after its
        // page closed changes nothing for the page still open.
        function test_9_aBurstSearchesOnceAndAClosedPagesSearchIsDropped() {
            FriendTest.holdSearches()
            const page = open(["7", "8"], false, [])
            const list = item(page, "friendList")
            tryCompare(list, "count", 2, 10000)
            page.state_.search("b")
            page.state_.search("LI")
            compare(list.count, 2)
            compare(FriendTest.runSearches(), 1)
            tryCompare(list, "count", 1, 10000)
            compare(list.itemAtIndex(0).name, "alice")
            compare(page.state_.keyword, "LI")
            const other = createTemporaryObject(pagesComponent, root)
            other.state_.search("")
            other.destroy()
            tryVerify(() => Array.prototype.filter.call(root.children, c => c.objectName === "friendPagesWidget").length === 1, 10000)
            compare(FriendTest.runSearches(), 1)  // runs at once: nothing is left to wait for
            compare(list.count, 1)
            compare(page.state_.keyword, "LI")
        }
    }
}
