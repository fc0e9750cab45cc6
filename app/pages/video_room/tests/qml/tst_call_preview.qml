import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.VideoRoom
import Korvella.VideoRoomTest

Rectangle {
    id: root
    width: 1100
    height: 640
    color: Theme.tokens.colors.background01
    Theme.mode: Theme.Dark

    Component {
        id: cardComponent
        CallPreviewCard { x: 20; y: 20; width: 960; height: 540 }
    }

    KorvellaTestCase {
        name: "CallPreview"
        when: windowShown

        // Made and shown: the app bar makes an action only while it applies.
        function shown(item, name) {
            const found = findChild(item, name)
            return found !== null && found.visible
        }

        function shot(item, name) {
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(VideoRoomShots.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function atRest(card) {
            tryVerify(() => !findChild(card, "previewMemberGrid").model.animating, 10000)
        }
        function cleanupTestCase() { VideoRoomTestCall.reset() }

        // Seven people in the call: five tiles; audio_active 0 shows the microphone off, 1 on.
        function test_sevenPeopleShowFiveTiles() {
            VideoRoomTestCall.addAttendees("p7", 7)
            const card = createTemporaryObject(cardComponent, root, { channelId: "p7" })
            tryCompare(card.preview, "memberCount", 5, 10000)
            verify(card.preview.shown)
            atRest(card)
            for (let i = 1; i <= 5; ++i) verify(findChild(card, "gridCard_20" + i) !== null, "tile 20" + i)
            verify(findChild(card, "gridCard_206") === null, "the sixth is not shown")
            compare(findChild(findChild(card, "gridCard_201"), "memberStatusBar").statusCodePoint, 0xF2A3)
            compare(findChild(findChild(card, "gridCard_202"), "memberStatusBar").statusCodePoint, 0xF27F)
            mouseMove(card, card.width / 2, card.height / 2)
            tryCompare(findChild(card, "previewControlBar"), "opacity", 1, 10000)
            compare(findChild(card, "previewFullScreenButton").icon, 0xF294)
            verify(findChild(card, "previewExpandButton").visible)
            shot(card, "call_preview_card.png")
        }

        // The pointer leaving hides the join controls, which then take no click.
        function test_leavingTheCardHidesItsControls() {
            VideoRoomTestCall.addAttendees("p2", 2)
            const card = createTemporaryObject(cardComponent, root, { channelId: "p2" })
            tryCompare(card.preview, "memberCount", 2, 10000)
            const joined = createTemporaryObject(signalSpyComponent, root, { target: card, signalName: "join" })
            const bar = findChild(card, "previewControlBar")
            const join = findChild(card, "previewJoinButton")
            mouseMove(card, card.width / 2, card.height / 2)
            tryCompare(bar, "opacity", 1, 10000)
            mouseMove(root, root.width - 5, root.height - 5)
            tryCompare(bar, "opacity", 0, 10000)
            verify(!bar.enabled)
            mouseClick(join)
            compare(joined.count, 0, "a hidden bar ignores clicks")
            mouseMove(card, card.width / 2, card.height / 2)
            tryCompare(bar, "opacity", 1, 10000)
            mouseClick(join)
            compare(joined.count, 1)
        }

        // In the full-screen page there is nothing to expand and the right button leaves.
        function test_theFullScreenPagesCard() {
            VideoRoomTestCall.addAttendees("p1", 1)
            const card = createTemporaryObject(cardComponent, root, { channelId: "p1", inFullScreenPage: true })
            tryCompare(card.preview, "memberCount", 1, 10000)
            verify(!findChild(card, "previewExpandButton").visible)
            compare(findChild(card, "previewFullScreenButton").icon, 0xF290)
        }

        // The full-screen page in preview mode leaves full screen once the last person has left the call.
        function test_theFullScreenPreviewEndsWithTheCall() {
            VideoRoomTestCall.addAttendees("p3", 1)
            const page = createTemporaryObject(fullScreenComponent, root, { channelId: "p3", preview: true })
            tryVerify(() => findChild(page, "callPreviewCard") !== null, 10000)
            verify(findChild(page, "desktopVideoRoomScene") === null, "no call scene in preview mode")
            verify(!page.windowMode.exited)
            VideoRoomTestCall.clearAttendees("p3")
            tryVerify(() => page.windowMode.exited, 10000)
        }

        // The app bar of a conversation's call has "Invite Friends" and the pins; a channel's has neither, and
        // none shows while the window is full screen.
        function test_theAppBarsConversationActions() {
            const bar = createTemporaryObject(appBarComponent, root, { channelId: "dm7" })
            tryVerify(() => shown(bar, "appBarInvite"), 10000)
            compare(findChild(bar, "appBarAvatar").userId, "7", "the other person's avatar")
            tryCompare(findChild(bar, "appBarPin"), "status", Loader.Ready, 10000)
            bar.windowFullScreen = true
            verify(!shown(bar, "appBarInvite"))
            compare(findChild(bar, "appBarPin").active, false)
            verify(!findChild(bar, "appBarGroupIcon").active, "no group icon in a one-to-one call")
            const channel = createTemporaryObject(appBarComponent, root, { channelId: "voice" })
            verify(!shown(channel, "appBarInvite"))
            verify(!findChild(channel, "appBarPin").active)
            verify(!findChild(channel, "appBarGroupIcon").active)
            // Made while the window is full screen, the bar brings its pins once the window leaves it.
            const later = createTemporaryObject(appBarComponent, root, { channelId: "dm7", windowFullScreen: true })
            tryVerify(() => later.conversation.conversationCall, 10000)
            compare(findChild(later, "appBarPin").status, Loader.Null)
            later.windowFullScreen = false
            tryCompare(findChild(later, "appBarPin"), "status", Loader.Ready, 10000)
        }

        // A channel call's bar draws the channel's glyph as the channel icon does, in the same place.
        function test_theAppBarsChannelGlyphLooksAsTheChannelIcon() {
            const bar = createTemporaryObject(appBarComponent, root, { channelId: "voice", title: "Lounge" })
            const box = findChild(bar, "appBarChannelIcon")
            verify(box.visible)
            // grabImage crops the window by the item's own x and y: the bar sits at the window's origin.
            waitForRendering(bar)
            const painted = grabImage(bar)
            box.children[0].visible = false
            waitForRendering(bar)
            const blank = grabImage(bar)
            createTemporaryObject(channelIconComponent, box)
            waitForRendering(bar)
            const drawn = grabImage(bar)
            let differing = 0, ink = 0
            for (let y = 0; y < drawn.height; ++y)
                for (let x = 0; x < 60; ++x) {
                    if (String(painted.pixel(x, y)) !== String(drawn.pixel(x, y))) ++differing
                    if (String(painted.pixel(x, y)) !== String(blank.pixel(x, y))) ++ink
                }
            compare(differing, 0)
            verify(ink > 10, "the glyph is drawn")
        }

        // A group call shows the group's icon (its members' mosaic without a picture), not an avatar.
        function test_aGroupCallsAppBarShowsTheGroupIcon() {
            const bar = createTemporaryObject(appBarComponent, root, { channelId: "g1", title: "Weekend Hikers", channelScene: false })
            const slot = findChild(bar, "appBarGroupIcon")
            tryCompare(slot, "status", Loader.Ready, 10000)
            compare(slot.item.avatarMembers.length, 2)
            compare(slot.item.size, 24)
            verify(!shown(bar, "appBarAvatar"))
            shot(bar, "call_app_bar_group.png")
        }
    }

    Component { id: signalSpyComponent; SignalSpy {} }
    Component { id: channelIconComponent; ChannelIcon { anchors.centerIn: parent; channelId: "voice"; type: 1; size: 20 } }
    Component { id: fullScreenComponent; DesktopVideoRoomFullScreenPage { width: 960; height: 540 } }
    Component {
        id: appBarComponent
        DesktopVideoRoomAppBar {
            id: bar
            width: 960
            conversation: DesktopVideoRoomControls { channelId: bar.channelId }
        }
    }
}
