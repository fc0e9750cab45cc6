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
        name: "AttachSend"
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
        function visibleChild(item, name) {
            if (!item) return null
            if (item.objectName === name && item.visible) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = visibleChild(item.children[i], name)
                if (found) return found
            }
            return null
        }
        // The files-send route's dialog, over the whole window.
        function sendDialog() { return visibleChild(window.Window.contentItem, "filesSendDesktopDialog") }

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
        }

        function test_aPickedPictureShowsItsUploadThenTheSentPicture() {
            // About 0.5 MB/s into the storage: the upload lasts long enough to be seen.
            verify(HomeTest.useStorage(4096))
            const channelId = HomeTest.addDirectMessage()
            HomeTest.refreshDms()
            tryVerify(function() { return HomeTest.dmCount() > 0 }, 10000)
            mouseClick(find("railItem_dm"))
            HomeTest.selectDirectMessage(channelId)
            tryVerify(function() { return find("directMessagePane") !== null }, 10000)
            const pane = find("directMessagePane")
            tryVerify(function() { return findChild(pane, "attachTool") !== null }, 10000)
            const tool = findChild(pane, "attachTool")

            const picture = HomeTest.writePicture("harbour.png", 1200, 900)
            verify(picture.length > 0)
            HomeTest.scriptPick([picture])
            mouseClick(findChild(tool, "attachButton"))
            tryVerify(function() { return sendDialog() !== null }, 10000)
            const dialog = sendDialog()
            compare(dialog.controller.files.length, 1)
            compare(dialog.controller.files[0].name, "harbour.png")
            verify(visibleChild(dialog, "filesSendDelete") === null, "one file cannot be removed")
            waitForRendering(app)
            save(window.Window.contentItem, "attach_files_send_dialog")

            HomeTest.clearRequests()
            mouseClick(findChild(dialog, "filesSendButton"))
            tryVerify(function() { return sendDialog() === null }, 10000)

            // The pending message shows the local picture with its upload ring at once.
            tryVerify(function() { return visibleChild(pane, "uploadRing") !== null }, 10000)
            compare(HomeTest.newestAttachment(channelId).split("|")[1], "", "not uploaded yet")
            const shown = visibleChild(pane, "picture")
            verify(shown !== null && shown.file !== "", "the pending row draws the local copy")
            tryVerify(function() { return shown.status === AppImage.Ready }, 10000)
            waitForRendering(app)
            save(app, "attach_pending_upload")

            tryVerify(function() { return HomeTest.storedObjects() === 1 }, 30000)
            tryVerify(function() { return HomeTest.newestAttachment(channelId).startsWith("sent|http") }, 30000,
                      HomeTest.newestAttachment(channelId) + " " + HomeTest.requests().filter(function(r) { return r.indexOf("/messages") >= 0 }).join("\n"))
            tryVerify(function() { return visibleChild(pane, "uploadRing") === null }, 10000)
            const sends = HomeTest.requests().filter(function(r) { return r.indexOf("POST /v2/channels/" + channelId + "/messages") === 0 })
            compare(sends.length, 1)
            const body = JSON.parse(sends[0].substring(sends[0].indexOf("{")))
            compare(body.attachments.length, 1)
            compare(body.attachments[0].url, HomeTest.newestAttachment(channelId).split("|")[1])
            wait(300)
            waitForRendering(app)
            save(app, "attach_sent_picture")
        }

        function test_anEditedPictureKeepsItsNameAndIsSent() {
            verify(HomeTest.useStorage(0))
            const channelId = HomeTest.addDirectMessage()
            HomeTest.refreshDms()
            tryVerify(function() { return HomeTest.dmCount() > 0 }, 10000)
            HomeTest.selectDirectMessage(channelId)
            // The pane of the new conversation, not the one going away.
            let pane = null, tool = null
            tryVerify(function() {
                pane = find("directMessagePane")
                tool = pane ? findChild(pane, "attachTool") : null
                return tool !== null && tool.channelId === channelId && tool.Window.window !== null && tool.visible
            }, 10000)

            HomeTest.scriptPick([HomeTest.writePicture("quay.png", 1600, 900)])
            mouseClick(findChild(tool, "attachButton"))
            tryVerify(function() { return sendDialog() !== null }, 10000)
            const offer = sendDialog().controller
            const before = offer.files[0]
            const edit = visibleChild(sendDialog(), "filesSendEdit")
            verify(edit !== null, "a picture can be edited")
            mouseClick(edit)

            let editor = null
            tryVerify(function() {
                editor = visibleChild(app, "editImageDesktopPage")
                return editor !== null && editor.pageState.hasSource && editor.entrance === 1
            }, 10000)
            compare(findChild(editor, "editDone").label, "Done")
            const done = findChild(editor, "editDone")
            let last = null
            tryVerify(function() {
                const at = done.mapToItem(app, 0, 0)
                const still = last !== null && at.x === last.x && at.y === last.y && done.width > 0
                last = at
                return still
            }, 10000)
            waitForRendering(app)
            save(window.Window.contentItem, "attach_edit_editor")
            mouseClick(done)

            tryVerify(function() { return offer.files.length === 1 && offer.files[0].file !== before.file }, 10000)
            compare(offer.files[0].name, "quay.png")
            tryVerify(function() { return sendDialog() !== null && visibleChild(app, "editImageDesktopPage") === null }, 10000,
                      "the dialog is back after the edit")
            waitForRendering(app)
            save(window.Window.contentItem, "attach_edit_done")

            HomeTest.clearRequests()
            mouseClick(findChild(sendDialog(), "filesSendButton"))
            tryVerify(function() { return HomeTest.newestAttachment(channelId).startsWith("sent|http") }, 30000)
            const sends = HomeTest.requests().filter(function(r) { return r.indexOf("POST /v2/channels/" + channelId + "/messages") === 0 })
            compare(sends.length, 1)
            const body = JSON.parse(sends[0].substring(sends[0].indexOf("{")))
            compare(body.attachments.length, 1)
            compare(body.attachments[0].filename, "quay.png", "the row's name, not the edited file's")
            compare(body.attachments[0].content_type, "image/png", "the rest comes from the edited file")
        }
    }
}
