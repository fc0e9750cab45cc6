import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.VideoRoom
import Korvella.VideoRoomTest

Rectangle {
    id: root
    width: 960
    height: 740
    color: Theme.tokens.colors.background01
    Theme.mode: Theme.Dark

    // The call as the window sees it; the rules behind `shows` have their own table.
    Component {
        id: callComponent
        QtObject {
            property string attendeeId: "a1"
            property string userId: "102"
            property bool contentShare: false
            property string roomId: "voice"
            property string roomName: "Lounge"
            property bool callRouteOpen: false
            property bool desktop: true
            property real dockX: -1
            property real dockY: -1
            property int opened: 0
            property bool pushToTalkShown: false
            property int talks: 0
            property int stops: 0
            property int restores: 0
            function shows(cameraOn) { return !callRouteOpen }
            function openRoom() { opened++ }
            function restore() { restores++ }
            function pushToTalk(down) { if (down) talks++; else stops++ }
        }
    }
    Component {
        id: pageComponent
        MiniOverlayPage {}
    }

    KorvellaTestCase {
        name: "MiniCall"
        when: windowShown

        function shot(item, name) {
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(VideoRoomShots.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function open(call) {
            const page = createTemporaryObject(pageComponent, root, { call: call })
            verify(page !== null)
            const win = findChild(page, "miniCallWindow")
            tryCompare(win, "opacity", 1, 10000)
            return win
        }
        function atRest(item) {
            let last = item.x + "," + item.y
            tryVerify(() => { const now = item.x + "," + item.y; const same = now === last; last = now; return same }, 10000)
        }

        function test_hoverShowsTheBarsAndTheTitleOpensTheRoom() {
            VideoRoomTestCall.setParticipants(2)
            const call = callComponent.createObject(root)
            const win = open(call)
            compare(win.width, 320)
            compare(win.height, 180)
            compare(win.x, root.width - 320 - 16)
            compare(win.y, 260)
            const title = findChild(win, "miniCallTitle")
            verify(!title.visible)
            mouseMove(win, 160, 90)
            tryVerify(() => title.visible, 10000)
            verify(findChild(win, "miniCallUserBar").visible)
            compare(findChild(title, "glassBarText").text, "Lounge")
            shot(win, "mini_call_window.png")
            mouseClick(title, 10, 10)
            tryCompare(call, "opened", 1, 10000)
            mouseMove(root, 10, 10)
            tryVerify(() => !title.visible, 10000)
            VideoRoomTestCall.reset()
        }

        function test_aCallRouteFadesTheWindowOut() {
            const call = callComponent.createObject(root)
            const win = open(call)
            call.callRouteOpen = true
            tryCompare(win, "opacity", 0, 10000)
            tryVerify(() => !win.visible, 10000)
        }

        function test_aDraggedWindowSnapsToTheNearerSideAndKeepsItsPlace() {
            const call = callComponent.createObject(root)
            let win = open(call)
            atRest(win)
            mouseDrag(win, 160, 90, -500, 100)
            tryCompare(win, "x", 16, 10000)
            verify(win.y > 260, "moved down with the pointer")
            const y = win.y
            compare(call.dockX, 16)
            // The next minimised call shows where this one was left.
            win.parent.destroy()
            const next = open(call)
            compare(next.x, 16)
            compare(next.y, y)
        }

        // The phone window's microphone talks while held and grows; the press never restores the call.
        function test_thePhonePushToTalkButtonTalksWhileHeld() {
            const call = callComponent.createObject(root, { desktop: false, pushToTalkShown: true })
            const win = open(call)
            const button = findChild(win, "miniCallTalkButton")
            verify(button.visible)
            compare(button.width, 32)
            mousePress(button, 16, 16)
            compare(call.talks, 1)
            tryCompare(button, "width", 48, 10000)
            tryCompare(findChild(win, "miniCallTalkScrim"), "opacity", 1, 10000)
            mouseRelease(button, 16, 16)
            compare(call.stops, 1)
            tryCompare(button, "width", 32, 10000)
            compare(call.restores, 0, "holding the button is not a tap on the window")
            mouseClick(win, 40, 40)
            compare(call.restores, 1)
            call.pushToTalkShown = false
            verify(!button.visible)
        }
    }
}
