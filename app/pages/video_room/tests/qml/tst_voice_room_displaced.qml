import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.VideoRoom
import Korvella.VideoRoomTest

Rectangle {
    id: root
    width: 390
    height: 844
    color: Theme.tokens.colors.background01

    Component {
        id: dialogComponent
        VoiceRoomDisplacedDialog {}
    }

    KorvellaTestCase {
        name: "VoiceRoomDisplaced"
        when: windowShown

        function shot(item, name) {
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(VideoRoomShots.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function init() { VideoRoomTestCall.endCall() }
        function cleanup() { VideoRoomTestCall.reset() }

        function test_theReasonConnectAndCancel() {
            const dialog = createTemporaryObject(dialogComponent, root)
            verify(dialog !== null)
            compare(findChild(dialog, "voiceRoomDisplacedText").text,
                    "Your voice connection has been disconnected because this account is using voice on another device.")
            compare(findChild(dialog, "voiceRoomDisplacedConnect").label, "Connect")
            compare(findChild(dialog, "voiceRoomDisplacedCancel").label, "Cancel")
            shot(dialog, "voice_room_displaced.png")
            mouseClick(findChild(dialog, "voiceRoomDisplacedCancel"))
            verify(dialog === null || !dialog.visible)
        }

        // Whichever way the user is in a call again, the prompt goes by itself.
        function test_aCurrentCallClosesThePrompt() {
            const dialog = createTemporaryObject(dialogComponent, root)
            verify(dialog.visible)
            VideoRoomTestCall.setParticipants(2)
            tryVerify(() => dialog === null || !dialog.visible, 10000)
        }
    }
}
