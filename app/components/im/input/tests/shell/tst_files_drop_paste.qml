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
        name: "FilesDropPasteAndAdd"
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
        // Also inside the popup layer, which is no child of the app.
        function anywhere(item, name) {
            if (!item) return null
            if (item.objectName === name && item.visible) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = anywhere(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function composer() { return find("composerLoader").item }
        // The files-send route's dialog, over the whole window.
        function sendDialog() { return anywhere(window.Window.contentItem, "filesSendDesktopDialog") }
        function offered() { return sendDialog().controller.files }
        function editor() { return findChild(composer(), "textInput") }
        function sends(channelId) {
            const path = "POST /v2/channels/" + channelId + "/messages "
            return HomeTest.requests().filter(function(r) { return r.indexOf(path) === 0 })
                .map(function(r) { return JSON.parse(r.substring(path.length)) })
        }
        function openHelp() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return pane.controller.communityId === community }, 10000)
            tryVerify(function() { return findChild(pane, "channelRow_" + help) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + help))
            tryVerify(function() { return HomeTest.selectedChannel() === help }, 10000)
            tryVerify(function() { return composer() !== null && composer().session.ready }, 10000)
        }
        // Sends what the dialog offers and waits for the sent message with `count` uploaded files. `objects` is
        // what the storage gains: more than the files when a video's first frame goes up beside it.
        function sendAndExpect(channelId, count, objects) {
            const stored = HomeTest.storedObjects()
            const gained = objects === undefined ? count : objects
            HomeTest.clearRequests()
            mouseClick(findChild(sendDialog(), "filesSendButton"))
            tryVerify(function() { return sendDialog() === null }, 10000)
            tryVerify(function() { return HomeTest.storedObjects() === stored + gained }, 30000)
            tryVerify(function() { return ComposerShellTest.newestFiles(channelId).startsWith("sent|" + count + "|http") },
                      30000, ComposerShellTest.newestFiles(channelId))
            const posted = sends(channelId)
            compare(posted.length, 1)
            compare(posted[0].attachments.length, count)
            compare(posted[0].attachments.map(function(a) { return a.url }).join(" "),
                    ComposerShellTest.newestFiles(channelId).split("|")[2])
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
            ComposerShellTest.linkConversations()
            community = HomeTest.communityIdByName("Korvella Demo")
            tryVerify(function() { return findChild(find("railList"), "railItem_" + community) !== null }, 10000)
            help = HomeTest.channelIdByName(community, "help")
            openHelp()
        }

        function test_1_aPastedScreenshotIsSentAndTextStillPastes() {
            const paste = find("pasteFiles")
            editor().forceActiveFocus()
            ComposerShellTest.setClipboardImage(320, 200)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            tryVerify(function() { return sendDialog() !== null }, 10000)
            compare(editor().text, "", "the picture is not pasted as text")
            compare(paste.controller.files.length, 0, "the offer went to the route")
            compare(offered().length, 1)
            verify(offered()[0].name.indexOf("screenshot_") === 0, offered()[0].name)
            verify(sendDialog().controller.isMedia)
            compare(findChild(sendDialog(), "filesSendTitle").text, "Send to  #help")
            waitForRendering(app)
            save(window.Window.contentItem, "paste_screenshot_dialog")
            sendAndExpect(help, 1)

            ComposerShellTest.setClipboardText("pasted words")
            editor().forceActiveFocus()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            tryCompare(editor(), "text", "pasted words", 10000)
            wait(100)
            verify(sendDialog() === null, "text opens no dialog")
            editor().clear()
        }

        function test_2_theAddButtonsFileRowOffersAnyFiles() {
            const add = findChild(composer(), "inputAddButton")
            verify(add.shown)
            mouseClick(findChild(add, "inputAddTrigger"))
            tryVerify(function() { return anywhere(window.Window.contentItem, "inputAddFile") !== null }, 10000)
            waitForRendering(app)
            wait(250)
            save(window.Window.contentItem, "input_add_popover")

            const notes = ComposerShellTest.writeFile("notes.txt", "bring the maps")
            const picture = HomeTest.writePicture("ridge.png", 400, 300)
            HomeTest.scriptPick([notes, picture])
            mouseClick(anywhere(window.Window.contentItem, "inputAddFile"))
            tryVerify(function() { return sendDialog() !== null }, 10000)
            tryVerify(function() { return anywhere(window.Window.contentItem, "inputAddFile") === null }, 10000)
            compare(offered().length, 2)
            compare(offered()[0].name, "notes.txt")
            compare(offered()[1].name, "ridge.png")
            waitForRendering(app)
            save(window.Window.contentItem, "input_add_files_dialog")
            sendAndExpect(help, 2)
        }

        function test_3_filesDroppedOnAConversationAreSent() {
            const drop = find("dropFiles")
            const overlay = findChild(drop, "dropFilesOverlay")
            const picture = HomeTest.writePicture("lake.png", 640, 480)
            const second = HomeTest.writePicture("shore.png", 300, 200)
            const folder = ComposerShellTest.makeFolder("trip")

            // The friend list is no chat: no overlay, and the drop does nothing.
            mouseClick(find("railItem_dm"))
            tryVerify(function() { return HomeTest.selectedDm() === "" || HomeTest.selectedDm() === "fl" }, 10000)
            verify(ComposerShellTest.drag(find("chatPane"), "enter", [picture]))
            verify(!overlay.visible)
            verify(ComposerShellTest.drag(find("chatPane"), "drop"))
            wait(200)
            verify(sendDialog() === null)

            const channelId = HomeTest.addDirectMessage()
            HomeTest.refreshDms()
            tryVerify(function() { return HomeTest.dmCount() > 0 }, 10000)
            HomeTest.selectDirectMessage(channelId)
            tryVerify(function() { return find("directMessagePane") !== null }, 10000)
            const pane = find("directMessagePane")
            tryVerify(function() { return findChild(pane, "dmComposer") !== null }, 10000)
            // The composer may come before the messages: the picture shows the conversation loaded.
            tryVerify(function() { const l = findChild(pane, "messageListLoading"); return l !== null && !l.visible }, 10000)

            verify(ComposerShellTest.drag(pane, "enter", [folder, picture, second]))
            tryVerify(function() { return overlay.visible }, 10000)
            verify(findChild(drop, "dropFilesTitle").text.indexOf("Send to ") === 0)
            verify(findChild(drop, "dropFilesTitle").text.length > "Send to ".length, "the peer's name")
            waitForRendering(app)
            save(window.Window.contentItem, "drop_files_overlay")
            verify(ComposerShellTest.drag(pane, "leave"))
            tryVerify(function() { return !overlay.visible }, 10000)

            verify(ComposerShellTest.drag(pane, "enter", [folder, picture, second]))
            verify(ComposerShellTest.drag(pane, "drop"))
            verify(!overlay.visible)
            tryVerify(function() { return sendDialog() !== null }, 10000)
            compare(offered().length, 2, "the folder is left out")
            verify(sendDialog().controller.isMedia)
            waitForRendering(app)
            save(window.Window.contentItem, "drop_files_dialog")
            sendAndExpect(channelId, 2)
            wait(300)
            waitForRendering(app)
            save(app, "drop_files_sent")
        }

        // The field's "Image/Video": nine pictures are the most one send takes; they go as one message.
        function test_2b_ninePicturesFromTheFieldGoAsOneMessage() {
            openHelp()
            tryVerify(function() { return composer() !== null && composer().session.ready }, 10000)
            const attach = findChild(composer(), "attachTool")
            const nine = []
            for (let i = 0; i < 9; ++i) nine.push(HomeTest.writePicture("pick_" + i + ".png", 120 + i, 90))
            HomeTest.scriptPick(nine)
            editor().forceActiveFocus()
            mouseClick(findChild(attach, "attachButton"))
            verify(!editor().activeFocus, "picking takes the keyboard from the field")
            tryVerify(function() { return sendDialog() !== null }, 10000)
            compare(offered().length, 9)
            verify(sendDialog().controller.isMedia)
            sendAndExpect(help, 9)
        }

        // Without a scripted pick each button opens the system picker, made with its first pick (and the dialogs'
        // module with it, which the composer does not load) and then kept; what it accepts is offered, as media
        // from "Image/Video" only.
        function test_3b_theButtonsOpenTheSystemPickerMadeAtTheFirstPick() {
            openHelp()
            const dialogs = "libQt6QuickDialogs2"
            verify(!ComposerShellTest.mapped(dialogs), "the composer loaded the dialogs' module")
            const attach = findChild(composer(), "attachTool")
            const add = findChild(composer(), "inputAddButton")
            const picks = [
                { open: function() { mouseClick(findChild(attach, "attachButton")) },
                  picker: function() { return attach.picker }, media: true,
                  filters: attach.controller.mediaNameFilters, picture: "first.png" },
                { open: function() {
                      mouseClick(findChild(add, "inputAddTrigger"))
                      tryVerify(function() { return anywhere(window.Window.contentItem, "inputAddFile") !== null }, 10000)
                      wait(250)  // the popover's opening
                      mouseClick(anywhere(window.Window.contentItem, "inputAddFile"))
                  },
                  picker: function() { return add.madePicker }, media: false, filters: [], picture: "second.png" },
                { open: function() { mouseClick(findChild(attach, "attachButton")) },
                  picker: function() { return attach.picker }, media: true,
                  filters: attach.controller.mediaNameFilters, picture: "third.png" },
            ]
            const made = []
            for (const pick of picks) {
                pick.open()
                tryVerify(function() { return pick.picker() !== null && pick.picker().visible }, 10000, pick.picture)
                verify(ComposerShellTest.mapped(dialogs), "with the picker")
                const picker = pick.picker()
                made.push(picker)
                compare(picker.fileMode, 1, "several files")  // FileDialog.OpenFiles
                compare(picker.nameFilters, pick.filters)
                picker.selectedFile = "file://" + HomeTest.writePicture(pick.picture, 120, 90)
                // Qt's own picker is not what is tested: the chosen file, then its answer.
                picker.close()
                picker.accepted()
                tryVerify(function() { return sendDialog() !== null && offered().length === 1 }, 10000, pick.picture)
                compare(offered()[0].name, pick.picture)
                compare(sendDialog().controller.isMedia, pick.media)
                mouseClick(findChild(sendDialog(), "filesSendClose"))
                tryVerify(function() { return sendDialog() === null }, 10000)
            }
            verify(made[2] === made[0], "the picker is kept")
        }

        // The route's dialog: Delete only while two are left, the close icon and Cancel send nothing, Enter sends.
        function test_4_theRouteDialogRemovesClosesAndSendsOnEnter() {
            openHelp()
            const attach = findChild(composer(), "attachTool")
            const pictures = [HomeTest.writePicture("peak.png", 200, 150), HomeTest.writePicture("valley.png", 150, 200)]
            HomeTest.scriptPick(pictures)
            mouseClick(findChild(attach, "attachButton"))
            tryVerify(function() { return sendDialog() !== null }, 10000)
            const rows = function() {
                const out = []
                const walk = function(item) {
                    if (item.objectName === "filesSendRow") out.push(item)
                    for (let i = 0; i < item.children.length; ++i) walk(item.children[i])
                }
                walk(sendDialog())
                return out
            }
            const deletes = function() {
                return rows().filter(function(r) { const d = findChild(r, "filesSendDelete"); return d && d.visible })
            }
            tryVerify(function() { return deletes().length === 2 }, 10000)
            waitForRendering(app)
            save(window.Window.contentItem, "files_send_route_media")
            mouseClick(findChild(deletes()[1], "filesSendDelete"))
            tryVerify(function() { return offered().length === 1 }, 10000)
            compare(offered()[0].name, "peak.png")
            tryVerify(function() { return deletes().length === 0 }, 10000)

            HomeTest.clearRequests()
            mouseClick(findChild(sendDialog(), "filesSendClose"))
            tryVerify(function() { return sendDialog() === null }, 10000)
            wait(200)
            compare(sends(help).length, 0, "closing sends nothing")

            HomeTest.scriptPick(pictures)
            mouseClick(findChild(attach, "attachButton"))
            tryVerify(function() { return sendDialog() !== null }, 10000)
            mouseClick(findChild(sendDialog(), "filesSendCancel"))
            tryVerify(function() { return sendDialog() === null }, 10000)
            wait(200)
            compare(sends(help).length, 0, "Cancel sends nothing")

            HomeTest.scriptPick(pictures)
            mouseClick(findChild(attach, "attachButton"))
            tryVerify(function() { return sendDialog() !== null }, 10000)
            const stored = HomeTest.storedObjects()
            keyClick(Qt.Key_Return)
            tryVerify(function() { return sendDialog() === null }, 10000)
            tryVerify(function() { return HomeTest.storedObjects() === stored + 2 }, 30000)
            tryVerify(function() { return ComposerShellTest.newestFiles(help).startsWith("sent|2|http") }, 30000)
        }

        // A video shows its first frame under the play mark and offers no Edit; the picture beside it does.
        function test_5_aVideoIsOfferedWithItsFirstFrame() {
            openHelp()
            const clip = ComposerShellTest.writeClip("walk.mp4")
            verify(clip !== "", "gst-launch made the clip")
            HomeTest.scriptPick([clip, HomeTest.writePicture("ridge.png", 200, 150)])
            mouseClick(findChild(findChild(composer(), "attachTool"), "attachButton"))
            tryVerify(function() { return sendDialog() !== null && offered().length === 2 }, 15000)
            compare(offered()[0].isVideo, true)
            verify(String(offered()[0].thumbnail).endsWith(".png"), "the frame, not the clip: " + offered()[0].thumbnail)
            const rows = []
            const walk = function(item) {
                if (item.objectName === "filesSendRow") rows.push(item)
                for (let i = 0; i < item.children.length; ++i) walk(item.children[i])
            }
            walk(sendDialog())
            compare(rows.length, 2)
            const video = rows.filter(function(r) { return r.index === 0 })[0]
            const picture = rows.filter(function(r) { return r.index === 1 })[0]
            tryVerify(function() { return findChild(video, "filesSendThumbnail").status === Image.Ready }, 10000)
            verify(findChild(video, "filesSendThumbnail").visible)
            verify(findChild(video, "filesSendPlay").visible)
            verify(!findChild(video, "filesSendEdit").visible)
            verify(!findChild(video, "filesSendTypeIcon").visible)
            verify(!findChild(picture, "filesSendPlay").visible)
            verify(findChild(picture, "filesSendEdit").visible)
            waitForRendering(app)
            save(window.Window.contentItem, "files_send_route_video")
            sendAndExpect(help, 2, 3)  // the clip, its first frame and the picture
        }
    }
}
