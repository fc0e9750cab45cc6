import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.HomeTest
import Korvella.ComposerShellTest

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
        name: "VoiceRecord"
        when: windowShown

        property string community: ""
        property string help: ""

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
        function clips(item, out) {
            if (!item) return out
            if (item.objectName === "voiceClip0") out.push(item)
            for (let i = 0; i < item.children.length; ++i) clips(item.children[i], out)
            return out
        }
        function describeClips() {
            return clips(find("messageList"), []).map(function(c) {
                return c.messageId + " " + c.visible + " " + c.message.sendStatus + " " + c.uploadProgress + " " + c.audio.url
            }).join("; ") + " / " + ComposerShellTest.newestVoice(help)
        }
        function composer() { return find("composerLoader").item }
        function holdArea() { return findChild(composer(), "voiceHoldArea") }
        function panel() { return findChild(composer(), "voiceRecordPanel") }
        function toastText() { return Toast.current ? Toast.current.text : "" }
        function sends(channelId) {
            const path = "POST /v2/channels/" + channelId + "/messages "
            return HomeTest.requests().filter(function(r) { return r.indexOf(path) === 0 })
                .map(function(r) { return JSON.parse(r.substring(path.length)) })
        }
        // Presses the voice button and waits for the recording to run.
        function hold() {
            mousePress(holdArea(), 16, 16)
            tryVerify(function() { return ComposerShellTest.microphoneRecording() && panel().visible }, 10000)
        }

        function initTestCase() {
            if (!HomeTest.signedIn()) {
                TestShell.routerHost.go("/mobile-login")
                tryVerify(function() { return find("loginPage") !== null }, 10000)
                wait(50)
                mouseClick(find("switchAccountKind"))
                typeInto("emailField", "demo@korvella.local")
                typeInto("passwordField", "demo-password")
                mouseClick(find("submitButton"))
                tryVerify(function() { return find("homePage") !== null }, 10000)
            }
            verify(HomeTest.useStorage(0))
            community = HomeTest.communityIdByName("Korvella Demo")
            tryVerify(function() { return findChild(find("railList"), "railItem_" + community) !== null }, 10000)
            help = HomeTest.channelIdByName(community, "help")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return pane.controller.communityId === community }, 10000)
            tryVerify(function() { return findChild(pane, "channelRow_" + help) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + help))
            tryVerify(function() { return HomeTest.selectedChannel() === help }, 10000)
            tryVerify(function() { return composer() !== null && composer().session.ready }, 10000)
            tryVerify(function() { return holdArea() !== null && holdArea().visible }, 10000)
            waitForRendering(app)
            save(window.Window.contentItem, "voice_composer_idle")
        }

        function test_1_underASecondIsRefusedAndLeavesNoFile() {
            HomeTest.clearRequests()
            hold()
            ComposerShellTest.advanceRecording(900)
            mouseRelease(holdArea(), 16, 16)
            tryVerify(function() { return toastText() === "Recording time is too short" }, 10000)
            tryVerify(function() { return !panel().visible && !ComposerShellTest.microphoneRecording() }, 10000)
            compare(ComposerShellTest.recordingFiles(), 0)
            wait(200)
            compare(sends(help).length, 0)
        }

        function test_2_movingAwayCancelsAndComingBackSends() {
            HomeTest.clearRequests()
            hold()
            const area = holdArea()
            ComposerShellTest.advanceRecording(3000)
            tryCompare(findChild(panel(), "voiceRecordTime"), "text", "0:03", 10000)
            compare(composer().inputState.inputType, 3, "the composer's panel is the voice one while held")
            compare(findChild(panel(), "voiceRecordHint").text, "Release to send, move away to cancel")
            mouseMove(area, 16, -120, -1, Qt.LeftButton)
            tryVerify(function() { return composer().voice.recorder.cancelling }, 10000)
            compare(findChild(panel(), "voiceRecordHint").text, "Release to cancel")
            waitForRendering(app)
            save(window.Window.contentItem, "voice_record_cancelling")
            mouseRelease(area, 16, -120)
            tryVerify(function() { return !panel().visible }, 10000)
            verify(composer().inputState.inputType !== 3)
            tryVerify(function() { return ComposerShellTest.recordingFiles() === 0 }, 10000)
            wait(200)
            compare(sends(help).length, 0, "a cancelled recording sends nothing")
            compare(ComposerShellTest.recordingFiles(), 0)
        }

        function test_3_aHeldRecordingIsSentAndShowsAsAVoiceRow() {
            HomeTest.clearRequests()
            const stored = HomeTest.storedObjects()
            hold()
            const area = holdArea()
            ComposerShellTest.advanceRecording(12300)
            mouseMove(area, 16, -120, -1, Qt.LeftButton)
            tryVerify(function() { return composer().voice.recorder.cancelling }, 10000)
            mouseMove(area, 18, 14, -1, Qt.LeftButton)
            tryVerify(function() { return !composer().voice.recorder.cancelling }, 10000)
            tryCompare(findChild(panel(), "voiceRecordTime"), "text", "0:12", 10000)
            waitForRendering(app)
            save(window.Window.contentItem, "voice_record_holding")
            mouseRelease(area, 18, 14)
            tryVerify(function() { return sends(help).length === 1 }, 30000)
            const body = sends(help)[0]
            compare(body.type, 1)
            compare(body.attachments.length, 1)
            compare(body.attachments[0].content_type, "audio/mp4")
            compare(body.attachments[0].duration_secs, 12.3)
            compare(body.attachments[0].size, 4096)
            verify(body.attachments[0].url.indexOf("http") === 0, body.attachments[0].url)
            compare(HomeTest.storedObjects(), stored + 1)
            tryVerify(function() { return ComposerShellTest.newestVoice(help).indexOf("sent|1|audio/mp4|12.3|13|http") === 0 },
                      30000, ComposerShellTest.newestVoice(help))
            // The pending row's delegate gives way to the sent row's; look the clip up afresh.
            const id = ComposerShellTest.newestMessageId(help)
            function clip() {
                return clips(find("messageList"), []).filter(function(c) { return c.messageId === id })[0] || null
            }
            // The sent row: the uploaded copy, no upload ring.
            tryVerify(function() {
                return clip() !== null && clip().visible && !clip().uploading && clip().audio.url !== ""
            }, 10000, describeClips())
            compare(Math.round(clip().audio.duration * 100), 1230)
            verify(!panel().visible)
            waitForRendering(app)
            wait(300)
            save(window.Window.contentItem, "voice_message_sent")
        }
    }
}
