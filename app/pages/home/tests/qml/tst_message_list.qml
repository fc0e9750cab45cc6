import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Im
import Korvella.HomeTest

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
        id: skeletonComponent
        Rectangle {
            width: 968; height: 800
            color: Theme.tokens.colors.background01
            MessageListLoading { objectName: "skeleton"; anchors.fill: parent }
        }
    }

    KorvellaTestCase {
        name: "MessageList"
        when: windowShown

        function find(name) { return findChild(app, name) }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function save(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function visibleRows(view, pred) {
            const out = []
            for (let i = 0; i < view.count; ++i) {
                const item = view.itemAtIndex(i)
                if (item && pred(item)) out.push(item)
            }
            return out
        }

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
            tryVerify(function() { return find("railList").count >= 10 }, 10000)
        }

        function test_1_skeletonHasTwelvePlaceholders() {
            const host = createTemporaryObject(skeletonComponent, window)
            const skeleton = findChild(host, "skeleton")
            let n = 0
            while (findChild(skeleton, "skeleton_" + n) !== null) ++n
            compare(n, 12)
            save(host, "message_list_skeleton")
        }

        function test_2_channelHistoryWithDividers() {
            const community = HomeTest.communityIdByName("Korvella Demo")
            verify(community !== "")
            const general = HomeTest.channelIdByName(community, "general")
            HomeTest.setUnread(general, 5)

            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return pane.controller.communityId === community }, 10000)
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return HomeTest.selectedChannel() === general }, 10000)

            const list = find("messageList")
            verify(list !== null)
            const view = list.view
            // The skeleton gives way to the rows once the first page is in; they never show together.
            tryVerify(function() { return view.count > 0 }, 10000)
            verify(!find("messageListLoading").visible)
            verify(view.visible)

            // The newest message at the bottom, the first unread one under the "New Message" divider.
            tryVerify(function() { return list.controller.atBottom }, 15000)
            waitForRendering(view)
            const newest = view.itemAtIndex(0)
            verify(newest !== null)
            const divided = visibleRows(view, function(item) { return item.showDivider })
            compare(divided.length, 1)
            compare(divided[0].messageId, view.model.data(view.model.index(4, 0), 258))
            // Where the date and "New Message" meet, one divider in its new form.
            const dividers = visibleRows(view, function(item) { return findChild(item, "dateDivider").visible })
            verify(dividers.length >= 1)
            save(app, "message_list_dividers")

            // Scrolling to the oldest loaded message pages the older history in without a reset.
            const first = view.count
            view.positionViewAtEnd()
            tryVerify(function() { return view.count > first }, 15000)
            verify(!list.controller.atBottom)
            // The newest rows were seen at the bottom, so their mark may be cleared by now; five more arrive while
            // the user reads the older history.
            HomeTest.setUnread(general, 5)
            save(app, "message_list_scrolled")

            // Back to the newest.
            const back = findChild(list, "backBottomButton")
            tryVerify(function() { return back.visible }, 15000)
            // Unread messages remain below: the pill with their count rather than the round button.
            verify(back.pill)
            compare(findChild(back, "backBottomLabel").text, "New Message 5")
            compare(list.controller.showMax99(100), "99+")
            mouseClick(back)
            tryVerify(function() { return list.controller.atBottom }, 15000)

            // A tap on an author's picture opens the author's profile card in this community.
            waitForRendering(view)
            const authored = visibleRows(view, function(item) {
                const a = findChild(item, "authorAvatar")
                return a !== null && a.visible
            })
            verify(authored.length > 0)
            const avatar = findChild(authored[0], "authorAvatar")
            // The card sits in a popover beside the picture, above the page.
            const card = function() { return findChild(window.Window.contentItem, "userInfoSheet") }
            mouseClick(avatar)
            tryVerify(function() { return card() !== null }, 10000)
            compare(card().userId, avatar.userId)
            compare(card().communityId, community)
            save(window.Window.contentItem, "message_author_profile")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return card() === null }, 10000)
        }

        // A message shared from another community names it; a tap on its icon opens the community's card, whose
        // "View community" (the guild is joined) switches home to it and closes the card.
        function test_9b_aCrossPostOpensItsCommunityCard() {
            const community = HomeTest.communityIdByName("Korvella Demo")
            const guild = HomeTest.communityIdByName("Korvella Guild")
            const showcase = HomeTest.channelIdByName(community, "showcase")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return pane.controller.communityId === community }, 10000)
            tryVerify(function() { return findChild(pane, "channelRow_" + showcase) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + showcase))
            tryVerify(function() { return HomeTest.selectedChannel() === showcase }, 10000)
            const list = find("messageList")
            tryVerify(function() { return list.view.count > 0 && list.controller.atBottom }, 15000)
            tryVerify(function() { return findChild(list.view.itemAtIndex(0), "crossPostUserRow") !== null }, 10000)
            const row = findChild(list.view.itemAtIndex(0), "crossPostUserRow")
            compare(findChild(row, "crossPostOrigin").text, "Korvella Guild #announcements")
            // The author's own picture and name give way to the community's.
            verify(!findChild(list.view.itemAtIndex(0), "authorAvatar").visible)
            save(app, "message_list_cross_post")

            mouseClick(findChild(row, "crossPostCommunityIcon"))
            tryVerify(function() { return find("communityInfoSheet") !== null }, 10000)
            const card = find("communityInfoSheet")
            compare(card.communityId, guild)
            compare(card.height, 255)
            tryCompare(findChild(card, "communityInfoName"), "text", "Korvella Guild", 10000)
            tryVerify(function() { return findChild(card, "communityInfoMembers").text !== "" }, 10000)
            const view = findChild(card, "communityInfoView")
            verify(view.visible)
            let last = null
            tryVerify(function() {
                const now = view.mapToItem(null, 0, 0)
                const still = last !== null && now.x === last.x && now.y === last.y
                last = now
                return still
            }, 10000)
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                waitForRendering(app)
                save(app, dark ? "message_list_community_card_dark" : "message_list_community_card")
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
            mouseClick(view)
            tryVerify(function() { return find("communityInfoSheet") === null }, 10000)
            tryVerify(function() { return pane.controller.communityId === guild }, 10000)
            // The later screens open the demo on "general", as it was left.
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return pane.controller.communityId === community }, 10000)
            const general = HomeTest.channelIdByName(community, "general")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return HomeTest.selectedChannel() === general }, 10000)
        }

        // A channel with no messages yet shows its beginning, not the loading placeholder for ever.
        function test_9_anEmptyChannelShowsItsStart() {
            const community = HomeTest.communityIdByName("Demo Studio")
            const releases = HomeTest.channelIdByName(community, "releases")
            verify(releases !== "")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return pane.controller.communityId === community }, 10000)
            tryVerify(function() { return findChild(pane, "channelRow_" + releases) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + releases))
            tryVerify(function() { return HomeTest.selectedChannel() === releases }, 10000)
            const list = find("messageList")
            tryVerify(function() { return list.view.count === 1 }, 10000)
            verify(!find("messageListLoading").visible)
            tryVerify(function() {
                const title = findChild(list.view.itemAtIndex(0), "startTitle")
                return title !== null && title.visible && title.text === "# releases"
            }, 10000)
            save(app, "message_list_empty_channel")
        }

        function test_3_composerSendsIntoTheList() {
            // Test 2 left the demo "general" channel open at its newest message.
            const list = find("messageList")
            verify(list !== null)
            const view = list.view
            const composer = findChild(find("composerSlot"), "composerField")
            verify(composer !== null)
            const editor = findChild(composer, "textInput")
            editor.forceActiveFocus()
            const text = "hello from the composer"
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            const general = HomeTest.channelIdByName(HomeTest.communityIdByName("Korvella Demo"), "general")
            const sendPath = "/v2/channels/" + general + "/messages"
            const sends = function() {
                return HomeTest.requests().filter(function(r) { return r.indexOf("POST " + sendPath + " ") === 0 })
            }
            const before = sends().length
            keyClick(Qt.Key_Return)
            compare(editor.text, "", "Enter sends and empties the field")
            tryVerify(function() {
                const newest = view.model.data(view.model.index(0, 0), 257)
                return newest && newest.content === text
            }, 10000)
            tryVerify(function() { return sends().length === before + 1 }, 10000)
            tryVerify(function() {
                return view.model.data(view.model.index(0, 0), 257).sendStatus === "sent"
            }, 10000)
            verify(sends()[before].indexOf(text) > 0, "the body carries the text")
            // The socket's echo of the send is taken over by the pending row: one row, not two.
            wait(300)
            let copies = 0
            for (let i = 0; i < Math.min(view.count, 10); ++i)
                if (view.model.data(view.model.index(i, 0), 257).content === text) ++copies
            compare(copies, 1)
            tryVerify(function() { return list.controller.atBottom }, 10000)
            waitForRendering(view)
            save(app, "chat_pane_sent")
        }

        // The rows stay drawn behind a dialog: the account settings over the open channel.
        function test_5_rowsStayDrawnBehindTheAccountDialog() {
            // Wide enough that the rows' text shows beside the centred card, which is at most 1440 wide.
            window.width = 3000
            const list = find("messageList")
            const view = list.view
            tryVerify(function() { return list.controller.atBottom && view.count > 0 }, 10000)
            waitForRendering(app)
            function drawnColours() {
                const top = window.Window.contentItem
                const shot = grabImage(top)
                const card = findChild(top, "dialogCard")
                const left = list.mapToItem(top, 0, 0)
                const right = card && card.visible ? card.mapToItem(top, 0, 0).x : left.x + list.width
                const seen = {}
                let n = 0
                for (let y = left.y + 8; y < left.y + list.height - 8; y += 3)
                    for (let x = left.x + 8; x < right - 8; x += 3) {
                        const c = String(shot.pixel(x, y))
                        if (!seen[c]) { seen[c] = true; ++n }
                    }
                return n
            }
            verify(drawnColours() > 8, "rows drawn before the dialog")
            mouseClick(find("userBarSettings"))
            tryVerify(function() { return HomeTest.location() === "/settings/account" }, 10000)
            const top = window.Window.contentItem
            tryVerify(function() { const d = findChild(top, "dialogCard"); return d !== null && d.visible }, 10000)
            wait(400)
            waitForRendering(app)
            verify(view.visible && view.count > 0)
            verify(drawnColours() > 8, "rows drawn behind the dialog")
            save(top, "message_list_behind_dialog")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return findChild(top, "dialogCard") === null }, 10000)
            window.width = 1280
        }

        function test_4_peerMessageArrivesLive() {
            const list = find("messageList")
            const view = list.view
            const general = HomeTest.channelIdByName(HomeTest.communityIdByName("Korvella Demo"), "general")
            tryVerify(function() { return list.controller.atBottom }, 10000)
            HomeTest.pushPeerMessage(general, "a live hello from mira")
            tryVerify(function() {
                const newest = view.model.data(view.model.index(0, 0), 257)
                return newest && newest.content === "a live hello from mira"
            }, 10000)
            compare(view.model.data(view.model.index(0, 0), 257).author !== "", true)
        }
    }
}
