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

    Component {
        id: dialogComponent
        DesktopIncomingCallDialog { anchors.fill: parent }
    }

    MouseArea {
        id: page
        anchors.fill: parent
        property int presses: 0
        onPressed: presses++
    }

    KorvellaTestCase {
        name: "IncomingCall"
        when: windowShown

        function shot(item, name) {
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(VideoRoomShots.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function open(channelId, camera) {
            const dialog = createTemporaryObject(dialogComponent, root, { prompt: VideoRoomTestCall.incomingPrompt(channelId, camera) })
            verify(dialog !== null)
            return dialog
        }

        function test_theDialogsTextsAndButtons_data() {
            return [
                { tag: "video call", channel: "dm7", camera: true, subtitle: "Invite you to a Video call",
                  reject: "hang Up", glyph: 0xF197, shot: "incoming_call_dialog.png" },
                { tag: "voice call", channel: "dm7", camera: false, subtitle: "Invite you to a Voice call",
                  reject: "hang Up", glyph: 0xF197 },
                { tag: "group call", channel: "g1", camera: true, subtitle: " invites you to join the group Video call",
                  reject: "Ignore", glyph: 0xF118, shot: "incoming_group_call_dialog.png" },
            ]
        }
        function test_theDialogsTextsAndButtons(data) {
            const dialog = open(data.channel, data.camera)
            tryVerify(() => dialog.visible, 10000)
            const card = findChild(dialog, "incomingCallCard")
            compare(card.width, 300)
            compare(card.height, 388)
            compare(card.x, (root.width - 300) / 2)
            verify(findChild(dialog, "incomingCallSubtitle").text.endsWith(data.subtitle), findChild(dialog, "incomingCallSubtitle").text)
            compare(findChild(dialog, "rejectTip").message, data.reject)
            compare(findChild(dialog, "rejectCallButton").glyph, data.glyph)
            compare(findChild(dialog, "acceptTip").message, "Join the call")
            compare(findChild(dialog, "incomingGroupName").visible, data.channel === "g1")
            if (data.channel === "g1")
                compare(findChild(dialog, "incomingGroupName").text, "Weekend Hikers")
            waitForRendering(dialog)
            if (data.shot)
                shot(root, data.shot)
        }

        function test_anUnknownConversationShowsNothing() {
            const dialog = open("nowhere", true)
            verify(!dialog.visible)
            verify(!dialog.prompt.known)
        }

        function test_theScrimTakesEveryClick() {
            const dialog = open("dm7", true)
            tryVerify(() => dialog.visible, 10000)
            page.presses = 0
            mouseClick(root, 20, 20)
            compare(page.presses, 0)
        }
    }
}
