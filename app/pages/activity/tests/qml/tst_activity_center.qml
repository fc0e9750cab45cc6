import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Router
import Korvella.Activity
import Korvella.ActivityTest

Item {
    id: root
    width: 1200
    height: 760

    RouterView { id: routes; anchors.fill: parent; z: 5; host: ActivityTest.routerHost }

    Component {
        id: homeComponent
        LandscapeActivityHomePage { height: root.height; channelId: "e1" }
    }

    KorvellaTestCase {
        name: "ActivityCenter"
        when: windowShown

        function init() {
            tryVerify(() => ActivityTest.listsGone(), 10000, "the last test's lists are let go")
            ActivityTest.clearActivities()
            ActivityTest.reset()
        }
        function rights(manage, create) {
            ActivityTest.setRights(manage, create)
            tryVerify(() => ActivityTest.holds(manage, create), 10000)
        }
        function open(width) {
            const home = createTemporaryObject(homeComponent, root, { width: width })
            verify(home)
            return home
        }
        function listPage(home) { return home.layout.listItem }
        // The featured selection page its route opened over the Activity Center, once its list is there.
        function featuredPage() {
            tryVerify(() => ActivityTest.depth() === 2, 10000)
            compare(ActivityTest.location(), "/activity_set_featured?channel-id=e1")
            let page = null
            tryVerify(() => { page = findChild(root, "activitySetFeaturedPage"); return page !== null && page.model !== null }, 10000)
            return page
        }
        function closeFeatured(page) {
            findChild(page, "activityFeaturedClose").tapHandler()
            tryVerify(() => ActivityTest.depth() === 1, 10000)
        }
        function tabOf(home, index) { return findChild(listPage(home), "activityListTab" + index) }
        function cardAt(home, tabIndex, row) {
            const tab = tabOf(home, tabIndex)
            tryVerify(() => tab.model.count > row, 10000)
            tab.listView.positionViewAtIndex(row, ListView.Contain)
            let item = null
            tryVerify(() => { item = tab.listView.itemAtIndex(row); return item !== null }, 10000)
            return findChild(item, "activityCard")
        }
        function tapCard(card) {
            let last = -1
            tryVerify(() => { const p = card.mapToItem(null, 0, 0).y; const still = p === last; last = p; return still }, 10000)
            mouseClick(findChild(card, "activityTitle"))
        }
        function save(item, name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(item)
                let saved = false
                verify(item.grabToImage(r => { saved = r.saveToFile(ActivityTest.path(name + (dark ? "_dark.png" : "_light.png"))) }))
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        function seedSome() {
            ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            ActivityTest.seed("Lore reading", 60 * 26, 0, 1, "Guild hall")
            ActivityTest.seed("Raid practice", -30, 1, 0, "c1")
            ActivityTest.seed("Spring meet-up", -5000, 2, 1, "Guild hall", "7", true)
            ActivityTest.seed("Art swap", -9000, 2, 2, "example.org/art")
        }

        function test_wideWindowShowsTheDetailBesideTheList() {
            seedSome()
            rights(false, true)
            const home = open(1200)
            verify(findChild(home, "activityCreateEvent").visible)
            compare(home.layout.sideDetailItem, null, "the list alone until an activity is picked")
            const first = cardAt(home, 0, 0)
            tapCard(first)
            tryVerify(() => home.layout.sideDetailItem !== null, 10000)
            const detail = home.layout.sideDetailItem
            compare(findChild(detail, "activityDetailTitle").text, first.title)
            verify(!findChild(detail, "activityDetailBack").visible, "no back button beside the list")
            verify(first.highlighted)
            const second = cardAt(home, 0, 1)
            tapCard(second)
            tryCompare(findChild(home.layout.sideDetailItem, "activityDetailTitle"), "text", second.title, 10000)
            verify(second.highlighted && !first.highlighted)
            compare(ActivityTest.requests("/list/recent").length, 1, "picking refetches no list")
            save(home, "activity_center")

            // Another tab closes the detail and clears the highlight.
            mouseClick(findChild(listPage(home), "activityTab1"))
            tryVerify(() => home.layout.sideDetailItem === null, 10000)
            compare(home.tabIndex, 1)
            compare(home.selectedActivity, null)

            findChild(home, "activityCreateEvent").pressHandler()
            tryVerify(() => ActivityTest.depth() === 2, 10000)
            compare(ActivityTest.location(), "/create-event?channel-id=e1")
            ActivityTest.back()
            tryVerify(() => ActivityTest.depth() === 1, 10000)
        }

        function detailText(detail, name) { return findChild(findChild(detail, name), "infoText").text }

        function test_theDetailShowsTheActivityInFullAndSubscribes() {
            const id = ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            ActivityTest.seed("Lore reading", 60 * 26, 0, 1, "Guild hall", "42")
            rights(false, false)
            const home = open(1200)
            tapCard(cardAt(home, 0, 0))
            tryVerify(() => home.layout.sideDetailItem !== null, 10000)
            const detail = home.layout.sideDetailItem
            const state = findChild(detail, "activityDetailContent").view
            tryCompare(state, "phase", "shown", 10000)
            compare(findChild(detail, "activityDetailStatus").text, "Waiting\u00B7Starts in 1 hour30 minutes")
            verify(detailText(detail, "activityDetailTime").indexOf(" - ") > 0, detailText(detail, "activityDetailTime"))
            compare(detailText(detail, "activityDetailTarget"), "example.org/games")
            compare(detailText(detail, "activityDetailSubscribers"), "0 people subscribed")
            compare(findChild(detail, "activityDetailDescription").text, "No activity introduction")
            verify(!findChild(detail, "activityDetailCreator").visible, "no owner, no creator line")
            const button = findChild(detail, "activityDetailBarButton")
            compare(button.label, "Subscribe Activity")
            tryVerify(() => findChild(detail, "activityDetailContent").opacity === 1, 10000, "the fade-in ended")
            save(home, "activity_detail_pane")

            // A refused subscribe says why and keeps the activity as it was.
            ActivityTest.fail("EventApi.subscribeActivity", "Subscriptions are closed")
            button.pressHandler()
            tryVerify(() => ActivityTest.toasts().length === 1, 10000)
            compare(ActivityTest.toasts(), ["Subscriptions are closed"])
            tryVerify(() => !state.busy, 10000)
            compare(button.label, "Subscribe Activity")
            ActivityTest.unfail()
            button.pressHandler()
            tryCompare(button, "label", "Subscribed", 10000)
            compare(detailText(detail, "activityDetailSubscribers"), "1 people subscribed")
            compare(ActivityTest.requests("/" + id + "/subscribe", "POST").length, 2)

            // The subscribers line opens the members page; the target row opens the link.
            findChild(detail, "activityDetailSubscribers").tapHandler()
            tryVerify(() => ActivityTest.depth() === 2, 10000)
            compare(ActivityTest.location(), "/activity_members?channel-id=e1&activity-id=" + id)
            ActivityTest.back()
            tryVerify(() => ActivityTest.depth() === 1, 10000)
            findChild(detail, "activityDetailTarget").tapHandler()
            tryVerify(() => ActivityTest.opened().indexOf("url https://example.org/games") >= 0, 10000)

            // The viewer's own upcoming one cannot be subscribed to.
            tapCard(cardAt(home, 0, 1))
            tryCompare(findChild(home.layout.sideDetailItem, "activityDetailBarButton"), "label", "Activity has not started yet", 10000)
            verify(!findChild(home.layout.sideDetailItem, "activityDetailBarButton").enabled)
        }

        function test_theCreatorLineFollowsTheCreatorsCurrentName() {
            const id = ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            ActivityTest.setOwner(id, "77", "Old Rook")
            rights(false, false)
            const home = open(1200)
            tapCard(cardAt(home, 0, 0))
            tryVerify(() => home.layout.sideDetailItem !== null, 10000)
            const detail = home.layout.sideDetailItem
            tryCompare(findChild(detail, "activityDetailContent").view, "phase", "shown", 10000)
            verify(findChild(detail, "activityDetailCreator").visible)
            tryCompare(findChild(findChild(detail, "activityDetailCreator"), "infoText"), "text", "Old Rook", 10000,
                       "the stored name until the user is known")
            ActivityTest.putUser("77", "Rook the Bold")
            tryCompare(findChild(findChild(detail, "activityDetailCreator"), "infoText"), "text", "Rook the Bold", 10000)
        }

        function test_theDetailDialogOfALinkAndOfADeletedActivity() {
            const id = ActivityTest.seed("Spring meet-up", -5000, 2, 1, "Guild hall")
            ActivityTest.push("/activity_detail/e1/" + id)
            let view = null
            tryVerify(() => { view = findChild(root, "activityDetailView"); return view !== null && view.view.phase === "shown" }, 10000)
            compare(findChild(view, "activityDetailStatus").text, "Ended")
            verify(!findChild(view, "activityDetailBar").visible, "an ended activity has no bar")
            let frame = view
            while (frame && frame.objectName !== "routeDialogFrame") frame = frame.parent
            save(frame || view, "activity_detail_dialog")
            ActivityTest.back()
            tryVerify(() => ActivityTest.depth() === 1, 10000)

            ActivityTest.fail("EventApi.getActivityDetail", "gone", 1002)
            ActivityTest.push("/activity_detail/e1/a999")
            tryVerify(() => { view = findChild(root, "activityDetailView"); return view !== null && view.view.phase === "error" }, 10000)
            compare(findChild(view, "activityDetailError").title, "This activity no longer exists")
            ActivityTest.back()
            tryVerify(() => ActivityTest.depth() === 1, 10000)
        }

        function test_narrowWindowLaysTheDetailOverTheList() {
            seedSome()
            rights(false, false)
            const home = open(700)
            verify(!findChild(home, "activityCreateEvent").visible, "no create action without the right")
            tapCard(cardAt(home, 0, 0))
            tryVerify(() => home.layout.overlayDetailItem !== null && home.layout.overlayShown, 10000)
            const back = findChild(home.layout.overlayDetailItem, "activityDetailBack")
            verify(back.visible)
            tryVerify(() => home.layout.overlayDetailItem.x === 0 && home.layout.overlayDetailItem.mapToItem(home, 0, 0).x === 0, 10000)
            save(home, "activity_center_narrow")
            back.tapHandler()
            tryVerify(() => !home.layout.overlayShown, 10000)
            compare(home.isDetailOpen, false)
            compare(listPage(home).currentIndex, 0, "the tab is kept")
        }

        function test_featuredSelectionInOneBatch() {
            const a = ActivityTest.seed("Spring meet-up", -5000, 2, 1, "Guild hall", "7", true)
            const b = ActivityTest.seed("Art swap", -9000, 2, 2, "example.org/art")
            ActivityTest.seed("Launch party", -12000, 2, 2, "example.org/launch")
            rights(true, false)
            const home = open(1200)
            tabOf(home, 0).model.setFeatured()
            const featured = featuredPage()
            tryVerify(() => featured.model.count === 3, 10000)
            const list = featured.model
            verify(!findChild(featured.contentItem, "activityBatchBar").visible)
            findChild(featured.contentItem, "activityBatchToggle").pressHandler()
            tryVerify(() => list.batchMode, 10000)
            const saveButton = findChild(featured.contentItem, "activitySaveSettings")
            verify(!saveButton.enabled, "nothing differs from the featured ones yet")
            const listView = findChild(featured.contentItem, "activityList")
            tryVerify(() => listView.itemAtIndex(0) !== null, 10000)
            const firstCard = findChild(listView.itemAtIndex(0), "activityCard")
            compare(firstCard.title, "Spring meet-up")
            tryVerify(() => firstCard.batchMode && firstCard.selected, 10000, "the featured one starts ticked")
            compare(firstCard.button, "none", "no single feature button in batch mode")
            verify(!firstCard.opens, "ended-list cards are not opened by a tap")
            list.toggleSelect(1)
            tryVerify(() => saveButton.enabled, 10000)
            list.toggleSelect(1)
            tryVerify(() => !saveButton.enabled, 10000, "ticked back to the baseline")
            list.toggleAll()
            tryVerify(() => list.allSelected, 10000)
            list.toggleAll()
            tryVerify(() => !list.allSelected && saveButton.enabled, 10000, "all ticked unticks all")
            list.toggleSelect(1)
            save(featured, "activity_featured_batch")

            ActivityTest.fail("EventApi.setActivityRecommend", "Too many featured activities")
            saveButton.pressHandler()
            tryVerify(() => ActivityTest.toasts().length === 1, 10000)
            compare(ActivityTest.toasts(), ["Too many featured activities"])
            verify(list.batchMode && saveButton.enabled, "a refused save keeps the ticks and batch mode")
            ActivityTest.unfail()
            saveButton.pressHandler()
            tryVerify(() => !list.batchMode, 10000)
            compare(ActivityTest.field(a, "is_recommend"), false)
            compare(ActivityTest.field(b, "is_recommend"), true)

            // Cancel discards the ticks.
            findChild(featured.contentItem, "activityBatchToggle").pressHandler()
            tryVerify(() => list.batchMode, 10000)
            list.toggleSelect(2)
            findChild(featured.contentItem, "activityBatchToggle").pressHandler()
            tryVerify(() => !list.batchMode, 10000)
            compare(ActivityTest.requests("/recommend", "PATCH").length, 2, "cancelling sends nothing")
            closeFeatured(featured)
        }

        // The top edge of a plain card, in the picture of the page it lies on, against the border token blended over
        // that page's colour.
        function checkBorder(page, card, name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(page)
                const file = ActivityTest.path(name + (dark ? "_dark.png" : "_light.png"))
                let saved = false
                verify(page.grabToImage(r => { saved = r.saveToFile(file) }))
                tryVerify(() => saved, 10000)
                const at = card.mapToItem(page, card.width / 2, 0)
                const shown = ActivityTest.pixel(file, Math.round(at.x), Math.round(at.y))
                const expected = Qt.tint(page.color, Theme.tokens.colors.border05)
                for (const channel of ["r", "g", "b"])
                    verify(Math.abs(shown[channel] - expected[channel]) <= 1.5 / 255,
                           `${name} ${dark ? "dark" : "light"}: ${shown} against ${expected}`)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }
        function test_aCardsBorderShowsOverThePageUnderIt() {
            ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            ActivityTest.seed("Art swap", -9000, 2, 2, "example.org/art")
            rights(true, false)
            const home = open(1200)
            checkBorder(listPage(home), cardAt(home, 0, 0), "activity_card_border_list")
            tabOf(home, 0).model.setFeatured()
            const featured = featuredPage()
            const listView = findChild(featured.contentItem, "activityList")
            tryVerify(() => listView.itemAtIndex(0) !== null, 10000)
            checkBorder(featured, findChild(listView.itemAtIndex(0), "activityCard"), "activity_card_border_featured")
            closeFeatured(featured)
        }

        function test_anEmptySelectionLeavesSelectAllUnticked() {
            ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            rights(true, false)
            const home = open(1200)
            tabOf(home, 0).model.setFeatured()
            const featured = featuredPage()
            tryVerify(() => !featured.model.firstLoading, 10000)
            featured.model.toggleBatchMode()
            tryVerify(() => featured.model.batchMode, 10000)
            compare(featured.model.count, 0)
            compare(findChild(featured.contentItem, "activitySelectAll").value, false)
            featured.model.toggleBatchMode()
            closeFeatured(featured)
        }

        function test_anEmptyFeaturedTabLeadsManagersToTheSelection() {
            ActivityTest.seed("Art swap", -9000, 2, 2, "example.org/art")
            rights(true, false)
            const home = open(1200)
            mouseClick(findChild(listPage(home), "activityTab1"))
            const empty = findChild(tabOf(home, 1), "activityEmpty")
            tryVerify(() => empty.visible && tabOf(home, 1).model.hasHistory, 10000)
            compare(empty.title, "No activities have been set as featured")
            compare(empty.buttonLabel, "Set Featured Activities")
            empty.buttonAction()
            const featured = featuredPage()
            compare(featured.channelId, "e1")
            tryVerify(() => featured.model.count === 1, 10000, "the ended ones to choose from")
            closeFeatured(featured)
        }

        // The confirmation the router shows on top, answered by `ok`.
        function answerDialog(title, ok) {
            let dialog = null
            tryVerify(() => {
                const page = findChild(root, "page_" + ActivityTest.topPageKey())
                dialog = page ? findChild(page, "generalDialog") : null
                return dialog !== null && findChild(dialog, "dialogOkButton") !== null
            }, 10000)
            compare(findChild(dialog, "dialogOkButton").label, "OK")
            verify(hasText(dialog, title), "the dialog says " + title)
            findChild(dialog, ok ? "dialogOkButton" : "dialogCancelButton").pressHandler()
        }
        function hasText(item, text) {
            if (item.text === text) return true
            for (let i = 0; i < item.children.length; ++i)
                if (hasText(item.children[i], text)) return true
            return false
        }
        function menuKeys(menu) { return menu.entries().map(e => e.isDivider ? "|" : e.key.startsWith("share_") ? "share" : e.key) }
        function openMenuOf(home, row) {
            tapCard(cardAt(home, 0, row))
            tryVerify(() => home.layout.sideDetailItem !== null, 10000)
            const detail = home.layout.sideDetailItem
            const state = findChild(detail, "activityDetailContent").view
            tryVerify(() => state.phase === "shown" && state.activityId === tabOf(home, 0).model.activity(row).activityId, 10000)
            return findChild(detail, "activityDetailMenu")
        }

        function test_theManagersMenuPinsEndsAndDeletes() {
            const live = ActivityTest.seed("Raid practice", -30, 1, 0, "c1")
            const later = ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            rights(true, false)
            const home = open(1200)
            let menu = openMenuOf(home, 0)
            compare(findChild(home.layout.sideDetailItem, "activityDetailFrameTitle").text, "Activity Details")
            verify(menu.visible)
            compare(menu.detail.menuGlyph, 0xF182, "the more glyph for a manager")
            const keys = menuKeys(menu)
            compare(keys.slice(keys.indexOf("|")), ["|", "pin", "editAgain", "end", "remove"])
            verify(keys[0] === "share", "the share targets come first")
            compare(menu.entries().find(e => e.key === "pin").label, "Favorite")

            // The menu open over the pane, as the window shows it.
            tryVerify(() => findChild(home.layout.sideDetailItem, "activityDetailContent").opacity === 1, 10000, "the fade-in ended")
            verify(UiHost.install(root.Window.window))
            const button = findChild(menu, "activityDetailMenuButton")
            mouseMove(button)
            mouseClick(button)
            let panel = null
            tryVerify(() => { panel = findChild(UiHost.layer.popupLayer, "menuPanel"); return panel !== null && panel.visible && panel.height > 0 }, 10000)
            routes.visible = false  // its root page's side bar would cover the list
            save(root.Window.window.contentItem, "activity_detail_menu")
            routes.visible = true
            findChild(menu, "activityDetailMenuPopup").close()
            tryVerify(() => findChild(UiHost.layer.popupLayer, "menuPanel") === null || !findChild(UiHost.layer.popupLayer, "menuPanel").visible, 10000)

            menu.detail.runMenu("pin")
            tryVerify(() => ActivityTest.toasts().length === 1, 10000)
            compare(ActivityTest.toasts(), ["success Top successfully"])
            compare(ActivityTest.field(live, "is_pinned"), true)
            tryVerify(() => menu.entries().find(e => e.key === "pin").label === "Unfavorite", 10000)
            menu.detail.runMenu("pin")
            tryVerify(() => ActivityTest.toasts().length === 2, 10000)
            compare(ActivityTest.toasts()[1], "success The top placement has been cancelled")

            menu.detail.runMenu("editAgain")
            tryVerify(() => ActivityTest.depth() === 2, 10000)
            compare(ActivityTest.location(), "/create-event?channel-id=e1")
            ActivityTest.back()
            tryVerify(() => ActivityTest.depth() === 1, 10000)

            // Cancelling the end sends nothing; confirming ends it and closes the pane.
            menu.detail.runMenu("end")
            answerDialog("Tips", false)
            tryVerify(() => ActivityTest.depth() === 1, 10000)
            compare(ActivityTest.requests("/" + live + "/end").length, 0)
            menu.detail.runMenu("end")
            answerDialog("Tips", true)
            tryVerify(() => ActivityTest.requests("/v1/activities/" + live + "/end", "PATCH").length === 1, 10000)
            tryVerify(() => ActivityTest.toasts().indexOf("success Ended") >= 0, 10000)
            tryVerify(() => !home.isDetailOpen && home.layout.sideDetailItem === null, 10000, "the pane closes")
            compare(ActivityTest.field(live, "status"), 2)

            // A refused delete keeps the pane; a confirmed one removes the activity and closes it.
            tryVerify(() => tabOf(home, 0).model.count === 1, 10000, "the ended one left the latest list")
            menu = openMenuOf(home, 0)
            ActivityTest.fail("EventApi.deleteActivity", "Not allowed now")
            menu.detail.runMenu("remove")
            answerDialog("Delete", true)
            tryVerify(() => ActivityTest.toasts().indexOf("Not allowed now") >= 0, 10000)
            verify(home.isDetailOpen)
            ActivityTest.unfail()
            menu.detail.runMenu("remove")
            answerDialog("Delete", true)
            tryVerify(() => ActivityTest.requests("/v1/channels/e1/activities/" + later, "DELETE").length === 2, 10000)
            tryVerify(() => ActivityTest.toasts().indexOf("success Delete successfully.") >= 0, 10000)
            tryVerify(() => !home.isDetailOpen, 10000)
            tryVerify(() => ActivityTest.depth() === 1, 10000, "no dialog is left")
        }

        function test_aMemberWithoutRightsOnlyShares() {
            ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            ActivityTest.seed("Lore reading", 60 * 26, 0, 1, "Guild hall", "42")
            rights(false, false)
            const home = open(1200)
            let menu = openMenuOf(home, 0)
            compare(menu.detail.menuGlyph, 0xF159, "the share glyph (the forward arrow)")
            const keys = menuKeys(menu)
            verify(keys.length > 0 && keys.every(k => k === "share"), "share targets and no trailing divider: " + keys)
            menu = openMenuOf(home, 1)
            compare(menu.detail.menuGlyph, 0xF182, "the owner's more glyph")
            const own = menuKeys(menu)
            compare(own.slice(own.indexOf("|")), ["|", "editAgain", "end", "remove"], "no pin entry without the right")
        }

        function test_theMembersPageListsSubscribersAndParticipants() {
            const id = ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            ActivityTest.seedMembers(id, "subscriber", 25)
            ActivityTest.push("/activity_members?channel-id=e1&activity-id=" + id)
            let page = null
            tryVerify(() => { page = findChild(root, "activityMembersPage"); return page !== null && page.activityId === id }, 10000)
            const subscribers = findChild(page, "activityMembers_subscriber")
            const participants = findChild(page, "activityMembers_attendee")
            tryCompare(subscribers.model, "count", 20, 10000)
            compare(findChild(subscribers, "activityMembersCount").text, "Subscribers: 25", "the service's total")
            const asked = ActivityTest.requests("/activities/" + id + "/subscribers")
            verify(asked.some(r => r.indexOf("type=subscriber") > 0 && r.indexOf("limit=20") > 0), asked.join("; "))
            tryCompare(participants.model, "phase", "shown", 10000)
            compare(findChild(participants, "activityMembersCount").text, "Participants: 0")
            compare(findChild(participants, "activityMembersEmpty").title, "No community members have participated in this activity")
            verify(!participants.visible)

            // The list scrolled to its end fetches the rest; the other tab keeps it where it was.
            subscribers.list.positionViewAtEnd()
            tryCompare(subscribers.model, "count", 25, 10000)
            subscribers.list.positionViewAtEnd()
            const scrolled = subscribers.list.contentY
            verify(scrolled > 0)
            save(page, "activity_members")
            mouseClick(findChild(page, "activityMembersTab1"))
            verify(participants.visible && !subscribers.visible)
            mouseClick(findChild(page, "activityMembersTab0"))
            compare(subscribers.list.contentY, scrolled)
            compare(subscribers.model.count, 25)
            // A row opens nothing.
            mouseClick(findChild(subscribers, "activityMember_9025"), 300, 28)
            compare(ActivityTest.depth(), 2)
            ActivityTest.back()
            tryVerify(() => ActivityTest.depth() === 1, 10000)
        }

        function test_membersWithoutATotalCountWhatIsLoaded() {
            const id = ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            ActivityTest.membersWithoutTotal(20)
            ActivityTest.push("/activity_members?channel-id=e1&activity-id=" + id)
            let tab = null
            tryVerify(() => { tab = findChild(root, "activityMembers_subscriber"); return tab !== null && tab.model.count === 20 }, 10000)
            compare(findChild(tab, "activityMembersCount").text, "Subscribers: 20")
            tab.model.loadMore()
            tryCompare(tab.model, "count", 40, 10000)
            compare(findChild(tab, "activityMembersCount").text, "Subscribers: 40")
            ActivityTest.back()
            tryVerify(() => ActivityTest.depth() === 1, 10000)
        }

        function test_aFailedMembersPageShowsTheNetworkError() {
            const id = ActivityTest.seed("Board game night", 90, 0, 2, "example.org/games")
            ActivityTest.fail("EventApi.getActivitySubscribers", "down")
            ActivityTest.push("/activity_members?channel-id=e1&activity-id=" + id)
            let tab = null
            tryVerify(() => { tab = findChild(root, "activityMembers_subscriber"); return tab !== null && tab.model.phase === "error" }, 10000)
            verify(findChild(tab, "activityMembersError").visible)
            verify(!findChild(tab, "activityMembersCount").visible, "no count line over the error")
            ActivityTest.back()
            tryVerify(() => ActivityTest.depth() === 1, 10000)
        }
    }
}
