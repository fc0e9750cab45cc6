import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Activity
import Korvella.Router
import Korvella.ActivityTest

Item {
    id: root
    width: 900
    height: 760

    RouterView { id: view; anchors.fill: parent; z: 5; host: ActivityTest.routerHost }

    Component {
        id: listComponent
        ActivityListPage { width: root.width; height: root.height; channelId: "e1" }
    }

    KorvellaTestCase {
        name: "ActivityList"
        when: windowShown

        function init() {
            root.width = 900
            tryVerify(() => ActivityTest.listsGone(), 10000, "the last test's lists are let go")
            ActivityTest.useMobileBrowser(false)
            ActivityTest.clearActivities()
            ActivityTest.reset()
            ActivityTest.setRights(false, false)
            tryVerify(() => ActivityTest.holds(false, false), 10000)
        }

        function open(properties) {
            const page = createTemporaryObject(listComponent, root, properties || {})
            verify(page)
            return page
        }
        function tabOf(page, index) { return findChild(page, "activityListTab" + index) }
        function loaded(page, index) {
            const tab = tabOf(page, index)
            tryVerify(() => !tab.model.firstLoading && !tab.model.loadingMore, 10000)
            return tab
        }
        function cardOf(tab, title) {
            const list = tab.listView
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const item = list.itemAtIndex(i)
                if (item && findChild(item, "activityTitle").text === title) return findChild(item, "activityCard")
            }
            return null
        }
        function settledButton(card) {
            const button = findChild(card, "activityButton")
            verify(button, "the card has a button")
            let last = -1
            tryVerify(() => { const p = button.mapToItem(null, 0, 0).y; const still = p === last; last = p; return still }, 10000)
            return button
        }

        function test_latestPagesByTheCursor() {
            for (let i = 0; i < 12; ++i) ActivityTest.seed("Meet " + i, 60 * (i + 1), 0, 2, "example.org/" + i)
            const page = open()
            const tab = tabOf(page, 0)
            verify(findChild(tab, "activityLoadingList").visible, "placeholders while the first page loads")
            tryVerify(() => tab.model.count === 10, 10000)
            compare(ActivityTest.requests("/list/recent")[0], "GET /v1/channels/e1/activities/list/recent?limit=10")
            tab.listView.positionViewAtEnd()
            tryVerify(() => tab.model.count === 12, 10000, "one of the last three cards asks for the next page")
            const pages = ActivityTest.requests("/list/recent")
            verify(pages.indexOf("GET /v1/channels/e1/activities/list/recent?limit=10&after=10") >= 0, pages.join("\n"))
            tab.listView.positionViewAtBeginning()
            const card = cardOf(tab, "Meet 0")
            compare(card.statusText, "Waiting\u00B7Starts in 1 hour0 minutes")
            compare(card.targetName, "example.org/0")
            compare(card.buttonText, "Subscribe Activity")
            waitForRendering(page)
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(page)
                let saved = false
                verify(page.grabToImage(r => { saved = r.saveToFile(ActivityTest.path(dark ? "activity_list_dark.png" : "activity_list_light.png")) }))
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }

        // A pull past the top fetches the first page again, on a short list as on an empty one.
        function test_pullingFetchesTheListAgain() {
            const page = open()
            const tab = loaded(page, 0)
            compare(tab.model.count, 0)
            ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            mouseDrag(tab.listView, tab.listView.width / 2, 40, 0, 300, Qt.LeftButton, Qt.NoModifier, 20)
            tryVerify(() => tab.model.count === 1, 10000, "the pull found the new activity")
            compare(ActivityTest.requests("/list/recent").length, 2)
            tryVerify(() => !tab.model.refreshing && !tab.listView.moving, 10000, "the list is back at rest")
            mouseDrag(tab.listView, tab.listView.width / 2, 40, 0, 30, Qt.LeftButton, Qt.NoModifier, 20)
            wait(300)
            compare(ActivityTest.requests("/list/recent").length, 2, "a short drag fetches nothing")
        }

        // The phone layouts open the list by its route: an app bar with back, the tabs and the create action;
        // a card opens the activity's own page.
        function test_theRoutePageOfAPhone() {
            ActivityTest.useMobileBrowser(true)
            ActivityTest.setRights(false, true)
            tryVerify(() => ActivityTest.holds(false, true), 10000)
            const id = ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            ActivityTest.push("/activity_list?community-id=g1&channel-id=e1")
            let page = null
            tryVerify(() => { page = findChild(view, "activityListPage"); return page !== null }, 10000)
            compare(page.channelId, "e1")
            verify(!page.desktop && findChild(page, "activityAppBar").visible)
            verify(findChild(page, "activityListCreate").visible, "the create action for those who may create")
            const dot = findChild(page, "activityCreateDraftDot")
            verify(!dot.visible, "no draft, no dot")
            ActivityTest.putCreateDraft("Lore reading")
            tryVerify(() => dot.visible, 10000, "a kept draft shows the dot")
            ActivityTest.putCreateDraft("   ")
            tryVerify(() => !dot.visible, 10000, "a title of spaces is no input")
            ActivityTest.putCreateDraft("")
            const tab = loaded(page, 0)
            tryVerify(() => tab.model.count === 1, 10000)
            const card = cardOf(tab, "Board game night")
            verify(!card.desktop, "the phone card")
            waitForRendering(page)
            let saved = false
            verify(page.grabToImage(r => { saved = r.saveToFile(ActivityTest.path("activity_list_phone_light.png")) }))
            tryVerify(() => saved, 10000)
            mouseClick(findChild(card, "activityTitle"))
            tryVerify(() => ActivityTest.depth() === 3, 10000)
            compare(ActivityTest.location(), "/activity_detail/e1/" + id)
            ActivityTest.back()
            findChild(page, "activityListCreate").tapHandler()
            tryVerify(() => ActivityTest.depth() === 3, 10000)
            compare(ActivityTest.location(), "/create-event?channel-id=e1")
            tryVerify(() => findChild(view, "activityCreateChannelBox") !== null, 10000, "the phone's own form page")
            ActivityTest.back()
            tryVerify(() => ActivityTest.depth() === 2, 10000)
            findChild(page, "activityListBack").tapHandler()
            tryVerify(() => ActivityTest.depth() === 1, 10000)
            ActivityTest.useMobileBrowser(false)
        }

        // The phone page of an activity (a mobile browser's detail route): the more button for a manager; ending
        // keeps the page on the ended activity, with no "End Activity" any more; each step asks first.
        function confirmOnPhone(title, ok) {
            let dialog = null
            // A phone's browser asks in the confirmation sheet.
            tryVerify(() => { dialog = findChild(view, "confirmationSheet"); return dialog !== null && findChild(dialog, "dialogOkButton") !== null }, 10000)
            compare(dialog.fields.title, title)
            findChild(dialog, ok ? "dialogOkButton" : "dialogCancelButton").pressHandler()
            tryVerify(() => ActivityTest.depth() <= 2, 10000)
        }
        function test_thePhoneDetailPageEndsAndDeletes() {
            root.width = 390
            ActivityTest.useMobileBrowser(true)
            ActivityTest.setRights(true, false)
            tryVerify(() => ActivityTest.holds(true, false), 10000)
            const id = ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            ActivityTest.push("/activity_detail/e1/" + id)
            let page = null
            tryVerify(() => { page = findChild(view, "activityDetailPage"); return page !== null && page.detail !== null }, 10000)
            tryCompare(page.detail, "phase", "shown", 10000)
            tryVerify(() => page.mapToItem(null, 0, 0).x === 0, 10000, "the page slid in")
            compare(findChild(page, "activityDetailPageTitle").text, "Activity Details")
            const more = findChild(page, "activityDetailPageMore")
            verify(more.visible)
            compare(more.glyph, 0xF182)
            verify(findChild(page, "activityDetailBar").visible, "the phone page has its subscribe bar")
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(page)
                let saved = false
                verify(page.grabToImage(r => { saved = r.saveToFile(ActivityTest.path("activity_detail_phone" + (dark ? "_dark.png" : "_light.png"))) }))
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)

            page.detail.runMenu("end")
            confirmOnPhone("Tips", false)
            compare(ActivityTest.requests("/" + id + "/end").length, 0, "a cancelled end sends nothing")
            page.detail.runMenu("end")
            confirmOnPhone("Tips", true)
            tryVerify(() => ActivityTest.toasts().indexOf("success Ended") >= 0, 10000)
            tryCompare(page.detail, "bar", "none", 10000)
            compare(page.detail.menuEntries().map(e => e.key), ["pin", "editAgain", "remove"], "no end once ended")

            page.detail.runMenu("remove")
            confirmOnPhone("Delete", false)
            compare(ActivityTest.requests("/v1/channels/e1/activities/" + id, "DELETE").length, 0, "a cancelled delete sends nothing")
            page.detail.runMenu("remove")
            confirmOnPhone("Delete", true)
            tryVerify(() => ActivityTest.requests("/v1/channels/e1/activities/" + id, "DELETE").length === 1, 10000)
            tryVerify(() => ActivityTest.toasts().indexOf("success Delete successfully.") >= 0, 10000)
            tryVerify(() => ActivityTest.depth() === 1, 10000, "the page closes itself once deleted")
            ActivityTest.useMobileBrowser(false)
            root.width = 900
        }

        function test_emptyLists_data() {
            return [
                { tag: "featured empty with history, manager", tab: 1, history: true, manage: true,
                  text: "No activities have been set as featured", button: "Set Featured Activities" },
                { tag: "featured empty with history, member", tab: 1, history: true, manage: false,
                  text: "No activities have been set as featured", button: "" },
                { tag: "featured empty, no history", tab: 1, history: false, manage: true,
                  text: "No activities in this community", button: "" },
                { tag: "latest empty", tab: 0, history: true, manage: true, text: "No activities in this community", button: "" },
            ]
        }
        function test_emptyLists(data) {
            if (data.history) ActivityTest.seed("Old meet", -600, 2, 1, "Hall")
            ActivityTest.setRights(data.manage, false)
            tryVerify(() => ActivityTest.holds(data.manage, false), 10000)
            const page = open({ initialIndex: data.tab })
            const tab = loaded(page, data.tab)
            const empty = findChild(tab, "activityEmpty")
            tryVerify(() => empty.visible, 10000)
            compare(empty.title, data.text)
            compare(empty.buttonLabel, data.button)
            compare(tab.listView.bottomMargin, data.history && data.tab === 1 ? 88 : 16, "room for the bar even on the desktop")
        }

        function test_aFailedFirstPageSaysSoAndAFailedNextPageOffersReload() {
            ActivityTest.fail("EventApi.getActivityList", "Server busy")
            let page = open()
            let tab = tabOf(page, 0)
            tryVerify(() => findChild(tab, "activityFailed").visible, 10000)
            compare(findChild(tab, "activityFailed").title, "Network exception, please try again later")
            page.destroy()
            tryVerify(() => ActivityTest.listsGone(), 10000)
            ActivityTest.unfail()
            for (let i = 0; i < 12; ++i) ActivityTest.seed("Meet " + i, 60 * (i + 1), 0, 1, "Hall")
            page = open()
            tab = tabOf(page, 0)
            tryVerify(() => tab.model.count === 10, 10000)
            ActivityTest.fail("EventApi.getActivityList", "Server busy")
            tab.listView.positionViewAtEnd()
            tryVerify(() => tab.model.loadMoreFailed, 10000)
            compare(tab.model.count, 10, "the loaded cards stay")
            ActivityTest.unfail()
            const reload = findChild(tab.listView, "activityReload")
            tab.listView.positionViewAtEnd()
            tryVerify(() => reload.visible, 10000)
            reload.pressHandler()
            tryVerify(() => tab.model.count === 12, 10000)
        }

        function test_tabs_data() {
            return [{ tag: "above", initial: 5, want: 1 }, { tag: "below", initial: -1, want: 0 }, { tag: "first", initial: 0, want: 0 }]
        }
        function test_tabs(data) {
            const page = open({ initialIndex: data.initial })
            compare(page.currentIndex, data.want)
        }

        function test_aSwipeReportsTheTabOnce() {
            const reported = []
            const page = open({ onTabChanged: index => reported.push(index) })
            loaded(page, 0)
            const swipe = findChild(page, "activitySwipe")
            mouseDrag(swipe, swipe.width * 0.8, swipe.height / 2, -swipe.width * 0.6, 0)
            tryVerify(() => page.currentIndex === 1, 10000)
            wait(0)
            compare(reported, [1])
        }

        function test_cardButtonsAct() {
            const sub = ActivityTest.seed("Subscribe me", 90, 0, 2, "example.org/x")
            ActivityTest.seed("My own", 120, 0, 1, "Hall", "42")
            ActivityTest.seed("Under way link", -30, 1, 2, "example.org/live")
            ActivityTest.seed("Under way hall", -20, 1, 1, "Hall 2")
            ActivityTest.seed("Under way stage", -10, 1, 0, "c1")
            ActivityTest.seed("Lost channel", 200, 0, 0, "c9")
            ActivityTest.seed("No target", 300, 0, 1, "")
            const opened = []
            const page = open({ onActivityTap: a => opened.push(a.title) })
            const tab = loaded(page, 0)
            tryVerify(() => tab.model.count === 7, 10000)

            compare(cardOf(tab, "Under way stage").targetName, "Stage")
            compare(cardOf(tab, "Lost channel").targetName, "c9", "an unseen channel is named by its id")
            verify(!findChild(cardOf(tab, "No target"), "activityTarget").visible)

            settledButton(cardOf(tab, "My own")).pressHandler()
            compare(opened, ["My own"], "the viewer's own upcoming activity opens")

            const subscribe = cardOf(tab, "Subscribe me")
            settledButton(subscribe).pressHandler()
            tryCompare(subscribe, "buttonText", "Subscribed", 10000)
            compare(ActivityTest.field(sub, "subscribe_state"), 1)

            const link = cardOf(tab, "Under way link")
            compare(link.buttonText, "Join Activity")
            settledButton(link).pressHandler()
            tryVerify(() => ActivityTest.requests("attend").length === 1, 10000)
            compare(ActivityTest.opened()[0], "url https://example.org/live")

            ActivityTest.reset()
            settledButton(cardOf(tab, "Under way stage")).pressHandler()
            tryVerify(() => ActivityTest.opened().length === 1, 10000)
            compare(ActivityTest.opened()[0], "channel c1")
            tryVerify(() => ActivityTest.requests("attend").length === 1, 10000, "the channel's join is recorded")

            // The address dialog: cancelling records nothing, "Copy address" copies and records the join.
            for (const copy of [false, true]) {
                ActivityTest.reset()
                settledButton(cardOf(tab, "Under way hall")).pressHandler()
                tryVerify(() => ActivityTest.depth() === 2, 10000)
                let dialog = null
                tryVerify(() => { dialog = pick("generalDialog"); return dialog !== null && findChild(dialog, "dialogOkButton") !== null }, 10000)
                compare(findChild(dialog, "dialogOkButton").label, "Copy address")
                verify(pickText(dialog, "Please attend offline events at the specified location"))
                verify(pickText(dialog, "Hall 2"))
                findChild(dialog, copy ? "dialogOkButton" : "dialogCancelButton").pressHandler()
                tryVerify(() => ActivityTest.depth() === 1, 10000)
                if (copy) {
                    compare(ActivityTest.opened(), ["clipboard Hall 2"])
                    compare(ActivityTest.toasts(), ["copy Link copied"])
                    tryVerify(() => ActivityTest.requests("attend").length === 1, 10000)
                } else {
                    compare(ActivityTest.opened(), [])
                    compare(ActivityTest.requests("attend").length, 0)
                }
            }
        }
        // Away from the desktop the offline address comes in a bottom sheet; only its copy records the join.
        function test_aPhoneShowsTheAddressInASheet() {
            ActivityTest.useMobileBrowser(true)
            ActivityTest.seed("Under way hall", -20, 1, 1, "Hall 2")
            const page = open({})
            const tab = loaded(page, 0)
            tryVerify(() => tab.model.count === 1, 10000)
            settledButton(cardOf(tab, "Under way hall")).pressHandler()
            tryVerify(() => ActivityTest.depth() === 2, 10000)
            let sheet = null
            tryVerify(() => { sheet = pick("activityAddressSheet"); return sheet !== null }, 10000)
            verify(pickText(sheet, "Please attend offline events at the specified location"))
            compare(findChild(sheet, "activityAddressText").text, "Hall 2")
            compare(ActivityTest.requests("attend").length, 0, "showing the sheet records nothing")
            const top = findChild(view, "page_" + ActivityTest.topPageKey())
            wait(400)  // the sheet's slide
            let saved = false
            verify(top.grabToImage(r => { saved = r.saveToFile(ActivityTest.path("activity_address_sheet_light.png")) }))
            tryVerify(() => saved, 10000)
            findChild(sheet, "activityAddressCopy").pressHandler()
            tryVerify(() => ActivityTest.depth() === 1, 10000, "the sheet closes")
            compare(ActivityTest.opened(), ["clipboard Hall 2"])
            compare(ActivityTest.toasts(), ["copy Link copied"])
            tryVerify(() => ActivityTest.requests("attend").length === 1, 10000)
            ActivityTest.useMobileBrowser(false)
        }
        function pick(name) {
            const page = findChild(view, "page_" + ActivityTest.topPageKey())
            return page ? findChild(page, name) : null
        }
        function pickText(item, text) {
            if (item.text === text) return true
            for (let i = 0; i < item.children.length; ++i)
                if (pickText(item.children[i], text)) return true
            return false
        }

        function test_aRefusedSubscribeSaysWhyAndKeepsTheCard() {
            ActivityTest.seed("Full house", 90, 0, 2, "example.org/x")
            const page = open()
            const tab = loaded(page, 0)
            tryVerify(() => tab.model.count === 1, 10000)
            ActivityTest.fail("EventApi.subscribeActivity", "The event is full")
            const card = cardOf(tab, "Full house")
            settledButton(card).pressHandler()
            tryVerify(() => ActivityTest.toasts().length === 1, 10000)
            compare(ActivityTest.toasts(), ["The event is full"])
            compare(card.buttonText, "Subscribe Activity")
        }

        function test_managersFeatureOnTheFeaturedList() {
            const a = ActivityTest.seed("Spring meet", -3000, 2, 1, "Hall", "7", true)
            ActivityTest.setRights(true, false)
            tryVerify(() => ActivityTest.holds(true, false), 10000)
            const page = open({ initialIndex: 1 })
            const tab = loaded(page, 1)
            tryVerify(() => tab.model.count === 1, 10000)
            const card = cardOf(tab, "Spring meet")
            compare(card.buttonText, "Unfeature")
            verify(!findChild(card, "activityHeader").visible, "the desktop header is for the latest list only")
            verify(findChild(card, "activityEndedLine").visible)
            settledButton(card).pressHandler()
            tryVerify(() => ActivityTest.field(a, "is_recommend") === false, 10000)
        }
    }
}
