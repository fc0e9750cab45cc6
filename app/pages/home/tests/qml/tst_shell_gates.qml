import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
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

    KorvellaTestCase {
        name: "HomeShell"
        when: windowShown

        property string gated
        readonly property double now: 1800000000000

        function find(name) { return findChild(app, name) }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function shot(name) {
            waitForRendering(app)
            let done = false
            app.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function shows(name) {
            const item = find(name)
            return item !== null && item.visible && item.height > 0
        }
        function openChannel(name) {
            const channel = HomeTest.channelIdByName(gated, name)
            verify(channel !== "", name)
            const list = find("railList")
            for (let i = 0; i < list.count; ++i)
                if (list.model.data(list.model.index(i, 0), 257) === gated)
                    list.positionViewAtIndex(i, ListView.Contain)
            tryVerify(function() { return findChild(list, "railItem_" + gated) !== null }, 10000)
            const railItem = findChild(list, "railItem_" + gated)
            mouseClick(railItem)
            const pane = find("channelListSlot")
            tryVerify(function() { return findChild(pane, "channelRow_" + channel) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + channel))
            tryVerify(function() { return HomeTest.selectedChannel() === channel }, 10000)
            tryVerify(function() { return find("composerSlot") !== null && find("composerSlot").gate.channelId === channel }, 10000)
            return find("composerSlot").gate
        }

        function initTestCase() {
            gated = HomeTest.addGatedCommunity()
            if (HomeTest.signedIn()) {
                HomeTest.fetchCommunity(gated)
                tryVerify(function() { return HomeTest.communityHeld(gated) }, 10000)
                return
            }
            TestShell.routerHost.go("/mobile-login")
            tryVerify(function() { return find("loginPage") !== null }, 10000)
            wait(50)
            mouseClick(find("switchAccountKind"))
            typeInto("emailField", "demo@korvella.local")
            typeInto("passwordField", "demo-password")
            mouseClick(find("submitButton"))
            tryVerify(function() { return find("homePage") !== null }, 10000)
            tryVerify(function() { return HomeTest.communityHeld(gated) }, 10000)
        }

        function test_1_memberMayWriteUntilMutedAndAgainAfterTheCountdown() {
            HomeTest.setChatClock(now)
            const gate = openChannel("lobby")
            tryCompare(gate, "bar", "input", 10000)
            tryVerify(function() { return find("composerLoader").active }, 10000)
            verify(!shows("mayNoSendPermission"))

            HomeTest.muteMe(gated, now + 60000)
            tryCompare(gate, "bar", "muted", 10000)
            verify(!find("composerLoader").active)
            tryVerify(function() { return shows("muteNotice") }, 10000)
            compare(findChild(find("muteNotice"), "blockedBarText").text, "You have been temporarily prohibited from speaking")
            tryCompare(find("muteCountdown"), "text", "00:01:00", 10000)
            HomeTest.setChatClock(now + 1000)
            tryCompare(find("muteCountdown"), "text", "00:00:59", 10000)
            shot("home_gate_muted")

            // The countdown ends: the composer comes back without reopening the channel.
            HomeTest.setChatClock(now + 60000)
            tryCompare(gate, "bar", "input", 10000)
            tryVerify(function() { return find("composerLoader").active && !shows("muteNotice") }, 10000)
            HomeTest.muteMe(gated, 0)
        }

        function test_1a_aMuteFromTheServiceArrivesOverTheSocket() {
            HomeTest.setChatClock(Date.now())
            const gate = openChannel("lobby")
            tryCompare(gate, "bar", "input", 10000)
            HomeTest.muteMeOnService(gated, 3600)
            tryCompare(gate, "bar", "muted", 10000)
            tryVerify(function() { return /^(01:00:00|00:59:5\d)$/.test(find("muteCountdown").text) }, 10000)
            // Lifted: the frame carries no end any more and the composer is back.
            HomeTest.muteMeOnService(gated, 0)
            tryCompare(gate, "bar", "input", 10000)
        }

        function test_2_noSendPermissionShowsTheNoticeInsteadOfTheComposer() {
            const gate = openChannel("quiet")
            tryCompare(gate, "notice", "noPermission", 10000)
            compare(gate.bar, "none")
            tryVerify(function() { return shows("mayNoSendPermission") }, 10000)
            verify(!find("composerLoader").active)
            compare(findChild(find("mayNoSendPermission"), "blockedBarText").text,
                    "There is no input permission for this channel")
            verify(!findChild(find("mayNoSendPermission"), "subscribeMessagesButton").visible)
            shot("home_gate_no_permission")
        }

        function test_3_noticeChannelOffersToSubscribe() {
            const gate = openChannel("news")
            tryCompare(gate, "notice", "subscribe", 10000)
            tryVerify(function() { return shows("mayNoSendPermission") }, 10000)
            const notice = find("mayNoSendPermission")
            compare(findChild(notice, "blockedBarText").text,
                    "After subscribing to a channel, your community can be informed of the channel's messages")
            const button = findChild(notice, "subscribeMessagesButton")
            verify(button.visible)
            compare(button.label, "Subscribe Messages")
            const asked = { id: "" }
            const done = function(id) { asked.id = id }
            gate.subscribeRequested.connect(done)
            const before = HomeTest.location()
            mouseClick(button)
            tryVerify(function() { return asked.id === gate.channelId }, 10000)
            gate.subscribeRequested.disconnect(done)
            // The subscription picker opens over the home; the next test starts without it.
            tryVerify(function() { return HomeTest.location() !== before }, 10000)
            shot("home_gate_subscribe")
            TestShell.routerHost.go(before)
            tryVerify(function() { return HomeTest.location() === before }, 10000)
        }

        function test_4_userBarShowsTheUserAndOpensTheProfileEditing() {
            const bar = find("userBar")
            verify(bar !== null && bar.visible)
            tryCompare(findChild(bar, "userBarUsername"), "text", "demo", 10000)
            shot("home_user_bar")
            const before = HomeTest.location()
            mouseClick(find("userBarProfile"))
            tryVerify(function() { return HomeTest.location() === "/edit_profile_page" }, 10000)
            TestShell.routerHost.go(before)
            tryVerify(function() { return HomeTest.location() === before }, 10000)
            mouseClick(find("userBarSettings"))
            tryVerify(function() { return HomeTest.location() === "/settings/account" }, 10000)
            TestShell.routerHost.go(before)
            tryVerify(function() { return HomeTest.location() === before }, 10000)
        }

        function test_4b_aWidgetLinkOpensItsCommunityOrItsPreview() {
            const studio = HomeTest.communityIdByName("Demo Studio")
            HomeTest.incomingLink("korvella://widget?communityId=" + studio)
            tryVerify(function() { return HomeTest.location().indexOf("/channels/" + studio) === 0 }, 10000)

            const id = HomeTest.demoId("visitorCommunity")
            verify(!HomeTest.communityHeld(id))
            HomeTest.clearRequests()
            HomeTest.incomingLink("korvella://widget?communityId=" + id)
            tryVerify(function() { return shows("visitorRail") }, 10000)
            tryVerify(function() { return HomeTest.visitorCommunity() === id }, 10000)
            // Left at once, before the community's answer: the late answer must not put it in the user's list.
            mouseClick(find("exitPreviewButton"))
            tryVerify(function() { return !shows("visitorRail") }, 10000)
            tryVerify(function() { return HomeTest.requestCount("GET", "/v1/communities/" + id) >= 1 }, 10000)
            wait(500)
            verify(!HomeTest.communityHeld(id))
            compare(HomeTest.requestCount("GET", "/v1/communities/" + id), 1)  // one load for the preview
            verify(HomeTest.lastCommunitySort().indexOf(id) < 0, "the order sent names no previewed community")
        }

        function test_5_visitorPreviewJoinRefusedExitAndJoin() {
            const id = HomeTest.demoId("visitorCommunity")
            const welcome = HomeTest.demoId("visitorChannel")
            verify(id !== "" && !HomeTest.communityHeld(id))
            HomeTest.clearRequests()
            HomeTest.openVisitor(id)
            tryVerify(function() { return shows("visitorRail") }, 10000)
            tryVerify(function() { return HomeTest.visitorChannel() === welcome }, 10000)
            verify(HomeTest.requestCount("GET", "/v1/communities/" + id) >= 1)
            tryVerify(function() { return find("joinCommunityView") !== null && find("joinCommunityView").visible }, 10000)
            compare(find("joinCommunityView").height, 84)
            verify(!find("composerLoader").active)
            compare(findChild(find("joinCommunityView"), "joinText").text, "Please join the community")
            tryVerify(function() { return find("railItem_visitor").tooltip === "Quiet Meadow" }, 10000)
            shot("home_visitor_preview")

            // A refused join keeps the preview.
            HomeTest.refuseJoins(true)
            const joinButton = findChild(find("joinCommunityView"), "joinCommunityButton")
            verify(joinButton.visible && !joinButton.disabled)
            mouseClick(joinButton)
            tryVerify(function() { return HomeTest.requestCount("POST", "/v1/communities/join/" + id) === 1 }, 10000)
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "join refused" }, 10000)
            wait(200)
            verify(shows("visitorRail"))
            compare(HomeTest.visitorCommunity(), id)
            HomeTest.refuseJoins(false)

            // "Exit Preview" forgets the community.
            mouseClick(find("exitPreviewButton"))
            tryVerify(function() { return !shows("visitorRail") }, 10000)
            tryVerify(function() { return !HomeTest.communityHeld(id) }, 10000)
            compare(HomeTest.visitorCommunity(), "")

            // Previewed again and joined: the community is selected and stays.
            HomeTest.openVisitor(id)
            tryVerify(function() { return find("joinCommunityView") !== null && find("joinCommunityView").visible }, 10000)
            tryVerify(function() { return HomeTest.visitorChannel() === welcome }, 10000)
            // The previewed channel's latest page loads again once joined.
            const pagesBefore = HomeTest.requestCount("GET", "/v2/channels/" + welcome + "/messages")
            mouseClick(findChild(find("joinCommunityView"), "joinCommunityButton"))
            tryVerify(function() { return HomeTest.requestCount("POST", "/v1/communities/join/" + id) === 2 }, 10000)
            tryVerify(function() { return HomeTest.requestCount("GET", "/v2/channels/" + welcome + "/messages") > pagesBefore }, 10000)
            tryVerify(function() { return !shows("visitorRail") }, 10000)
            tryVerify(function() { return HomeTest.location().indexOf("/channels/" + id) === 0 }, 10000)
            compare(HomeTest.visitorCommunity(), "")
            verify(HomeTest.communityHeld(id))
            tryVerify(function() { return findChild(find("railList"), "railItem_" + id) !== null }, 10000)
        }

        function test_5b_anInviteCodeLinkOpensTheInvitedChannel() {
            const studio = HomeTest.communityIdByName("Demo Studio")
            const releases = HomeTest.channelIdByName(studio, "releases")
            verify(releases !== "" && HomeTest.selectedChannel() !== releases)
            HomeTest.answerInviteCode("studio_code", studio, releases)
            HomeTest.incomingLink("korvella://invite-code?code=studio_code")
            tryVerify(function() { return HomeTest.selectedChannel() === releases }, 10000)
            verify(HomeTest.requestCount("GET", "/v1/invites/studio_code") === 1)
        }

        function test_6_bannedCommunitiesAreDimmedOnTheRail() {
            const banned = findChild(find("railList"), "railItem_" + HomeTest.demoId("bannedOwned"))
            verify(banned !== null)
            verify(findChild(banned, "railBannedCover").visible)
            const open = findChild(find("railList"), "railItem_" + gated)
            verify(!findChild(open, "railBannedCover").visible)
        }

        function test_9_signOutAsksThenSignsOut() {
            mouseClick(find("userBarSignOut"))
            tryVerify(function() { return shows("dialogCancelButton") }, 10000)
            shot("home_sign_out_confirmation")
            mouseClick(find("dialogCancelButton"))
            tryVerify(function() { return find("dialogCancelButton") === null }, 10000)
            verify(HomeTest.signedIn())

            HomeTest.clearRequests()
            verify(HomeTest.openSockets() >= 1)
            verify(HomeTest.boxesOpen())
            mouseClick(find("userBarSignOut"))
            tryVerify(function() { return shows("dialogOkButton") }, 10000)
            mouseClick(find("dialogOkButton"))
            tryVerify(function() { return !HomeTest.signedIn() }, 10000)
            tryVerify(function() { return HomeTest.location() === "/login" }, 10000)
            tryVerify(function() { return HomeTest.requestCount("POST", "/v1/auth/sign_out") === 1 }, 10000)
            // The fake sees the socket closed; the user's boxes are closed.
            tryVerify(function() { return HomeTest.openSockets() === 0 }, 10000)
            tryVerify(function() { return !HomeTest.boxesOpen() }, 10000)
        }
    }
}
