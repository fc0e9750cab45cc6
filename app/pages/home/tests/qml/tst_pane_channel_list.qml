import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.HomeTest
import Korvella.Home.Components

Item {
    id: window
    width: 1280
    height: 800

    MyApp {
        id: app
        anchors.fill: parent
        shell: TestShell
    }

    SignalSpy { id: inviteSpy; signalName: "inviteSheetRequested" }
    Component { id: paneComponent; ChannelListPane { anchors.fill: parent } }

    KorvellaTestCase {
        name: "ChannelListPane"
        when: windowShown

        function find(name) { return findChild(app, name) }
        function popup(name) { return findChild(UiHost.layer.popupLayer, name) }
        // The "@NEW" indicators exist only while shown.
        function shows(name) { const item = find(name); return item !== null && item.visible }
        function pane() { return find("channelListPane") }
        function row(channelId) { return findChild(pane(), "channelRow_" + channelId) }
        // Rows are built only while in view: bring the row in first.
        function shown(channelId) {
            const index = pane().controller.rowIndexOf(channelId)
            if (index >= 0)
                find("channelList").positionViewAtIndex(index, ListView.Contain)
            return row(channelId)
        }
        function toTop() { find("channelList").positionViewAtBeginning(); return true }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function save(name) {
            let done = false
            app.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        // A row of the open menu, by its label.
        function menuRow(label) {
            const col = findChild(findChild(popup("menuOverlay"), "menuScroll"), "menuEntry").parent
            for (let i = 0; i < col.children.length; ++i)
                if (col.children[i].objectName === "menuEntry" && col.children[i].entry.label === label) return col.children[i]
            return null
        }
        function labels(entries) {
            return entries.filter(e => !e.isDivider).map(e => e.label)
        }
        function openCommunity(id) {
            const item = findChild(find("railList"), "railItem_" + id)
            verify(item !== null, id)
            mouseClick(item)
            tryVerify(function() { return pane().controller.communityId === id }, 10000)
        }
        function openGuild() {
            openCommunity(HomeTest.demoId("guild"))
            tryVerify(function() { return find("channelList").count > 40 }, 10000)
            return HomeTest.demoId("guild")
        }
        // How many menu rows show a trailing indicator.
        function activeTrailing(item) {
            let n = item.objectName === "menuTrailing" && item.active ? 1 : 0
            for (let i = 0; i < item.children.length; ++i)
                n += activeTrailing(item.children[i])
            return n
        }
        function dialogOpen() { return HomeTest.location().indexOf("/confirm") === 0 }

        function initTestCase() {
            if (HomeTest.signedIn())
                return
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginPage") !== null }, 10000)
            wait(50)
            mouseClick(find("switchAccountKind"))
            typeInto("emailField", "demo@korvella.local")
            typeInto("passwordField", "demo-password")
            mouseClick(find("submitButton"))
            tryVerify(function() { return find("homePage") !== null }, 10000)
            tryCompare(find("railList"), "count", 11, 10000)  // the demo account has joined eleven
        }

        // A pane made before its width arrives (as at the start, the home laid out after it): its header grows by
        // the banner's height once the width comes, and the list must still rest at its top with the full banner.
        function test_0_aPaneWidenedAfterItIsMadeRestsAtItsTop() {
            const guild = openGuild()
            const slot = createTemporaryQmlObject("import QtQuick; Item { width: 0; height: 700 }", window)
            const made = createTemporaryObject(paneComponent, slot, { communityId: guild })
            const list = findChild(made, "channelList")
            tryVerify(function() { return list.count > 40 }, 10000)
            waitForRendering(made)
            slot.width = 254
            waitForRendering(made)
            compare(list.scrollOffset, 0)
            compare(list.contentY, list.headerItem.y)
            compare(findChild(made, "communityBanner").height, 127)

            // Widened again at its top it stays there; scrolled down, its rows keep their place.
            slot.width = 300
            waitForRendering(made)
            compare(list.scrollOffset, 0)
            compare(findChild(made, "communityBanner").height, 150)
            list.positionViewAtIndex(20, ListView.Beginning)
            waitForRendering(made)
            compare(list.indexAt(0, list.contentY + 1), 20)
            const rowTop = list.itemAtIndex(20).y - list.contentY
            slot.width = 254
            waitForRendering(made)
            compare(list.indexAt(0, list.contentY + 1), 20)
            compare(list.itemAtIndex(20).y - list.contentY, rowTop)
            compare(findChild(made, "communityBanner").height, 44)
        }

        function test_1_rowsOpenChannelsAndCategoriesFold() {
            const guild = openGuild()
            const welcome = HomeTest.channelIdByName(guild, "welcome")
            const topics = HomeTest.channelIdByName(guild, "TOPICS 1")
            const topic1 = HomeTest.channelIdByName(guild, "topic-1")
            // A channel no member may view still shows to the owner; the voice rows are 40 high.
            verify(shown(HomeTest.channelIdByName(guild, "moderators")) !== null)
            compare(shown(HomeTest.channelIdByName(guild, "Stage")).height, 40)
            compare(shown(topics).height, 32)
            toTop()

            mouseClick(shown(welcome))
            tryVerify(function() { return HomeTest.selectedChannel() === welcome }, 10000)
            tryCompare(find("chatPaneTitle"), "text", "# welcome", 10000)
            tryVerify(function() { return row(welcome).selected }, 10000)
            save("channel_list_pane")
            compare(find("channelViewPlaceholder").active, false)

            // The event channel, drawn as a section entry, gets its own view and not the chat.
            const events = HomeTest.channelIdByName(guild, "Events")
            toTop()
            mouseClick(findChild(pane(), "eventRow"))
            tryVerify(function() { return HomeTest.selectedChannel() === events }, 10000)
            tryCompare(find("channelViewLoader"), "active", true, 10000)
            compare(find("channelViewLoader").item.channelId, events)
            compare(find("channelViewPlaceholder").active, false)
            mouseClick(shown(welcome))
            tryCompare(find("channelViewLoader"), "active", false, 10000)
            // Straight from the circle's view to the event channel's: the Activity Center, not the circle page.
            mouseClick(findChild(pane(), "circleRow"))
            tryVerify(function() { return HomeTest.selectedChannel() === HomeTest.channelIdByName(guild, "Circle") }, 10000)
            tryCompare(find("channelViewLoader"), "active", true, 10000)
            mouseClick(findChild(pane(), "eventRow"))
            tryVerify(function() { return HomeTest.selectedChannel() === events }, 10000)
            tryVerify(function() {
                const view = find("channelViewLoader").item
                return view !== null && view.objectName === "landscapeActivityHomePage" && view.channelId === events
            }, 10000, "the event channel's own view")
            mouseClick(shown(welcome))
            tryCompare(find("channelViewLoader"), "active", false, 10000)

            // Folding a category hides its plain channels; the selected one would stay.
            const before = find("channelList").count
            mouseClick(shown(topics))
            tryVerify(function() { return find("channelList").count === before - 8 }, 10000)
            compare(pane().controller.rowIndexOf(topic1), -1)
            mouseClick(shown(topics))
            tryVerify(function() { return find("channelList").count === before }, 10000)
        }

        function test_1a_exposedEventsMakeTheEventRowTallAndItsTapClearsTheBadge() {
            const guild = openGuild()
            const events = HomeTest.channelIdByName(guild, "Events")
            toTop()
            // The owner may create events: the row shows even with none exposed, one line high.
            tryCompare(findChild(pane(), "eventRow"), "height", 40, 10000)
            HomeTest.exposeEvents(events, 2, 1, "Raid <b>night</b>")
            tryCompare(findChild(pane(), "eventRow"), "height", 56, 10000)
            const row = findChild(pane(), "eventRow")
            compare(findChild(row, "eventTotal").text, "2 events in total")
            compare(findChild(row, "eventState").text, "[Ongoing] ")
            compare(findChild(row, "eventTitle").text, "Raid <b>night</b>")
            verify(findChild(row, "eventLine").visible)
            save("channel_list_pane_events")

            // A first event that has ended keeps the taller entry but drops its line.
            HomeTest.exposeEvents(events, 1, 2, "Old raid")
            tryVerify(function() { return !findChild(findChild(pane(), "eventRow"), "eventLine").visible }, 10000)
            compare(findChild(pane(), "eventRow").height, 56)

            // The desktop row clears the event channel's read state before opening it.
            HomeTest.giveMention(events)
            tryVerify(function() { return HomeTest.badgeCount(events) > 0 }, 10000)
            mouseClick(findChild(pane(), "eventRow"))
            tryVerify(function() { return HomeTest.selectedChannel() === events }, 10000)
            tryVerify(function() { return HomeTest.badgeCount(events) === 0 }, 10000)

            HomeTest.exposeEvents(events, 0, 0, "")
            tryCompare(findChild(pane(), "eventRow"), "height", 40, 10000)
            mouseClick(shown(HomeTest.channelIdByName(guild, "welcome")))
        }

        // A voice channel with people on its call grows by its call line, and the rows under it move with it; it
        // stays under its folded category while the call runs.
        function test_1aa_voiceChannelsShowWhoIsOnTheCall() {
            const guild = openGuild()
            const stage = HomeTest.channelIdByName(guild, "Stage")
            const voice = HomeTest.channelIdByName(guild, "VOICE")
            const quiet = HomeTest.channelIdByName(guild, "Quiet room")
            const c = pane().controller
            const index = c.rowIndexOf(stage)
            compare(shown(stage).height, 40)
            compare(row(stage).callCount, "")
            const gap = c.rowStart(index + 1) - c.rowStart(index)
            HomeTest.joinCall(stage, HomeTest.userIdOf("mira"))
            HomeTest.joinCall(stage, "7001")
            tryCompare(shown(stage), "height", 56, 10000)
            compare(row(stage).callCount, "2/10")
            compare(row(stage).callLabel, "On call")
            verify(findChild(row(stage).parent, "callGlyph") !== null)
            verify(findChild(shown(quiet).parent, "callGlyph") === null)
            compare(c.rowStart(index + 1) - c.rowStart(index), gap + 16)
            compare(shown(quiet).parent.y - row(stage).parent.y, gap + 16)
            wait(100)
            save("channel_list_pane_call")

            mouseClick(shown(voice))
            tryVerify(function() { return c.rowIndexOf(quiet) < 0 }, 10000)
            verify(c.rowIndexOf(stage) >= 0)
            mouseClick(shown(voice))
            tryVerify(function() { return c.rowIndexOf(quiet) >= 0 }, 10000)

            HomeTest.leaveCall(stage, "7001")
            tryCompare(row(stage), "callCount", "1/10", 10000)
            HomeTest.leaveCall(stage, HomeTest.userIdOf("mira"))
            tryCompare(shown(stage), "height", 40, 10000)
            compare(row(stage).callCount, "")
            verify(findChild(row(stage).parent, "callGlyph") === null)
        }

        // The studio's lounge runs a call on the service: opening the studio asks who is in it.
        function test_1ab_openingACommunityFetchesItsRunningCalls() {
            const studio = HomeTest.communityIdByName("Demo Studio")
            openCommunity(studio)
            const lounge = HomeTest.channelIdByName(studio, "Lounge")
            tryVerify(function() { return HomeTest.requestCount("GET", "/v1/channels/" + lounge + "/media/users") > 0 }, 10000)
            tryVerify(function() { return shown(lounge) !== null && shown(lounge).height === 56 }, 10000)
            compare(row(lounge).callCount, "3/10")
        }

        // The pointer over a channel row draws it hovered with its invite and settings buttons; leaving drops them.
        function test_1ac_hoverShowsARowsButtonsUntilThePointerLeaves() {
            const guild = openGuild()
            const r = shown(HomeTest.channelIdByName(guild, "rules"))
            verify(!r.selected)
            verify(findChild(r, "hoverButtons") === null)
            mouseMove(r, 40, r.height / 2)
            tryVerify(function() { return r.hovered && findChild(r, "hoverButtons") !== null }, 10000)
            verify(findChild(r, "inviteButton").visible)
            verify(findChild(r, "settingsButton").visible)
            // On a button the row stays hovered, so its buttons stay under the pointer.
            mouseMove(findChild(r, "inviteButton"))
            wait(50)
            verify(r.hovered && findChild(r, "hoverButtons") !== null)
            mouseMove(pane(), pane().width / 2, 20)
            tryVerify(function() { return !r.hovered && findChild(r, "hoverButtons") === null }, 10000)
        }

        // The owner's categories offer their add button at the row's end; a channel row at rest has no buttons.
        function test_1ae_categoriesOfferTheirAddButton() {
            const guild = openGuild()
            const category = shown(HomeTest.channelIdByName(guild, "TOPICS 1"))
            const add = findChild(category, "categoryAddButton")
            verify(add !== null)
            compare(add.label, "+")
            verify(add.x + add.width <= category.width, "at the row's end")
            verify(findChild(shown(HomeTest.channelIdByName(guild, "topic-1")), "categoryAddButton") === null)
            verify(findChild(shown(HomeTest.channelIdByName(guild, "topic-1")), "hoverButtons") === null)
        }

        // The rows name themselves to assistive technology once it is on, the rows already made included.
        function test_1ad_rowsDescribeThemselvesOnceAccessibilityIsOn() {
            const guild = openGuild()
            const r = shown(HomeTest.channelIdByName(guild, "rules"))
            HomeTest.setAccessibilityActive(true)
            try {
                compare(r.Accessible.role, Accessible.ListItem)
                compare(r.Accessible.name, "rules")
            } finally {
                HomeTest.setAccessibilityActive(false)
            }
        }

        function test_1b_headerNamesTheChannelAndTogglesTheMemberList() {
            openCommunity(HomeTest.demoId("community"))
            const general = HomeTest.demoId("general")
            // The community opens on its first text channel.
            tryVerify(function() { return HomeTest.selectedChannel() === general }, 10000)
            tryCompare(find("channelTitleName"), "text", "general", 10000)
            tryVerify(function() { return find("channelTitleDescription").visible }, 10000)
            verify(find("channelTitleDescription").text.indexOf("Say hello") >= 0)
            compare(find("memberPaneLoader").active, false)
            mouseClick(find("memberListToggle"))
            tryCompare(find("memberPaneLoader"), "active", true, 10000)
            compare(find("memberListToggle").glyph, 0xF133)
            tryVerify(function() { return find("memberList") !== null && find("memberList").count > 0 }, 10000)
            wait(200)
            save("channel_header_member_list")
            mouseClick(find("memberListToggle"))
            tryCompare(find("memberPaneLoader"), "active", false, 10000)
            compare(find("memberListToggle").glyph, 0xF160)
        }

        // On the desktop the name opens the community menu, its dividers where they stand; an entry opens its screen.
        function test_1c_communityHeaderMenuOpensItsScreens() {
            const community = HomeTest.demoId("community")
            openCommunity(community)
            mouseClick(find("communityTitle"))
            tryVerify(function() { return popup("menuOverlay") !== null }, 10000)
            const menu = findChild(pane(), "communityHeaderMenu")
            compare(menu.menuWidth, 220)
            const names = labels(menu.items)
            for (const label of ["Channel Visibility Settings", "Notification Settings", "Privacy Settings"])
                verify(names.indexOf(label) >= 0, label)
            verify(menu.items.filter(e => e.isDivider).length >= 3)
            wait(150)
            save("community_header_menu")
            mouseClick(menuRow("Notification Settings"))
            tryVerify(function() {
                return HomeTest.location().indexOf("/community-notification-settings-page?community-id=" + community) === 0
            }, 10000)
            tryVerify(function() { return popup("menuOverlay") === null }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location().indexOf("/community-notification") !== 0 }, 10000)
        }

        // On the desktop the menu's "Community Settings" opens the community sheet, whose "Settings" opens the hub.
        function test_1ce_headerMenuCommunitySettingsOpensTheCommunitySheet() {
            const community = HomeTest.demoId("community")
            openCommunity(community)
            mouseClick(find("communityTitle"))
            tryVerify(function() { return popup("menuOverlay") !== null && menuRow("Community Settings") !== null }, 10000)
            const still = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const rest = last !== null && now.x === last.x && now.y === last.y
                    last = now
                    return rest
                }, 10000)
            }
            still(menuRow("Community Settings"))
            mouseClick(menuRow("Community Settings"))
            tryVerify(function() { return popup("menuOverlay") === null && find("communityOperation_2") !== null }, 10000)
            compare(find("communityMenuSheet").communityId, community)
            verify(HomeTest.location().indexOf("/community-settings") < 0, "the sheet first, not the hub")
            const settings = find("communityOperation_2")
            still(settings)
            mouseClick(settings)
            tryVerify(function() { return HomeTest.location().indexOf("/community-settings?community-id=" + community) === 0 }, 10000)
            tryVerify(function() { return find("communityMenuSheet") === null }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location().indexOf("/community-settings") !== 0 }, 10000)
        }

        // Outside the desktop layout the name opens the community sheet.
        function test_1ca_communitySheetOpensItsScreens() {
            const community = HomeTest.demoId("community")
            openCommunity(community)
            pane().headerOpensMenu = false
            mouseClick(find("communityTitle"))
            tryVerify(function() { return find("communityOperation_1") !== null }, 10000)
            // "Notification" closes the sheet and opens the community's notification settings.
            mouseClick(find("communityOperation_1"))
            tryVerify(function() {
                return HomeTest.location().indexOf("/community-notification-settings-page?community-id=" + community) === 0
            }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location().indexOf("/community-notification") !== 0 }, 10000)
            pane().headerOpensMenu = true
        }

        // "Invite" closes the sheet and opens "Invite a friend" on a channel of the community.
        function test_1cc_communitySheetInviteOpensTheInviteSheet() {
            const community = HomeTest.demoId("community")
            openCommunity(community)
            pane().headerOpensMenu = false
            mouseClick(find("communityTitle"))
            tryVerify(function() { return find("communityOperation_0") !== null }, 10000)
            const invite = find("communityOperation_0")
            let y = -1
            tryVerify(function() {
                const now = invite.mapToItem(null, 0, 0).y
                const still = now === y
                y = now
                return still
            }, 10000)
            mouseClick(invite)
            tryVerify(function() { return find("communityMenuSheet") === null && find("inviteSheet") !== null }, 10000)
            const sheet = find("inviteSheet")
            tryVerify(function() { return sheet.model.found && sheet.model.inviteChannelId !== "" }, 10000)
            verify(find("searchFriendWidget") !== null)
            tryVerify(function() { return find("inviteLoading") === null || !find("inviteLoading").visible }, 10000)
            save("community_invite_sheet")
            TestShell.routerHost.pop()
            tryVerify(function() { return find("inviteSheet") === null }, 10000)
            pane().headerOpensMenu = true
        }

        // The edit corner is a manager's, in a mobile browser only, and opens the banner settings.
        function test_1cb_bannerEditCornerInAMobileBrowser() {
            const community = HomeTest.demoId("community")
            openCommunity(community)
            toTop()
            verify(!shows("communityBannerEditCorner"))
            pane().mobileBrowser = true
            tryVerify(function() { return shows("communityBannerEditCorner") }, 10000)
            save("channel_list_banner_edit_corner")
            mouseClick(find("communityBannerEditCorner"))
            tryVerify(function() { return HomeTest.location().indexOf("/community-banner-settings-page") === 0 }, 10000)
            verify(HomeTest.location().indexOf(community) > 0)
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location().indexOf("/community-banner") !== 0 }, 10000)
            pane().mobileBrowser = false
        }

        // "Allow Direct Message" is a switch showing the preference; a tap on its row flips it, one on the switch back.
        function test_1d_communitySheetSwitchesDirectMessages() {
            const community = HomeTest.demoId("community")
            openCommunity(community)
            pane().headerOpensMenu = false
            mouseClick(find("communityTitle"))
            pane().headerOpensMenu = true
            tryVerify(function() { return find("allowDmSwitch") !== null }, 10000)
            const allow = find("allowDmSwitch")
            verify(allow.checked)
            wait(150)
            save("community_sheet")
            mouseClick(allow.parent.parent, 40, allow.parent.parent.height / 2)
            tryVerify(function() { return !allow.checked }, 10000)
            mouseClick(allow)
            tryVerify(function() { return allow.checked }, 10000)
            verify(find("communityMenuSheet") !== null, "the switch leaves the sheet open")
            mouseClick(app, app.width - 10, app.height - 10)  // outside the sheet
            tryVerify(function() { return find("communityMenuSheet") === null }, 10000)
        }

        function test_2_mentionFarDownShowsNewAndScrollsToIt() {
            const guild = openGuild()
            const target = HomeTest.demoId("mentionChannel")
            const list = find("channelList")
            list.positionViewAtBeginning()
            verify(!shows("unreadBelow"))
            HomeTest.giveMention(target)
            tryVerify(function() { return shows("unreadBelow") }, 10000)
            compare(find("unreadBelow").label, "@NEW")
            verify(!shows("unreadAbove"))
            mouseClick(find("unreadBelow"))
            wait(400)
            tryVerify(function() { return !shows("unreadBelow") }, 10000)
            const r = row(target)
            verify(r !== null)
            const y = r.mapToItem(list, 0, 0).y
            verify(y >= 0 && y + r.height <= list.height + 1, "scrolled into view: " + y)
            compare(findChild(r, "unreadBadge").count, 1)
            // Back at the top the mention is below again; scrolled past it, it is above.
            list.positionViewAtEnd()
            tryVerify(function() { return !shows("unreadBelow") && !shows("unreadAbove") }, 10000)
            list.positionViewAtBeginning()
            tryVerify(function() { return shows("unreadBelow") }, 10000)
        }

        function test_2b_mutedChannelCountsNothing() {
            const guild = openGuild()
            const channel = HomeTest.channelIdByName(guild, "topic-3")
            HomeTest.giveMention(channel)
            tryVerify(function() { return HomeTest.badgeCount(channel) > 0 }, 10000)
            HomeTest.muteForever(channel)
            tryVerify(function() { return HomeTest.badgeCount(channel) === 0 }, 10000)
        }

        function test_3_menuEntriesByChannelType() {
            const guild = openGuild()
            const c = pane().controller
            const text = labels(c.menuEntries(HomeTest.channelIdByName(guild, "welcome")))
            compare(text, ["Mark As Read", "Favorite", "Invite", "Delete from the List", "Auto Translate", "Edit Channel",
                           "Copy Channel"])
            const voice = labels(c.menuEntries(HomeTest.channelIdByName(guild, "Stage")))
            verify(voice.indexOf("Mark As Read") < 0 && voice.indexOf("Auto Translate") < 0)
            verify(voice.indexOf("Unfollow Channel Category") >= 0)
            const category = c.menuEntries(HomeTest.channelIdByName(guild, "VOICE")).filter(e => !e.isDivider)
            compare(category[0].label, "Mark As Read")
            compare(category[0].enabled, false)
            compare(labels(category), ["Mark As Read", "Delete from the List", "Edit Category", "Create Channel"])
            // Every entry carries an icon, so the labels of the menu line up.
            for (const name of ["welcome", "Stage", "VOICE", "website"])
                for (const e of c.menuEntries(HomeTest.channelIdByName(guild, name)).filter(e => !e.isDivider))
                    verify(e.icon > 0, name + ": " + e.label)
            verify(labels(c.menuEntries(HomeTest.channelIdByName(guild, "website"))).indexOf("Copy Link") >= 0)

            // A right click on a row opens the pane's menu at the pointer with the same entries, a divider between
            // groups; the next row's right click fills it with that row's. The menu is made at the first.
            const welcomeRow = shown(HomeTest.channelIdByName(guild, "welcome"))
            mouseClick(welcomeRow, 60, welcomeRow.height / 2, Qt.RightButton)
            tryVerify(function() { return popup("menuOverlay") !== null }, 10000)
            const menu = findChild(pane(), "channelMenu")
            compare(labels(menu.items), text)
            compare(menu.items.filter(e => e.isDivider).length, 3)
            compare(menu.menuWidth, 220)
            // "Auto Translate" carries a check box that shows the switch, off as well as on.
            const translate = () => menu.items.find(e => e.label === "Auto Translate")
            compare(translate().trailing.kind, "checkbox")
            compare(translate().trailing.value, false)
            verify(activeTrailing(popup("menuOverlay")) === 1)
            mouseClick(findChild(popup("menuOverlay"), "menuBlocker"), 5, 5)
            tryVerify(function() { return popup("menuOverlay") === null }, 10000)
            c.runMenuAction(HomeTest.channelIdByName(guild, "welcome"), 9)
            tryVerify(function() {
                return c.menuEntries(HomeTest.channelIdByName(guild, "welcome"))
                        .find(e => e.label === "Auto Translate").checked === true }, 10000)
            mouseClick(welcomeRow, 60, welcomeRow.height / 2, Qt.RightButton)
            tryVerify(function() { return popup("menuOverlay") !== null }, 10000)
            compare(translate().trailing.value, true)
            mouseClick(findChild(popup("menuOverlay"), "menuBlocker"), 5, 5)
            tryVerify(function() { return popup("menuOverlay") === null }, 10000)
            c.runMenuAction(HomeTest.channelIdByName(guild, "welcome"), 9)
            tryVerify(function() {
                return c.menuEntries(HomeTest.channelIdByName(guild, "welcome"))
                        .find(e => e.label === "Auto Translate").checked === false }, 10000)
            const voiceRow = shown(HomeTest.channelIdByName(guild, "VOICE"))
            mouseClick(voiceRow, 60, voiceRow.height / 2, Qt.RightButton)
            tryVerify(function() { return popup("menuOverlay") !== null }, 10000)
            compare(labels(menu.items), labels(category))
            mouseClick(findChild(popup("menuOverlay"), "menuBlocker"), 5, 5)
            tryVerify(function() { return popup("menuOverlay") === null }, 10000)
        }

        function test_3a_circleManagementOpensItsSheet() {
            const guild = openGuild()
            const circle = HomeTest.channelIdByName(guild, "Circle")
            const c = pane().controller
            verify(labels(c.menuEntries(circle)).indexOf("Circle Management") >= 0)
            c.runMenuAction(circle, 14)
            tryVerify(function() { return HomeTest.location().indexOf("/modal-sheet") === 0 }, 10000)
            tryVerify(function() { return find("modalSheetDialog") !== null }, 10000)
            const sheet = find("modalSheetDialog")
            tryVerify(function() { return findChild(sheet, "sheetTitleBar") !== null }, 10000)
            compare(findChild(sheet, "sheetTitleBar").title, "Circle Management")
            // The sheet's content is the circle pages' own: the placeholder names it and the circle.
            verify(findChild(sheet, "placeholderRoute").text.indexOf("CircleManagementWidget") >= 0)
            compare(findChild(sheet, "placeholderParameters").text,
                    "Parameters\ncircle-id=" + circle + "\ncommunity-id=" + guild)
            waitForRendering(app)
            save("circle_management_sheet")
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location().indexOf("/modal-sheet") !== 0 }, 10000)
        }

        function test_4_favouriteAndVisibilityReachTheService() {
            const guild = openGuild()
            const c = pane().controller
            const welcome = HomeTest.channelIdByName(guild, "welcome")
            const writes = HomeTest.requestCount("PATCH", "/v1/users/settings")
            c.runMenuAction(welcome, 1)  // favourite
            tryVerify(function() { return HomeTest.favorited(welcome) }, 10000)
            tryVerify(function() { return toTop() && find("favoritesTitle") !== null }, 10000)
            tryVerify(function() { return HomeTest.requestCount("PATCH", "/v1/users/settings") > writes }, 10000)

            // A channel inside a shown category unfollows the category; then it offers its own item.
            const stage = HomeTest.channelIdByName(guild, "Stage")
            const voice = HomeTest.channelIdByName(guild, "VOICE")
            c.runMenuAction(stage, 4)
            tryVerify(function() { return HomeTest.hidden(voice) }, 10000)
            tryVerify(function() { return labels(c.menuEntries(stage)).indexOf("Delete from the List") >= 0 }, 10000)
            c.runMenuAction(voice, 6)  // display the category again
            tryVerify(function() { return !HomeTest.hidden(voice) }, 10000)

            // Favouring a hidden channel shows it again.
            c.runMenuAction(stage, 5)
            tryVerify(function() { return HomeTest.hidden(stage) }, 10000)
            c.runMenuAction(stage, 1)
            tryVerify(function() { return HomeTest.favorited(stage) && !HomeTest.hidden(stage) }, 10000)
            c.runMenuAction(stage, 2)
            c.runMenuAction(welcome, 2)
            tryVerify(function() { return toTop() && find("favoritesTitle") === null }, 10000)
        }

        function test_5_deleteAndItsRefusal() {
            const guild = openGuild()
            const c = pane().controller
            const doomed = HomeTest.channelIdByName(guild, "topic-9")
            c.deleteChannel(doomed)
            // Rows far down may have no delegate yet, so the pane's own rows tell whether it is gone.
            tryVerify(function() { return HomeTest.requestCount("DELETE", "/v1/channels/" + doomed) === 1 }, 10000)
            tryVerify(function() { return c.rowIndexOf(doomed) < 0 && row(doomed) === null }, 10000)
            verify(!HomeTest.channelOnService(doomed))

            const kept = HomeTest.channelIdByName(guild, "topic-10")
            HomeTest.forgetOnService(kept)
            c.deleteChannel(kept)
            tryVerify(function() { return HomeTest.requestCount("DELETE", "/v1/channels/" + kept) === 1 }, 10000)
            wait(500)
            verify(pane().controller.rowIndexOf(kept) >= 0)
        }

        function test_6_copyDialogCopiesUnderTheSourceName() {
            const guild = openGuild()
            const c = pane().controller
            const source = HomeTest.channelIdByName(guild, "welcome")
            c.runMenuAction(source, 13)
            tryVerify(function() { return find("copyChannelDone") !== null }, 10000)
            waitForRendering(app)
            save("copy_channel_dialog")
            mouseClick(find("copyChannelDone"))
            tryVerify(function() { return find("copyChannelContent") === null }, 10000)
            tryVerify(function() { return HomeTest.requestCount("POST", "/v1/channel/" + source + "/copy") === 1 }, 10000)
            // A text copy becomes the selection.
            tryVerify(function() { return HomeTest.selectedChannel() !== "" && HomeTest.selectedChannel() !== source }, 10000)

            const voice = HomeTest.channelIdByName(guild, "Quiet room")
            const before = HomeTest.selectedChannel()
            c.copyChannel(voice, "Quiet room")
            tryVerify(function() { return HomeTest.requestCount("POST", "/v1/channel/" + voice + "/copy") === 1 }, 10000)
            wait(200)
            compare(HomeTest.selectedChannel(), before)
        }

        function test_7_invitePauseRefusesUntilItEnds() {
            const guild = openGuild()
            inviteSpy.target = pane()
            inviteSpy.clear()
            HomeTest.setPaneClock(1000000)
            HomeTest.pauseInvites(guild, 2000000)
            toTop()
            mouseClick(find("paneInviteButton"))
            tryVerify(dialogOpen, 10000)
            compare(inviteSpy.count, 0)
            TestShell.routerHost.pop()
            tryVerify(function() { return !dialogOpen() }, 10000)
            HomeTest.setPaneClock(2000001)
            toTop()
            mouseClick(find("paneInviteButton"))
            tryCompare(inviteSpy, "count", 1, 10000)
            // The running home opens the community's invite page for it.
            tryVerify(function() { return HomeTest.location().indexOf("/community-invite-page?community-id=" + guild) === 0 }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location().indexOf("/community-invite-page") !== 0 }, 10000)
        }

        function test_8_bannedViews() {
            openCommunity(HomeTest.demoId("bannedOwned"))
            tryVerify(function() { return find("communityBannedView") !== null }, 10000)
            const appeal = find("bannedAppeal"), leave = find("bannedLeave")
            verify(appeal.visible)
            compare(leave.label, "Disband Community")
            compare(appeal.width, leave.width)
            // The long label fits uncut: the buttons may be wider than the text above.
            verify(leave.width >= leave.implicitWidth, leave.width + " < " + leave.implicitWidth)
            verify(find("bannedMessage").text.indexOf("until") > 0)
            // The channel beside it shows the banned view too: no history, title or composer.
            tryVerify(function() { return find("chatPaneBannedView") !== null }, 10000)
            verify(find("chatListLoader").item === null)
            verify(!find("composerSlot").visible)
            verify(find("chatPaneBannedView").width <= 375)
            const chatLeave = findChild(find("chatPaneBannedView"), "bannedLeave")
            verify(chatLeave.width >= chatLeave.implicitWidth, chatLeave.width + " < " + chatLeave.implicitWidth)
            // "Appeal" opens the desktop's feedback card for the banned community.
            mouseClick(findChild(find("chatPaneBannedView"), "bannedAppeal"))
            tryVerify(function() {
                return HomeTest.location() === "/feedback/dialog?feedback-source=community-banned&target-id="
                        + HomeTest.demoId("bannedOwned")
            }, 10000)
            TestShell.routerHost.pop()
            tryVerify(function() { return HomeTest.location().indexOf("/feedback") !== 0 }, 10000)
            save("community_banned")

            openCommunity(HomeTest.demoId("bannedMember"))
            tryVerify(function() { return find("bannedLeave").label === "Leave Community" }, 10000)
            verify(!find("bannedAppeal").visible)
            verify(find("bannedLeave").width >= find("bannedMessage").width)
            compare(find("bannedMessage").text,
                    "This community has been banned for violating community guidelines and is currently unavailable for community activities")

            verify(find("chatPaneBannedView") !== null)
            // A refused leave keeps the dialog.
            HomeTest.forgetMembership(HomeTest.demoId("bannedMember"))
            mouseClick(find("bannedLeave"))
            tryVerify(function() { return find("dialogOkButton") !== null }, 10000)
            verify(find("bannedConfirmWarning").text.indexOf("Are you sure you want to leave Old Arcade?") === 0)
            mouseClick(find("dialogOkButton"))
            tryVerify(function() {
                return HomeTest.requestCount("DELETE", "/v1/communities/exit/" + HomeTest.demoId("bannedMember")) === 1
            }, 10000)
            wait(200)
            verify(find("dialogOkButton") !== null)
            keyClick(Qt.Key_Escape)
        }

        // A plain member's menu ends with report and leave; leaving the open community lands on the friends page.
        function test_8b_ownersGuideSitsAboveTheChannelsAndOpensItsSheet() {
            const guild = openGuild()
            const panel = findChild(pane(), "communityGuidePanel")
            verify(panel !== null && !panel.visible, "no guide, no panel")
            HomeTest.buildGuide(guild, 1)
            tryVerify(() => panel.visible, 10000)
            compare(findChild(panel, "guidePanelCount").text, "1/3")
            const invite = find("paneInviteButton")
            // The header lays itself out again on the next frame.
            tryVerify(() => panel.mapToItem(pane(), 0, 0).y > invite.mapToItem(pane(), 0, invite.height).y, 10000, "below the invite button")
            tryVerify(() => row(HomeTest.channelIdByName(guild, "welcome")).mapToItem(pane(), 0, 0).y
                            > panel.mapToItem(pane(), 0, panel.height).y, 10000, "above the channels")
            waitForRendering(pane())
            let saved = false
            pane().grabToImage(function(r) { r.saveToFile(HomeTest.screenshot("pane_guide_panel")); saved = true })
            tryVerify(() => saved, 10000)
            mouseClick(panel)
            tryVerify(() => find("communityGuideSheet") !== null, 10000)
            tryVerify(() => find("guideTask_1") !== null && find("guideTask_1").height > 0, 10000)
            wait(400)  // the sheet slides in
            mouseClick(find("guideTask_1"))
            tryVerify(() => HomeTest.location().indexOf("/community-settings/roles?community-id=" + guild) === 0, 10000)
            TestShell.routerHost.go("/channels/" + guild)
            HomeTest.buildGuide(guild, -1)
            verify(!panel.visible, "a cleared guide leaves the pane")
        }

        function test_9_leavingTheOpenCommunityFromItsMenuGoesToTheFriends() {
            const hiking = HomeTest.communityIdByName("Hiking Club")
            openCommunity(hiking)
            mouseClick(find("communityTitle"))
            tryVerify(function() { return popup("menuOverlay") !== null }, 10000)
            const items = findChild(pane(), "communityHeaderMenu").items
            verify(items[0].isDivider, "no invitation rights: the divider comes first")
            const names = labels(items)
            compare(names[names.length - 1], "Leave Community")
            verify(names.indexOf("Report Community") >= 0)
            verify(names.indexOf("Create Channel") < 0 && names.indexOf("Community Settings") < 0)
            mouseClick(menuRow("Leave Community"))
            tryVerify(function() { return find("dialogOkButton") !== null }, 10000)
            // Refused: the service's message as an error toast, the confirmation still open, the community kept.
            HomeTest.refuseLeaves(true)
            mouseClick(find("dialogOkButton"))
            tryVerify(function() { return HomeTest.requestCount("DELETE", "/v1/communities/exit/" + hiking) === 1 }, 10000)
            tryVerify(function() {
                return Toast.current !== null && (findChild(Toast.current, "toastText") || Toast.current).text === "leave refused"
            }, 10000)
            verify(find("dialogOkButton") !== null)
            verify(findChild(find("railList"), "railItem_" + hiking) !== null)
            HomeTest.refuseLeaves(false)
            // The toast may lie over the confirmation's button: the second press waits until it has gone.
            tryVerify(function() { return Toast.current === null }, 15000)
            tryVerify(function() { const ok = find("dialogOkButton"); return ok !== null && ok.enabled }, 10000)
            mouseClick(find("dialogOkButton"))
            tryVerify(function() { return HomeTest.requestCount("DELETE", "/v1/communities/exit/" + hiking) === 2 }, 10000)
            tryVerify(function() { return HomeTest.location() === "/friend" }, 10000)
            tryVerify(function() { return findChild(find("railList"), "railItem_" + hiking) === null }, 10000)
            tryVerify(function() { return find("dialogOkButton") === null }, 10000)
        }
    }
}
