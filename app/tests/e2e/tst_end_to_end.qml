// A new user's road through the client, in order: each step starts where the one before left off.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Shell
import Korvella.Im
import Korvella.EndToEnd
import Korvella.Web3Wallet

Item {
    id: window
    width: 1280
    height: 800

    Loader {
        id: client
        anchors.fill: parent
        active: EndToEnd.running
        sourceComponent: MyApp { shell: EndToEnd.shell }
    }

    KorvellaTestCase {
        name: "EndToEnd"
        when: windowShown

        property string community: ""
        property string general: ""
        property string other: ""

        function find(name) { return client.item ? findChild(client.item, name) : null }
        // Whether the sheet page holding `item` still rises into place.
        function risingSheet(item) {
            for (let p = item; p; p = p.parent)
                if (p.objectName === "commonModalSheetPage") return p.rising
            return false
        }
        function click(name) {
            const item = find(name)
            verify(item !== null && item.visible, name)
            mouseClick(item)
        }
        // The hover toolbar a user sees on a row: a shown one lying over the row's place, wherever it sits in the tree.
        function toolbarOn(row) {
            const r = row.mapToItem(null, 0, 0, row.width, row.height)
            let top = row
            while (top.parent) top = top.parent
            const walk = function(item) {
                if (item.objectName === "hoverToolbar" && item.visible) {
                    const t = item.mapToItem(null, 0, 0, item.width, item.height)
                    if (t.x < r.x + r.width && r.x < t.x + t.width && t.y < r.y + r.height && r.y < t.y + t.height)
                        return item
                }
                for (let i = 0; i < item.children.length; ++i) {
                    const found = walk(item.children[i])
                    if (found) return found
                }
                return null
            }
            return walk(top)
        }
        // Clicks the item again, a second apart, until `done` holds: on a loaded machine a click can land while
        // the window is still settling (a closing popup, a control disabled while its last change is sent).
        function clickUntil(item, done, gapMs) {
            let last = 0
            tryVerify(function() {
                if (done()) return true
                const now = Date.now()
                if (item() && item().visible && item().enabled && now - last > (gapMs || 1000)) {
                    last = now
                    mouseClick(item())
                }
                return done()
            }, 15000)
        }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            verify(input !== null, name)
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        // With `wholeWindow`, the window's layers too: its pop-ups and dialogs lie above the client.
        function shoot(name, wholeWindow) {
            waitForRendering(client)
            let done = false
            const item = wholeWindow ? window.Window.window.contentItem : client
            item.grabToImage(function(result) { done = result.saveToFile(EndToEnd.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function view() {
            const list = find("messageList")
            return list ? list.view : null
        }
        function row(i) { return view().model.data(view().model.index(i, 0), 257) }
        // Row `index` once `count` link cards have come under it and it rests in view (cards arriving grow their rows
        // after the rows are made): { item, cards }.
        function restingRow(index, count) {
            let item = null, cards = null, last = ""
            view().positionViewAtIndex(index, ListView.Center)
            tryVerify(function() {
                item = view().itemAtIndex(index)
                cards = item ? findChild(item, "linkPreview") : null
                if (item === null || (count > 0 && (cards === null || cards.count < count))) {
                    view().positionViewAtIndex(index, ListView.Center)
                    last = ""
                    return false
                }
                const p = item.mapToItem(view(), 0, 0)
                const now = p.x + "," + p.y + "," + item.height
                const still = now === last
                last = now
                return still
            }, 20000, "row " + index + " at rest with " + count + " link cards")
            return { item: item, cards: cards }
        }

        // How many of the newest rows carry `text`.
        function copies(text) {
            let n = 0
            for (let i = 0; i < Math.min(view().count, 30); ++i)
                if (row(i).content === text) ++n
            return n
        }
        // The newest row carrying `text`, or null.
        function rowWith(text) {
            for (let i = 0; i < Math.min(view().count, 30); ++i)
                if (row(i).content === text) return row(i)
            return null
        }
        function newestIs(text) {
            const v = view()
            return v !== null && v.count > 0 && row(0).content === text
        }
        function typeAndSend(text) {
            const editor = findChild(findChild(find("composerSlot"), "composerField"), "textInput")
            verify(editor !== null)
            editor.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            keyClick(Qt.Key_Return)
            compare(editor.text, "", "Enter sends and empties the field")
        }
        // The process then ends with nothing of the client left for its static destructors.
        function cleanupTestCase() {
            if (EndToEnd.running)
                EndToEnd.quit()
        }
        // A failed step leaves no switch of the service on for the next.
        function cleanup() {
            EndToEnd.holdAnswers(false)
            EndToEnd.refuseSends(false)
            EndToEnd.refuseSocket(false)
        }
        function sends() { return EndToEnd.requestCount("POST", "/v2/channels/" + general + "/messages") }

        function test_01_freshStartOpensTheSignIn() {
            verify(EndToEnd.start())
            tryVerify(function() { return EndToEnd.location() === "/login" }, 10000)
            tryVerify(function() { return find("loginWebPage") !== null }, 10000)
            verify(!EndToEnd.signedIn())
            shoot("e2e_01_login")
        }

        function test_02_signInShowsTheCommunitiesOnTheRail() {
            click("emailTab")
            typeInto("emailField", "demo@korvella.local")
            typeInto("passwordField", "demo-password")
            click("submitButton")
            tryVerify(function() { return find("homePage") !== null }, 10000)
            tryVerify(function() { return EndToEnd.binds() === 1 }, 10000)
            community = EndToEnd.communityIdByName("Korvella Demo")
            general = EndToEnd.channelIdByName(community, "general")
            verify(community !== "" && general !== "")
            tryVerify(function() { return findChild(find("railList"), "railItem_" + community) !== null }, 10000)
            shoot("e2e_02_home")
        }

        function test_03_openingTheChannelShowsItsHistory() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 0 }, 10000)
            tryVerify(function() { return find("messageList").controller.atBottom }, 10000)
            shoot("e2e_03_history")
        }

        function test_04_scrollingUpLoadsOlderPages() {
            const first = view().count
            view().positionViewAtEnd()
            tryVerify(function() { return view().count > first }, 10000)
            shoot("e2e_04_older")
            const back = findChild(find("messageList"), "backBottomButton")
            tryVerify(function() { return back.visible }, 10000)
            mouseClick(back)
            tryVerify(function() { return find("messageList").controller.atBottom }, 10000)
        }

        function test_05_aSentMessageShowsSendingThenSentOnce() {
            const text = "hello from the end-to-end walk"
            const before = sends()
            // The service holds its answer and the socket's echo, so the row is caught while it is on its way.
            EndToEnd.holdAnswers(true)
            typeAndSend(text)
            tryVerify(function() { return newestIs(text) }, 10000)
            tryVerify(function() { return sends() === before + 1 }, 10000)
            verify(["sendingWithoutLoading", "sending"].indexOf(row(0).sendStatus) >= 0, row(0).sendStatus)
            // A send that takes a while shows its spinner.
            tryVerify(function() { return row(0).sendStatus === "sending" }, 10000)
            const pending = findChild(find("messageList"), "messageRow_" + row(0).messageId)
            verify(pending !== null)
            tryVerify(function() { return findChild(pending, "sendingSpinner").visible }, 10000)
            shoot("e2e_05_sending")
            EndToEnd.holdAnswers(false)
            tryVerify(function() { return row(0).sendStatus === "sent" }, 10000)
            // The echo and the answer each confirm the one row.
            wait(300)
            compare(copies(text), 1)
            compare(sends(), before + 1)
            shoot("e2e_05_sent")
        }

        function test_06_aPeerMessageInAnotherChannelCountsItsUnreadMark() {
            other = EndToEnd.otherTextChannel(community, general)
            if (other === "") {
                // The demo community has one text channel: another joined community's stands in.
                const studio = EndToEnd.communityIdByName("Demo Studio")
                other = EndToEnd.otherTextChannel(studio, "")
            }
            verify(other !== "")
            const before = EndToEnd.badgeCount(other)
            EndToEnd.pushPeerMessage(other, "a live hello from mira")
            tryVerify(function() { return EndToEnd.badgeCount(other) === before + 1 }, 10000)
            // A channel of the open community marks its row unread (a count shows for mentions only).
            const otherRow = findChild(find("channelListPane"), "channelRow_" + other)
            if (otherRow !== null)
                tryVerify(function() { return otherRow.hasUnread && findChild(otherRow, "unreadBadge").show }, 10000)
            // The open channel is left alone.
            verify(!newestIs("a live hello from mira"))
            shoot("e2e_06_unread")
        }

        function test_07_losingTheSocketShowsItAndReconnectsWithoutDoubles() {
            const binds = EndToEnd.binds()
            const bar = find("chatConnectionBar")
            verify(bar !== null)
            verify(!bar.barState.open)
            EndToEnd.refuseSocket(true)
            EndToEnd.dropSocket()
            tryVerify(function() { return bar.barState.open && bar.height === 20 }, 10000)
            compare(findChild(bar, "connectivityText").text, "Connecting...")
            const content = findChild(bar, "connectivityContent")
            tryVerify(function() { return content.y === 0 && content.opacity === 1 }, 10000)
            // A message sent while the client is away.
            EndToEnd.pushPeerMessage(general, "sent while the socket was down")
            shoot("e2e_07_connecting")

            EndToEnd.refuseSocket(false)
            tryVerify(function() { return EndToEnd.binds() > binds && EndToEnd.openSockets() === 1 }, 20000)
            tryVerify(function() { return !bar.barState.open }, 10000)
            // The catch-up after the reconnection brings the message sent meanwhile, once.
            tryVerify(function() { return copies("sent while the socket was down") === 1 }, 10000)
            // Live events flow again over the new connection, each once.
            EndToEnd.pushPeerMessage(general, "back after the reconnect")
            tryVerify(function() { return newestIs("back after the reconnect") }, 10000)
            wait(300)
            compare(copies("back after the reconnect"), 1)
            compare(copies("sent while the socket was down"), 1)
            compare(copies("hello from the end-to-end walk"), 1)
            shoot("e2e_07_reconnected")
        }

        function test_08_aRefusedSendFailsWithRetryAndKeepsTheText() {
            const text = "this one is refused first"
            EndToEnd.refuseSends(true)
            const before = sends()
            typeAndSend(text)
            // The refusal's text shows as a notice under the failed row, which keeps what was typed.
            tryVerify(function() { const r = rowWith(text); return r !== null && r.sendStatus === "failed" }, 10000)
            verify(newestIs("send refused"))
            compare(sends(), before + 1)
            const failed = findChild(find("messageList"), "messageRow_" + rowWith(text).messageId)
            verify(failed !== null)
            tryVerify(function() { const m = findChild(failed, "sendStatus"); return m !== null && m.visible }, 10000)
            const mark = findChild(failed, "sendStatus")
            shoot("e2e_08_failed")

            EndToEnd.refuseSends(false)
            mouseClick(findChild(mark, "failureIcon"))
            tryVerify(function() { return sends() === before + 2 }, 10000)
            tryVerify(function() { return rowWith(text).sendStatus === "sent" }, 10000)
            wait(300)
            compare(copies(text), 1)
            shoot("e2e_08_retried")
        }

        function test_09_aRestartKeepsTheUserTheChannelAndShowsStoredHistoryFirst() {
            EndToEnd.quit()
            compare(client.item, null)
            const binds = EndToEnd.binds()
            // The service keeps every answer back while the screens come up: what shows is from the database.
            EndToEnd.holdAnswers(true)
            verify(EndToEnd.start())
            verify(EndToEnd.signedIn())
            tryVerify(function() { return find("homePage") !== null }, 10000)
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 0 }, 10000)
            verify(EndToEnd.heldAnswers() > 0, "the service has not answered yet")
            verify(copies("this one is refused first") === 1)
            shoot("e2e_09_restarted")
            EndToEnd.holdAnswers(false)
            tryVerify(function() { return EndToEnd.binds() > binds && EndToEnd.openSockets() === 1 }, 10000)
            wait(300)
            compare(copies("this one is refused first"), 1)
        }

        function updateEntry() {
            const layer = UiHost.layer
            for (let i = 0; i < layer.children.length; ++i)
                if (layer.children[i].objectName === "updateDialog" && layer.children[i].visible) return layer.children[i]
            return null
        }
        function test_09b_aNewerVersionOnOfferPromptsAtTheNextStartAndCancelSkipsIt() {
            EndToEnd.offerVersion("99.0.0")
            EndToEnd.quit()
            verify(EndToEnd.start())
            tryVerify(function() { return find("homePage") !== null }, 10000)
            tryVerify(function() { return UpdateDialog.version === "99.0.0" && updateEntry() !== null }, 10000)
            shoot("e2e_09b_update_prompt", true)
            mouseClick(findChild(updateEntry(), "dialogCancelButton"))
            tryVerify(function() { return UpdateDialog.version === "" && updateEntry() === null }, 10000)
            compare(EndToEnd.preference("ignoredUpdateVersion"), "99.0.0")
        }

        function test_09c_theMentionListAndTheConversationSearch() {
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            const composer = find("composerSlot")
            const editor = findChild(findChild(composer, "composerField"), "textInput")
            verify(editor !== null)
            editor.forceActiveFocus()
            editor.text = ""
            keyClick("@")
            const menu = findChild(composer, "mentionMenu")
            tryVerify(function() { return menu.open && menu.panel !== null }, 10000)
            tryCompare(menu.panel, "height", menu.height, 10000)
            // Above the caret, starting at it: the typed lines stay in sight.
            // The list is placed once its size has settled, a frame or more after it opens.
            const caret = editor.mapToItem(null, editor.cursorRectangle.x, editor.cursorRectangle.y)
            tryVerify(function() { return menu.panel.mapToItem(null, 0, 0).y + menu.panel.height <= caret.y }, 10000,
                      "the list's foot over the caret")
            const list = menu.panel.mapToItem(null, 0, 0)
            verify(list.x <= caret.x && caret.x <= list.x + menu.panel.width, list.x + " to " + caret.x)
            shoot("e2e_09c_mention_list", true)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !menu.open || menu.panel === null }, 10000)
            compare(editor.text, "@", "Escape closes the list and keeps the text")
            editor.text = ""

            click("railItem_dm")
            tryVerify(function() { return find("dmSearchBarField") !== null }, 10000)
            const box = find("dmSearchBarField")
            const field = findChild(box.field, "searchInput")
            mouseClick(field)
            tryVerify(function() { return box.popup !== null }, 10000)
            keyClick("w")
            compare(box.query, "w")
            const results = findChild(box.popup, "dmSearchContent").model
            tryVerify(function() { return results.count > 0 }, 10000)
            for (let i = 0; i < results.count; ++i)
                verify(results.data(results.index(i, 0), 258).toLowerCase().indexOf("w") >= 0)
            wait(100)  // the rows settle once the typing has been searched
            shoot("e2e_09c_conversation_search", true)
            // A press outside the field and its results closes them.
            mouseClick(find("chatPane"), 300, 300)
            tryVerify(function() { return box.popup === null }, 10000)
        }

        // The home window's three panes: the conversations' "Friend" row with its count, a community's channels,
        // the centre pane dragged to its widest, and the community menu under the name.
        function test_09d_theHomeWindowsPanes() {
            click("railItem_dm")
            tryVerify(function() { const b = find("dmFriendBadge"); return b !== null && b.show && b.count === 1 }, 10000)
            shoot("e2e_09d_direct_message_friend")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            compare(find("scaffoldRail").width, 72)
            compare(find("scaffoldCentre").width, 254)
            shoot("e2e_09d_home_panes")

            const drag = find("scaffoldCentreDrag")
            mousePress(drag, 3, 200)
            for (const dx of [40, 80, 120, 160])
                mouseMove(drag, 3 + dx, 200)
            mouseRelease(drag, 3 + 160, 200)
            compare(find("scaffoldCentre").width, 360)
            shoot("e2e_09d_centre_widest")

            click("communityTitle")
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            tryVerify(function() { return overlay() !== null }, 10000)
            const menu = find("communityHeaderMenu")
            verify(menu.items.some(e => e.label === "Channel Visibility Settings"))
            // At rest before the picture: the same place and full opacity in two polls running.
            let last = null
            tryVerify(function() {
                const at = menu.mapToItem(null, 0, 0)
                const still = last !== null && at.x === last.x && at.y === last.y && menu.opacity === 1
                last = at
                return still
            }, 10000)
            shoot("e2e_09d_community_header_menu", true)
            mouseClick(findChild(overlay(), "menuBlocker"), 5, 5)
            tryVerify(function() { return overlay() === null }, 10000)
        }

        function test_09e_searchFieldAndInvitePanel() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() !== "" && find("paneInviteButton") !== null }, 10000)
            click("paneInviteButton")
            const layer = window.Window.window.contentItem
            let dialog = null
            tryVerify(function() { dialog = findChild(layer, "communityInviteDialog"); return dialog !== null }, 10000)
            const panel = dialog.widget.panel
            tryCompare(panel, "linkState", 2, 10000)
            verify(findChild(dialog, "inviteExpiry").text.indexOf("Expiration time:") === 0)
            let input = null
            tryVerify(function() { input = findChild(findChild(dialog, "inviteSearch"), "searchInput"); return input !== null }, 10000)
            waitForRendering(dialog)
            wait(400)  // the dialog's opening transition
            mouseClick(input)
            for (const c of "Mira")
                keyClick(c)
            tryCompare(panel, "keyword", "Mira", 10000)
            const rows = panel.invitees
            tryVerify(function() { return rows.rowCount() > 0 }, 10000)
            let mira = ""
            for (let i = 0; i < rows.rowCount(); ++i)
                if (rows.data(rows.index(i, 0), 258) === "Mira") mira = rows.data(rows.index(i, 0), 257)
            verify(mira !== "", "the conversation with Mira is offered")
            const sent = EndToEnd.requestCount("POST", "/v2/channels/" + mira + "/messages")
            const row = findChild(dialog, "inviteRow_" + mira)
            const button = findChild(row, "inviteButton")
            mouseClick(button)
            tryCompare(button, "label", "invited", 10000)
            verify(!button.enabled, "one press sends one message")
            tryVerify(function() { return EndToEnd.requestCount("POST", "/v2/channels/" + mira + "/messages") === sent + 1 }, 10000)
            wait(100)
            shoot("e2e_09e_invite_panel", true)
            // The mobile-browser arrangement of the same panel: link, expiry and share buttons over the list.
            dialog.widget.mobileBrowser = true
            tryVerify(function() { return findChild(dialog, "inviteMobile").visible }, 10000)
            shoot("e2e_09e_invite_panel_mobile", true)
            dialog.widget.mobileBrowser = false
            verify(DialogHost.popRoute(dialog))
            tryVerify(function() { return findChild(layer, "communityInviteDialog") === null }, 10000)
        }

        // The meetup message's media cells in "general", in view.
        function meetupCells() {
            const text = "Photos from the meetup, and a short clip:"
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general && view() !== null && view().count > 0 },
                      10000)
            let at = -1
            tryVerify(function() {
                for (let i = 0; i < Math.min(view().count, 30) && at < 0; ++i)
                    if (row(i).content === text) at = i
                return at >= 0
            }, 10000)
            view().positionViewAtIndex(at, ListView.Center)
            let cells = null
            tryVerify(function() {
                const item = view().itemAtIndex(at)
                cells = item ? findChild(item, "imMedias") : null
                return cells !== null && cells.visible
            }, 10000)
            return cells
        }

        function test_09f_theGalleryOpensFromAChatImage() {
            const cells = meetupCells()
            cells.openAt(0)
            tryVerify(function() { return MediaGallery.shown }, 10000)
            const gallery = findChild(UiHost.layer, "desktopGallery")
            compare(findChild(gallery, "galleryCounter").text, "1/4")
            tryCompare(findChild(gallery, "galleryImage"), "status", Image.Ready, 15000)
            tryCompare(gallery, "opening", 1, 10000)
            shoot("desktop_gallery", true)
            const before = findChild(gallery, "galleryPercent").text
            mouseClick(findChild(gallery, "galleryMagnifyButton"))
            mouseClick(findChild(gallery, "galleryMagnifyButton"))
            verify(findChild(gallery, "galleryPercent").text !== before)
            gallery.forceActiveFocus()  // the arrows page whatever held the focus before
            for (let i = 0; i < 3; ++i)
                keyClick(Qt.Key_Right)
            compare(findChild(gallery, "galleryCounter").text, "4/4")
            const player = findChild(gallery, "galleryVideo")
            verify(player !== null, "the clip's page")
            tryVerify(function() { return player.controller !== null && player.controller.playing }, 20000)
            const started = player.controller.position
            tryVerify(function() { return player.controller.position > started + 200 }, 10000)
            shoot("desktop_gallery_clip", true)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !MediaGallery.shown }, 10000)
        }

        // The gallery's "Edit" opens the editor over the viewer: a rectangle drawn with the mouse, then "Done and
        // Copy" puts the edited PNG on the clipboard and the viewer comes back.
        function test_09k_theImageEditor() {
            const whole = window.Window.window.contentItem
            meetupCells().openAt(0)
            tryVerify(function() { return MediaGallery.shown }, 10000)
            const gallery = findChild(UiHost.layer, "desktopGallery")
            tryCompare(findChild(gallery, "galleryImage"), "status", Image.Ready, 15000)
            tryCompare(gallery, "opening", 1, 10000)
            mouseClick(findChild(gallery, "galleryEditButton"))
            let page = null
            tryVerify(function() {
                page = findChild(whole, "editImageDesktopPage")
                return page !== null && page.pageState.hasSource && page.entrance === 1 && page.width === whole.width
            }, 15000)
            verify(!gallery.visible, "the viewer steps aside")
            const rect = findChild(page, "editToolButton_0Button")
            let last = null
            tryVerify(function() {
                const at = rect.mapToItem(whole, 0, 0)
                const still = last !== null && at.x === last.x && at.y === last.y
                last = at
                return still
            }, 10000)
            mouseClick(rect)
            tryVerify(function() { return findChild(UiHost.layer, "editToolSettings") !== null }, 10000)
            const canvas = findChild(page, "editImageCanvas")
            const cx = canvas.width / 2, cy = canvas.height / 2
            mousePress(canvas, cx - 120, cy - 80)
            mouseMove(canvas, cx, cy)
            mouseMove(canvas, cx + 120, cy + 80)
            mouseRelease(canvas, cx + 120, cy + 80)
            shoot("image_editor_rectangle", true)
            // The middle of the rectangle's left side, in the source's pixels.
            const origin = canvas.mapFromImage(Qt.point(0, 0)), unit = canvas.mapFromImage(Qt.point(1, 0)).x - origin.x
            const source = EndToEnd.pictureSize(page.url)
            const side = Qt.point((cx - 120 - origin.x) / unit, (cy - origin.y) / unit)
            mouseClick(findChild(page, "editDone"))
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Copied" }, 15000)
            tryVerify(function() { return findChild(whole, "editImageDesktopPage") === null }, 10000)
            const files = EndToEnd.clipboardFiles()
            compare(files.length, 1)
            verify(files[0].indexOf("edited_image_") >= 0, files[0])
            const out = EndToEnd.pictureSize(files[0])
            verify(out.width > 0 && out.width <= 2000 && out.height <= 2000, out.width + "x" + out.height)
            const k = out.width / source.width
            compare(EndToEnd.picturePixel(files[0], Math.round(side.x * k), Math.round(side.y * k)).toString(), "#e53935")
            tryVerify(function() { return gallery.visible && MediaGallery.shown }, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !MediaGallery.shown }, 10000)

            // Phone layout: the chat gallery's edit opens the full-page editor; one brush stroke, "Done", "Save".
            EndToEnd.usePhoneLayout(true)
            try {
                meetupCells().openAt(0)
                let gallery2 = null
                tryVerify(function() {
                    gallery2 = findChild(whole, "imGalleryPage")
                    return gallery2 !== null && gallery2.visible
                }, 10000)
                const edit = findChild(gallery2, "galleryAction_edit")
                tryVerify(function() { return edit !== null && edit.visible && edit.width > 0 }, 10000)
                mouseClick(edit)
                let phone = null
                tryVerify(function() {
                    phone = findChild(whole, "editImagePage")
                    return phone !== null && phone.visible && phone.pageState.hasSource
                        && Math.abs(phone.mapToItem(whole, 0, 0).x) < 1
                }, 15000, "the phone editor " + (phone ? phone.visible + " " + phone.pageState.hasSource + " "
                                                  + phone.url + " " + phone.mapToItem(whole, 0, 0).x : "missing")
                          + " at " + EndToEnd.location() + " desktop " + (findChild(whole, "editImageDesktopPage") !== null))
                const paint = findChild(phone, "editImageTool_1")
                tryVerify(function() { return paint.visible && paint.width > 0 }, 10000)
                mouseClick(paint)
                tryVerify(function() { return findChild(phone, "editImageBrushSlider").visible }, 10000)
                const pad = findChild(phone, "editImageCanvas")
                mousePress(pad, pad.width * 0.3, pad.height * 0.4)
                mouseMove(pad, pad.width * 0.5, pad.height * 0.45)
                mouseMove(pad, pad.width * 0.7, pad.height * 0.5)
                mouseRelease(pad, pad.width * 0.7, pad.height * 0.5)
                tryVerify(function() { return phone.pageState.canUndo }, 10000)
                shoot("image_editor_phone_stroke", true)
                // The highlighted brush applies the stroke; the back action then asks before dropping it.
                mouseClick(paint)
                tryCompare(phone.pageState, "historyPointer", 1, 10000)
                phone.forceActiveFocus()
                keyClick(Qt.Key_Escape)
                let cancel = null
                tryVerify(function() {
                    const dialog = findChild(whole, "generalDialog")
                    cancel = dialog ? findChild(dialog, "dialogCancelButton") : null
                    return cancel !== null && cancel.visible && cancel.width > 0
                }, 10000)
                mouseClick(cancel)
                tryVerify(function() { return findChild(whole, "generalDialog") === null }, 10000)
                verify(findChild(whole, "editImagePage") === phone, "Cancel keeps the editor")
                mouseClick(findChild(phone, "editImageDone"))
                let save = null
                tryVerify(function() {
                    save = findChild(whole, "actionRow_1")
                    return save !== null && save.visible && findChild(save, "actionLabel").text === "Save"
                }, 15000)
                let last = null
                tryVerify(function() {
                    const at = save.mapToItem(whole, 0, 0)
                    const still = last !== null && at.x === last.x && at.y === last.y
                    last = at
                    return still
                }, 10000)
                mouseClick(save)
                tryVerify(function() { return Toast.current !== null && Toast.current.text === "Saved successfully" },
                          15000)
                tryVerify(function() { return findChild(whole, "editImagePage") === null }, 10000)
                // A tap on the picture closes the gallery.
                mouseClick(findChild(gallery2, "galleryPages"))
                tryVerify(function() { return findChild(whole, "imGalleryPage") === null }, 10000)
            } finally {
                // A failed walk leaves no editor or gallery over the next step.
                const left = findChild(whole, "editImagePage")
                if (left) left.pageState.close()
                const open = findChild(whole, "imGalleryPage")
                if (open) open.gallery.close()
                EndToEnd.usePhoneLayout(false)
            }
        }

        // A message author's picture opens the profile card; one's own card ends with "Edit information".
        function test_09j_theProfileCardFromAMessageAvatar() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 0 }, 10000)
            const layer = window.Window.window.contentItem
            function card() { return findChild(layer, "userInfoSheet") }
            function closeCard() {
                card().closeRequested()
                tryVerify(function() { return card() === null }, 10000)
            }
            const rows = view().contentItem.children
            let mira = null
            let own = null
            for (let i = 0; i < rows.length && (mira === null || own === null); ++i) {
                const avatar = findChild(rows[i], "authorAvatar")
                if (avatar === null || !avatar.visible || avatar.userId === "")
                    continue
                mouseClick(avatar)
                tryVerify(function() { const c = card(); return c !== null && c.controller.state === "ready" }, 10000)
                const c = card()
                if (mira === null && c.card.header.firstRow === "Mira") {
                    mira = avatar.userId
                    verify(findChild(c, "userOperationalCard").visible)
                    wait(100)
                    shoot("e2e_09j_profile_card_mira", true)
                } else if (own === null && c.card.sections.editInformation) {
                    own = avatar.userId
                    verify(findChild(c, "userInfoEditInformation").visible)
                    shoot("e2e_09j_profile_card_own", true)
                }
                closeCard()
            }
            verify(mira !== null, "a message by Mira in general")
        }

        // The chat panes in both themes, the rich-text guide, a reaction through a hovered message's toolbar, the
        // composer's emoji panel on a sticker group of the community and the header's bell menu.
        function test_09g_chatPaneMutePinAndHoverToolbar() {
            const layer = window.Window.window.contentItem
            const popupFind = function(name) { return findChild(layer, name) }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 20 }, 10000)
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(100)
                shoot(dark ? "e2e_09g_channel_pane_dark" : "e2e_09g_channel_pane_light")
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)

            // The guide, a dozen messages up.
            let guide = -1
            for (let i = 0; i < Math.min(view().count, 30) && guide < 0; ++i)
                if (row(i).content.indexOf("Community guide") >= 0) guide = i
            verify(guide >= 0, "the rich-text guide is in the newest page")
            view().positionViewAtIndex(guide, ListView.Center)
            wait(300)
            shoot("e2e_09g_rich_text_message")
            view().positionViewAtBeginning()
            tryVerify(function() { return find("messageList").controller.atBottom }, 10000)

            // Hover a sent message of the newest few: its toolbar shows; its picker reacts.
            let target = -1
            for (let i = 1; i < 8 && target < 0; ++i)
                if (row(i).sendStatus === "sent" && row(i).content !== "" && view().itemAtIndex(i) !== null) target = i
            verify(target > 0)
            const delegate = view().itemAtIndex(target)
            // The pointer enters the row afresh until the toolbar shows: the list may still be settling.
            let step = 0
            const toolbar = function() {
                // On the bubble: a date line or the author line above it is not the message.
                const bubble = findChild(delegate, "bubble")
                mouseMove(bubble, bubble.width / 2 + (++step % 2), bubble.height / 2)
                return toolbarOn(delegate)
            }
            tryVerify(function() { return toolbar() !== null }, 10000)
            const bar = toolbar()
            shoot("e2e_09g_hover_toolbar")
            const path = "/v1/channels/" + general + "/messages/" + row(target).messageId
            const before = EndToEnd.requestCount("POST", path + "/reaction") +
                           EndToEnd.requestCount("PATCH", path + "/reactions/remove")
            mouseClick(bar.button("toolbarEmoji"))
            let heart = null
            tryVerify(function() { heart = popupFind("emoji_heart"); return heart !== null && heart.visible }, 10000)
            wait(250)  // the picker's opening animation
            shoot("e2e_09g_reaction_picker", true)
            mouseClick(heart)
            tryVerify(function() {
                return EndToEnd.requestCount("POST", path + "/reaction") +
                       EndToEnd.requestCount("PATCH", path + "/reactions/remove") === before + 1
            }, 10000)
            tryVerify(function() { return popupFind("emoji_heart") === null || !popupFind("emoji_heart").visible }, 10000)
            mouseMove(find("channelTitleBar"), 10, 10)

            // The composer's emoji panel on a sticker group of the community.
            const button = findChild(find("composerSlot"), "fieldEmoji")
            verify(button !== null)
            mouseClick(button)
            tryVerify(function() { return button.isOpen && button.panel !== null }, 10000)
            const tabOf = function() { return button.panel ? findChild(button.panel, "reactionTab_group:Party") : null }
            tryVerify(function() { return tabOf() !== null }, 10000)
            wait(400)  // the popover's opening animation
            mouseClick(tabOf())
            const panel = findChild(button.panel, "emojiPopover")
            tryVerify(function() { return findChild(button.panel, "sticker_group:Party_0") !== null }, 10000)
            tryVerify(function() {
                return panel.warps === 0 && findChild(panel, "reactionPager").contentY === panel.current * 320
            }, 10000)
            shoot("e2e_09g_emoji_panel_stickers", true)
            // The user's own stickers.
            mouseClick(findChild(button.panel, "reactionTab_myStickers"))
            tryVerify(function() { return findChild(button.panel, "sticker_myStickers_0") !== null }, 10000)
            tryVerify(function() {
                return panel.warps === 0 && findChild(panel, "reactionPager").contentY === panel.current * 320
            }, 10000)
            shoot("e2e_09g_emoji_panel_my_emojis", true)
            mouseClick(button)
            tryVerify(function() { return !button.isOpen }, 10000)

            // The bell menu of the header.
            mouseClick(findChild(find("channelTitleBar"), "muteButton"))
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            tryVerify(function() { return overlay() !== null }, 10000)
            wait(150)
            shoot("e2e_09g_bell_menu", true)
            mouseClick(findChild(overlay(), "menuBlocker"), 5, 5)
            tryVerify(function() { return overlay() === null }, 10000)

            // A conversation, in both themes.
            click("railItem_dm")
            const conversations = find("dmListView")
            tryVerify(function() { return conversations !== null && conversations.count > 0 &&
                                          conversations.itemAtIndex(0) !== null }, 10000)
            mouseClick(conversations.itemAtIndex(0))
            tryVerify(function() { return find("directMessagePane") !== null && find("dmComposer") !== null }, 10000)
            // The desktop header: "Voice call" asks voice or video under the button; a press outside closes it.
            tryVerify(function() { return find("dmHeader_voiceCall") !== null && find("dmHeader_voiceCall").enabled }, 10000)
            click("dmHeader_voiceCall")
            const callMenu = function() { return findChild(UiHost.layer.popupLayer, "dmCallMenu") }
            tryVerify(function() { return callMenu() !== null && callMenu().visible }, 10000)
            wait(250)  // the popover's opening animation
            shoot("e2e_09g_direct_message_call_menu", true)
            mouseClick(find("dmComposer"), 20, 10)
            tryVerify(function() { return callMenu() === null || !callMenu().visible }, 10000)
            wait(300)
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(100)
                shoot(dark ? "e2e_09g_direct_message_pane_dark" : "e2e_09g_direct_message_pane_light")
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
            // A group chat: its members beside the chat from the header's member list button, and hidden again.
            let group = null
            for (let i = 0; i < conversations.count && group === null; ++i) {
                const row = conversations.itemAtIndex(i)
                if (row !== null && row.menu === "group")
                    group = row
            }
            verify(group !== null, "a group chat in the list")
            mouseClick(group)
            tryVerify(function() { return find("dmHeader_memberList") !== null && find("dmHeader_memberList").enabled }, 10000)
            click("dmHeader_memberList")
            tryVerify(function() {
                const members = find("groupInfoMembers")
                return members !== null && members.count > 0
            }, 10000)
            wait(300)
            shoot("e2e_09g_group_chat_members")
            click("dmHeader_memberList")
            tryVerify(function() { return find("groupInfoMembers") === null }, 10000)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // "/forecast" of the Weather Bot opens its mini program in a window of its own, which gets its "ready"
        // answered and shows the signed-in user's nickname.
        function test_09m_aMiniProgramWindow() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            const url = EndToEnd.miniProgramUrl("/mini-programs/forecast?mode=fullsize")
            const editor = findChild(findChild(find("composerSlot"), "composerField"), "textInput")
            verify(editor !== null)
            editor.forceActiveFocus()
            editor.text = ""
            const typed = "/forecast"
            for (let i = 0; i < typed.length; ++i)
                keyClick(typed[i])
            const loader = find("composerLoader")
            const composer = loader ? loader.item : null
            tryVerify(function() {
                const panel = composer ? composer.commandListPanel : null
                return panel !== null && panel.open && panel.model.count > 0
            }, 10000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return EndToEnd.miniProgramWindows() === 1 }, 20000)
            tryVerify(function() { return EndToEnd.miniProgramReady(url) }, 30000)
            wait(300)
            verify(EndToEnd.shootMiniProgram(url, "e2e_09m_mini_program_window"))
            editor.text = ""
            EndToEnd.closeMiniPrograms()
            tryVerify(function() { return EndToEnd.miniProgramWindows() === 0 }, 10000)
        }

        function test_09n_theCommunitySettingsHub() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            click("communityTitle")
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            tryVerify(function() { return overlay() !== null }, 10000)
            const settings = find("communityHeaderMenu").items.find(e => e.label === "Community Settings")
            verify(settings, "the owner's header menu offers the settings")
            wait(150)
            shoot("e2e_09n_community_menu", true)
            settings.onTap()
            tryVerify(function() { return overlay() === null }, 10000)
            // The entry opens the community sheet; its "Settings" the hub.
            tryVerify(function() { return find("communityMenuSheet") !== null }, 10000)
            const sheetSettings = findChild(find("communityMenuSheet"), "communityOperation_2")
            let last = null
            tryVerify(function() {
                const now = sheetSettings.mapToItem(null, 0, 0)
                const still = last !== null && now.x === last.x && now.y === last.y
                last = now
                return still
            }, 10000)
            mouseClick(sheetSettings)
            tryVerify(function() { return find("communitySettingsPage") !== null }, 10000)
            const hub = find("communitySettingsPage")
            tryVerify(function() { return hub.model.found }, 10000)
            // The demo user owns the community: all twelve rows.
            compare(hub.model.overviewRows.length + hub.model.memberRows.length, 12)
            tryVerify(function() { return findChild(hub, "hubRow_bannedList") !== null }, 10000)
            verify(findChild(hub, "communityIconEditBadge").visible)
            wait(500)  // the page slides in
            shoot("e2e_09n_community_settings")
            mouseClick(findChild(hub, "conditionalBackButton"))
            tryVerify(function() { return find("communitySettingsPage") === null }, 10000)
        }

        // Whether a menu entry's middle lies in its menu's shown area: an entry stands at its place before its
        // panel has grown around it (the rows' column is sized as the next frame is prepared), and a press there
        // lands outside the clipped panel and closes the menu.
        function laidOutInMenu(entry) {
            let scroll = entry.parent
            while (scroll && scroll.objectName !== "menuScroll") scroll = scroll.parent
            if (!scroll) return false
            const c = entry.mapToItem(scroll, entry.width / 2, entry.height / 2)
            return c.x >= 0 && c.x < scroll.width && c.y >= 0 && c.y < scroll.height
        }
        // The first visible item of that name anywhere in the window (pages, sheets and dialogs alike) that
        // passes `test`.
        function shownInWindow(name, test) {
            return shownUnder(window.Window.window.contentItem, name, test)
        }
        // The first shown item named `name` (passing `test`) below `root`, in the order of the tree.
        function shownUnder(root, name, test) {
            const walk = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === name && c.visible && (!test || test(c))) return c
                    const inner = walk(c)
                    if (inner) return inner
                }
                return null
            }
            return walk(root)
        }

        function test_09o_theNotificationCentre() {
            // Explore: "demo" searched twice from the box leaves one history entry.
            click("railExplore")
            tryVerify(function() { return find("desktopExplorePage") !== null }, 10000)
            for (let round = 0; round < 2; ++round) {
                if (round > 0) {
                    click("exploreBack")
                    tryVerify(function() { return find("desktopExplorePage") !== null }, 10000)
                }
                const input = find("exploreSearchInput")
                mouseClick(input)
                for (const c of "demo") keyClick(c)
                keyClick(Qt.Key_Return)
                tryVerify(function() { return find("exploreResultsPage") !== null }, 10000)
            }
            tryVerify(function() { return find("exploreGrid").count >= 1 }, 10000)
            shoot("e2e_09o_explore_results")
            click("exploreBack")
            tryVerify(function() { return find("desktopExplorePage") !== null }, 10000)
            mouseClick(find("exploreSearchInput"))
            const popup = find("explorePopup")
            tryVerify(function() { return popup.visible }, 10000)
            compare(findChild(popup, "exploreHistoryEntry_0").modelData, "demo")
            verify(findChild(popup, "exploreHistoryEntry_1") === null || findChild(popup, "exploreHistoryEntry_1").modelData !== "demo")
            shoot("e2e_09o_explore_history", true)
            keyClick(Qt.Key_Escape)

            // The "System Message" conversation opens the notification centre.
            const systemMessageRow = function() {
                click("railItem_dm")
                const conversations = find("dmListView")
                let row = null
                tryVerify(function() {
                    for (let i = 0; conversations && i < conversations.count; ++i) {
                        const item = conversations.itemAtIndex(i)
                        const title = item ? findChild(item, "dmTitle") : null
                        if (title && title.text === "System Message") { row = item; return true }
                    }
                    if (conversations) conversations.contentY += 200
                    return false
                }, 10000)
                return row
            }
            mouseClick(systemMessageRow())
            tryVerify(function() { return find("notificationMessagePage") !== null }, 10000)
            const centre = find("notificationMessagePage").centre
            tryVerify(function() { return !centre.loading && find("noticeList").count === 3 }, 10000)
            wait(200)
            shoot("e2e_09o_system_message")
            mouseClick(find("noticeSettingsIcon"))
            tryVerify(function() { return find("noticeSettingsPage") !== null }, 10000)
            wait(200)
            shoot("e2e_09o_notice_settings", true)
            mouseClick(find("noticeSettingsCancel"))
            tryVerify(function() { return find("noticeSettingsPage") === null }, 10000)
            // A notice's in-app button opens its location.
            mouseClick(findChild(find("noticeList").itemAtIndex(1), "noticeButton_Friends"))
            tryVerify(function() { return EndToEnd.location().indexOf("/friend") === 0 }, 10000)

            // In a mobile browser the conversation list opens the centre as a page of its own, with a back control
            // and the settings beside its title, and the settings as a page.
            const isMobile = function(page) { return page.mobile === true }
            // A page that slides in: inside the window and its place unchanged between two polls (before it
            // starts it rests outside).
            const atRest = function(item) {
                let last = ""
                tryVerify(function() {
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y
                    const still = now === last && p.x >= 0 && p.x + item.width <= window.Window.window.width + 0.5
                    last = now
                    return still
                }, 10000, "at rest")
            }
            // The pane's centre is made afresh under the new layout.
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return find("notificationMessagePage") === null }, 10000)
            EndToEnd.useLayout("mobile-browser")
            try {
                mouseClick(systemMessageRow())
                let mobileCentre = null
                tryVerify(function() { mobileCentre = shownInWindow("notificationMessagePage", isMobile); return mobileCentre !== null }, 10000)
                verify(EndToEnd.location().indexOf("/notification-message/systemMessage") > 0, EndToEnd.location())
                atRest(mobileCentre)
                const title = findChild(mobileCentre, "noticeTitleTap")
                tryVerify(function() {
                    return !mobileCentre.centre.loading && findChild(mobileCentre, "noticeList").count === 3
                        && findChild(mobileCentre, "noticeBack").visible && title.enabled
                }, 10000)
                wait(200)
                shoot("e2e_09o_system_message_mobile", true)
                mouseClick(title)
                let settings = null
                tryVerify(function() { settings = shownInWindow("noticeSettingsPage", isMobile); return settings !== null }, 10000)
                atRest(settings)
                shoot("e2e_09o_notice_settings_mobile", true)
                verify(DialogHost.popRoute(settings))
                tryVerify(function() { return shownInWindow("noticeSettingsPage", isMobile) === null }, 10000)
                // The closed settings page takes the clicks until it has faded out.
                tryVerify(function() { return shownInWindow("noticeSettingsPage") === null }, 10000)
                const back = findChild(mobileCentre, "noticeBack")
                atRest(back)
                mouseClick(back)
                tryVerify(function() { return EndToEnd.location().indexOf("/notification-message/") < 0 }, 10000)
                // What is drawn, not only where: the list with no row chosen, the centre gone (the page below, if
                // any, shows in the pane).
                tryVerify(function() {
                    return shownInWindow("notificationMessagePage") === null && shownInWindow("dmListView") !== null
                        && find("homePage").homeController.selectedDmId === ""
                }, 10000, "the list drawn again")
                const list = find("dmListView")
                for (let i = 0; i < list.count; ++i) {
                    const item = list.itemAtIndex(i)
                    const title = item ? findChild(item, "dmTitle") : null
                    if (title && title.text === "System Message") verify(!item.drawnSelected, "the row let go")
                }
                wait(300)  // the row's colour fades out
                shoot("e2e_09o_back_to_the_list", true)
            } finally {
                EndToEnd.useLayout("")
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        function test_09s_theCallState() {
            // The demo's lounge has a call with Bea, Mira and a bot in it: the rail flags its community, the row shows
            // the call.
            const studio = EndToEnd.communityIdByName("Demo Studio")
            const lounge = EndToEnd.channelIdByName(studio, "Lounge")
            verify(studio !== "" && lounge !== "")
            const railItem = findChild(find("railList"), "railItem_" + studio)
            verify(railItem !== null)
            tryVerify(function() { return findChild(railItem, "railCallMarker").visible }, 10000)
            mouseClick(railItem)
            let loungeRow = null
            tryVerify(function() {
                loungeRow = findChild(find("channelListPane"), "channelRow_" + lounge)
                return loungeRow !== null && loungeRow.callCount.startsWith("3/")
            }, 10000)
            compare(loungeRow.callLabel, "On call")
            tryVerify(function() { return findChild(railItem, "railCallMarker").visible }, 10000)
            shoot("e2e_voice_call_marker")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
        }

        // Settings -> "About Us"; a five-second hold on its title opens the debug page, whose experimental
        // switch brings the debug dock; settings -> "Help Center" with a section opened.
        function test_09w_theAboutAndHelpPages() {
            const resting = function(name) {
                let last = ""
                tryVerify(function() {
                    const item = find(name)
                    if (!item || !item.visible || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = now === last
                    last = now
                    return still
                }, 10000, name)
                return find(name)
            }
            // The settings dialog's side bar entry of that label.
            const settingsEntry = function(label) {
                click("userBarSettings")
                const dialog = resting("userSettingsDialog")
                let found = null
                tryVerify(function() {
                    found = null
                    const walk = function(item) {
                        for (let i = 0; i < item.children.length && !found; ++i) {
                            const c = item.children[i]
                            if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === label) found = c
                            else walk(c)
                        }
                    }
                    walk(findChild(dialog, "settingsSideBar"))
                    return found !== null
                }, 10000, label)
                mouseClick(found)
            }
            settingsEntry("About Us")
            tryVerify(function() { return findChild(resting("aboutUsPage"), "aboutDocument") !== null }, 10000)
            shoot("e2e_09w_about_us")
            const title = resting("aboutUsWebTitle")
            mousePress(title)
            tryVerify(function() { return find("debugPage") !== null }, 15000)
            mouseRelease(title)
            resting("debugPage")
            shoot("e2e_09w_debug_page")
            mouseClick(resting("openExperimentalFeatures"))
            const dock = findChild(resting("switch_debugDock"), "switch")
            compare(dock.checked, false)
            mouseClick(dock)
            tryVerify(function() { return find("debugButton") !== null }, 10000)
            shoot("e2e_09w_debug_dock")
            mouseClick(dock)
            tryVerify(function() { return find("debugButton") === null }, 10000)
            // Experimental features, the debug page and the settings close in turn.
            for (const page of ["experimentalFeaturesPage", "debugPage", "userSettingsDialog"]) {
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return find(page) === null }, 10000, page)
            }
            settingsEntry("Help Center")
            const header = findChild(resting("helpBlock1"), "helpBlockHeader")
            mouseClick(header)
            tryVerify(function() { return findChild(find("helpBlock1"), "helpDocument") !== null }, 10000)
            shoot("e2e_09w_help_center")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)

            // On a phone a section's documents are listed in a sheet, and a document opens in the app's web page.
            const before = EndToEnd.location()
            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.openLocation("/settings/help-center")
                let section = null, last = ""
                tryVerify(function() {
                    const page = shownInWindow("helpCenterPage", function(p) { return !p.desktop })
                    section = page ? findChild(page, "helpSectionRow") : null
                    if (section === null || section.width <= 0) return false
                    // At rest once it has slid in: inside the window, its place unchanged between two polls.
                    const p = section.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y
                    const still = now === last && p.x >= 0 && p.x + section.width <= window.Window.window.width + 0.5
                    last = now
                    return still
                }, 10000)
                shoot("e2e_09w_help_center_phone", true)
                mouseClick(section)
                let sheet = null
                tryVerify(function() {
                    sheet = shownInWindow("helpDocumentSheet")
                    return sheet !== null && findChild(sheet, "helpSheetDocument") !== null
                }, 10000)
                last = ""
                tryVerify(function() {
                    const p = sheet.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y
                    const still = now === last
                    last = now
                    return still
                }, 10000, "the sheet at rest")
                shoot("e2e_09w_help_sheet_phone", true)
                mouseClick(findChild(sheet, "helpSheetDocument"))
                tryVerify(function() { return EndToEnd.location().indexOf("/web-view-page?") === 0 }, 10000,
                          EndToEnd.location())
                verify(EndToEnd.location().indexOf("introduction") > 0, EndToEnd.location())
                DialogHost.popRoutes(2)
                tryVerify(function() { return EndToEnd.location() === before }, 10000, EndToEnd.location())
            } finally {
                EndToEnd.usePhoneLayout(false)
            }
        }

        // In a channel's chat the composer's bottom panel rises over the chat and a press on the dimmed chat
        // lowers it; the banner's mobile-browser form carries a manager's edit corner.
        function test_09u_theHomeWindow() {
            const demo = EndToEnd.communityIdByName("Korvella Demo")
            const chat = EndToEnd.channelIdByName(demo, "general")
            mouseClick(findChild(find("railList"), "railItem_" + demo))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + chat) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + chat))
            tryVerify(function() { return EndToEnd.selectedChannel() === chat }, 10000)
            verify(!find("rightPaneRoutePage").active, "the chat panes draw a channel's route")

            const host = find("chatPane")
            const expand = function() { return findChild(findChild(find("composerSlot"), "expandTool"), "toolButtonIcon") }
            tryVerify(function() { return expand() !== null && expand().visible }, 10000)
            mouseClick(expand())
            tryVerify(function() { return host.panelItem !== null && host.factor === 1 }, 10000)
            shoot("e2e_09u_bottom_panel")
            mouseClick(host, host.width / 2, 20)
            tryVerify(function() { return host.panelItem === null }, 10000)

            const pane = find("channelListPane")
            pane.mobileBrowser = true
            tryVerify(function() {
                const corner = findChild(pane, "communityBannerEditCorner")
                return corner !== null && corner.visible && corner.opacity === 1
            }, 10000)
            shoot("e2e_09u_mobile_browser_banner")
            pane.mobileBrowser = false
        }

        function test_09p_theCommunitySheetAndInvites() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            // The desktop's header opens its menu; the phone browser's, walked here, the community sheet.
            const pane = find("channelListPane")
            pane.headerOpensMenu = false
            click("communityTitle")
            tryVerify(function() { return find("communityMenuSheet") !== null }, 10000)
            const sheet = find("communityMenuSheet")
            tryVerify(function() { return sheet.menus.found && sheet.menus.memberCount !== "" }, 10000)
            const settings = findChild(sheet, "communityOperation_2")
            verify(settings !== null, "the owner's sheet offers the settings")
            // Pressed only once it stands still between two polls (the dialog and the page slide in).
            const comeToRest = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const still = last !== null && now.x === last.x && now.y === last.y
                    last = now
                    return still
                }, 10000)
            }
            comeToRest(settings)
            shoot("e2e_09p_community_sheet", true)
            mouseClick(settings)
            tryVerify(function() { return find("communityMenuSheet") === null }, 10000)
            tryVerify(function() { return find("communitySettingsPage") !== null }, 10000)
            const hub = find("communitySettingsPage")
            tryVerify(function() { return hub.model.found }, 10000)
            compare(hub.model.overviewRows.length + hub.model.memberRows.length, 12)
            tryVerify(function() { return findChild(hub, "hubRow_bannedList") !== null }, 10000)
            const back = findChild(hub, "conditionalBackButton")
            comeToRest(back)
            shoot("e2e_09p_community_settings")
            mouseClick(back)
            tryVerify(function() { return find("communitySettingsPage") === null }, 10000)
            pane.headerOpensMenu = Qt.binding(function() { return !DialogHost.mobileBrowser })
        }

        function test_09v_aMeetingRoom() {
            // The demo studio's lounge holds a running call with Bea, Mira and a bot in it.
            const studio = EndToEnd.communityIdByName("Demo Studio")
            const lounge = EndToEnd.channelIdByName(studio, "Lounge")
            verify(lounge !== "", "the lounge is known")
            EndToEnd.joinCall(lounge)
            tryVerify(function() { return EndToEnd.callLifecycle() === "joined" }, 60000)
            tryVerify(function() { return EndToEnd.callParticipants() === 4 }, 20000)
            shoot("e2e_09v_meeting_room", true)
            EndToEnd.leaveCall(lounge)
            tryVerify(function() { return EndToEnd.callLifecycle() === "idle" }, 30000)
            tryVerify(function() { return EndToEnd.meetingPageGot("stop") }, 10000)
        }

        // Under the phone layout the meetup message's pictures open in the chat gallery (the desktop gallery's
        // walk is test_09f's).
        function test_09t_theGalleries() {
            const whole = window.Window.window.contentItem
            // Phone layout: the same picture opens the chat gallery.
            EndToEnd.usePhoneLayout(true)
            try {
                meetupCells().openAt(0)
                let page = null
                tryVerify(function() { page = findChild(whole, "imGalleryPage"); return page !== null && page.visible },
                          10000)
                const pages = findChild(page, "galleryPages")
                tryCompare(pages, "count", 4, 10000)
                const state = page.gallery.galleryState
                for (let k = 1; k <= 3; ++k) {
                    let last = NaN
                    tryVerify(function() {
                        const same = pages.contentX === last && !pages.moving
                        last = pages.contentX
                        return same
                    }, 10000)
                    mouseDrag(pages, pages.width * 0.8, pages.height / 2, -pages.width * 0.6, 0, Qt.LeftButton,
                              Qt.NoModifier, 10)
                    tryCompare(state, "currentIndex", k, 10000)
                }
                tryVerify(function() {
                    const v = state.currentVideo
                    return v !== null && v.isReady && v.player.playing
                }, 20000)
                tryVerify(function() {
                    return !pages.moving && Math.abs(pages.currentItem.mapToItem(pages, 0, 0).x) < 1
                }, 10000, "the clip's page at rest, the list at " + pages.contentX)
                const thumb = findChild(findChild(page, "galleryThumb_0"), "galleryThumbImage")
                tryVerify(function() { return thumb.status === Image.Ready }, 15000,
                          "thumbnail " + thumb.status + " " + thumb.source + " " + thumb.visible + " " + thumb.width)
                shoot("mobile_gallery", true)
                mouseClick(findChild(page, "galleryAction_more"))
                let locate = null
                tryVerify(function() {
                    locate = findChild(whole, "actionRow_2")
                    return locate !== null && locate.visible && findChild(locate, "actionLabel").text === "Locate to message"
                }, 10000)
                mouseClick(locate)
                tryVerify(function() { return findChild(whole, "imGalleryPage") === null }, 10000)
                // The chat shows the message again.
                tryVerify(function() {
                    for (let i = 0; i < Math.min(view().count, 30); ++i)
                        if (row(i).content === "Photos from the meetup, and a short clip:") {
                            const item = view().itemAtIndex(i)
                            return item !== null && item.visible
                        }
                    return false
                }, 10000)
            } finally {
                EndToEnd.usePhoneLayout(false)
            }
        }

        // Waits until `item` is shown and has not moved between two polls (and `also`, when given, holds).
        function settleHubItem(item, also) {
            let last = null
            tryVerify(function() {
                const p = item.mapToItem(null, 0, 0)
                const still = last !== null && last.x === p.x && last.y === p.y
                last = p
                return still && item.visible && (!also || also())
            }, 10000)
        }

        // The community's settings hub as the owner reaches it: the header menu's "Community Settings", then the
        // community sheet's "Settings"; of the demo community unless another and its general channel are given.
        function openSettingsHub(communityId, generalId) {
            const which = communityId || community
            mouseClick(findChild(find("railList"), "railItem_" + which))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + (generalId || general)) !== null }, 10000)
            click("communityTitle")
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            tryVerify(function() { return overlay() !== null }, 10000)
            find("communityHeaderMenu").items.find(e => e.label === "Community Settings").onTap()
            tryVerify(function() { return overlay() === null }, 10000)
            tryVerify(function() { return find("communityMenuSheet") !== null }, 10000)
            const sheetSettings = findChild(find("communityMenuSheet"), "communityOperation_2")
            settleHubItem(sheetSettings)
            mouseClick(sheetSettings)
            tryVerify(function() { const h = find("communitySettingsPage"); return h !== null && h.visible }, 10000)
            return find("communitySettingsPage")
        }

        // Drags the settings hub's list up, as a finger would, until the row `key` lies wholly on screen and
        // the list has come to rest; returns the row.
        function scrollHubToRow(hub, key) {
            const flick = findChild(hub, "communitySettingsScroll")
            tryVerify(function() { return findChild(hub, "hubRow_" + key) !== null }, 10000)
            const row = findChild(hub, "hubRow_" + key)
            const shown = function() {
                const top = row.mapToItem(client, 0, 0).y
                const bottom = Math.min(flick.mapToItem(client, 0, flick.height).y, client.height)
                return top >= flick.mapToItem(client, 0, 0).y && top + row.height <= bottom
            }
            // The rows are laid out a turn after they are made: at rest first, then judged.
            const atRest = function() { settleHubItem(row, function() { return row.height > 0 && !flick.moving }) }
            atRest()
            for (let i = 0; i < 20 && !shown(); ++i) {
                mouseDrag(flick, flick.width / 2, flick.height * 3 / 4, 0, -flick.height / 3, Qt.LeftButton,
                          Qt.NoModifier, 20)
                atRest()
            }
            verify(shown(), "the hub's row " + key + " scrolled on screen")
            return row
        }

        // The owner opens the roles from the settings hub and creates "Mods" from a template with two members.
        function test_09q_theRoleEditor() {
            const atRest = settleHubItem
            const top = function(name) {
                const page = find(name)
                return page !== null && page.visible ? page : null
            }
            const hub = openSettingsHub()
            mouseClick(scrollHubToRow(hub, "roles"))
            tryVerify(function() { return top("communityRolesSettingPage") !== null }, 10000)
            const list = find("communityRolesSettingPage")
            // Six roles: Supporters, Newcomers, the Weather Bot role, Moderators, Helpers and Artists.
            tryVerify(function() { return list.model.rows.count === 6 }, 10000)
            const before = list.model.rows.count
            atRest(findChild(list, "roleRow_Artists"))
            shoot("e2e_09q_roles")
            mouseClick(findChild(list, "appBarText"))
            tryVerify(function() { return top("newRolePage") !== null }, 10000)
            const name = find("newRolePage")
            const field = findChild(name, "newRoleName")
            atRest(field)
            mouseClick(field.editor)
            field.editor.selectAll()
            for (const ch of "Mods") keyClick(ch)
            mouseClick(findChild(name, "newRoleNext"))
            tryVerify(function() { return top("newRoleStepTwoPage") !== null }, 10000)
            const two = find("newRoleStepTwoPage")
            tryVerify(function() { return findChild(two, "templateCard_0") !== null }, 10000)
            atRest(findChild(two, "stepTwoNext"))
            mouseClick(findChild(two, "stepTwoNext"))
            tryVerify(function() { return top("newRoleStepThreePage") !== null }, 10000)
            const three = find("newRoleStepThreePage")
            tryVerify(function() { return three.members.count >= 2 }, 10000)
            const rows = findChild(three, "roleMemberList")
            atRest(rows)
            rows.currentIndex = 0
            mouseClick(rows.itemAtIndex(0))
            mouseClick(rows.itemAtIndex(1))
            tryVerify(function() { return three.members.selectedCount === 2 }, 10000)
            shoot("e2e_09q_new_role_members")
            mouseClick(findChild(three, "stepThreeCreate"))
            tryVerify(function() { return top("communityRolesSettingPage") !== null }, 10000)
            tryVerify(function() { return list.model.rows.count === before + 1 }, 10000)
            const rolesModel = list.model.rows
            compare(rolesModel.data(rolesModel.index(rolesModel.count - 1, 0), 258), "Mods", "the new role is listed last")
            compare(EndToEnd.requestCount("POST", "/v1/communities/" + community + "/roles"), 1)
            mouseClick(findChild(list, "conditionalBackButton"))
            tryVerify(function() { return top("communityRolesSettingPage") === null }, 10000)
            mouseClick(findChild(hub, "conditionalBackButton"))
            tryVerify(function() { return find("communitySettingsPage") === null }, 10000)
        }

        // The community's member table from the hub's "Members": a role given through a member's add-role chip.
        function test_09r_roleMembersAndSettingsComponents() {
            const atRest = settleHubItem
            const shownEntries = function() {
                const out = []
                const walk = function(item) {
                    for (let i = 0; i < item.children.length; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry) out.push(c)
                        walk(c)
                    }
                }
                walk(UiHost.layer.popupLayer)
                return out
            }
            const hub = openSettingsHub()
            mouseClick(scrollHubToRow(hub, "members"))
            tryVerify(function() { return EndToEnd.location().indexOf("/community-members-page") >= 0 }, 10000)
            tryVerify(function() { const p = find("communityMembersWebPage"); return p !== null && p.visible }, 10000)
            const pane = find("communityMembersWebPage")
            tryVerify(function() { return pane.pane.loaded && pane.pane.count > 1 }, 10000)
            // The first other member whose chip offers roles.
            let chip = null
            let userId = ""
            tryVerify(function() {
                for (let i = 0; i < pane.pane.count && chip === null; ++i) {
                    const id = pane.pane.data(pane.pane.index(i, 0), 257)
                    const row = findChild(pane, "memberItem_" + id)
                    const found = row ? findChild(row, "addRoleChip") : null
                    if (found && found.visible) {
                        chip = found
                        userId = id
                    }
                }
                return chip !== null
            }, 10000)
            atRest(chip)
            mouseClick(chip)
            tryVerify(function() { return shownEntries().length > 0 }, 10000)
            const entry = shownEntries().find(e => e.entry.trailing && e.entry.trailing.value === false)
            verify(entry !== undefined, "a role the member does not hold")
            tryVerify(function() { return laidOutInMenu(entry) }, 10000)
            atRest(entry)
            const put = "/v1/communities/" + community + "/members/" + userId + "/roles"
            // Pressed again, three seconds apart, until the one request goes.
            clickUntil(function() { return entry }, function() { return EndToEnd.requestCount("PUT", put) === 1 }, 3000)
            tryVerify(function() { const e = shownEntries().find(x => x.entry.label === entry.entry.label); return e && e.entry.trailing.value === true }, 10000)
            shoot("e2e_09r_member_pane_role_added")
            mouseClick(chip)
            tryVerify(function() { return shownEntries().length === 0 }, 10000)
            mouseClick(findChild(pane, "conditionalBackButton"))
            tryVerify(function() { return find("communityMembersWebPage") === null }, 10000)
            mouseClick(findChild(hub, "conditionalBackButton"))
            tryVerify(function() { return find("communitySettingsPage") === null }, 10000)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // The sign-in confirmation a scanned web-site QR code opens: "Agree to Authorization", then the success
        // card, whose "OK" closes the page.
        function test_09z_anInAppMiniProgram() {
            const code = "e2e-qr-" + Date.now()
            EndToEnd.openLocation("/open-platform-login?c=" + code + "&g=demo&site-name=Weather+Site")
            tryVerify(function() { return find("openPlatformLoginPage") !== null }, 10000)
            const page = find("openPlatformLoginPage")
            tryCompare(page.login, "view", "confirmation", 10000)
            compare(page.login.siteName, "Weather Site")
            const agree = findChild(page, "openPlatformLoginAgree")
            let last = agree.mapToItem(null, 0, 0)
            tryVerify(function() {
                const now = agree.mapToItem(null, 0, 0)
                const still = now.x === last.x && now.y === last.y
                last = now
                return still && agree.visible && agree.width > 0
            }, 10000)
            mouseClick(agree)
            tryCompare(page.login, "view", "success", 10000)
            compare(EndToEnd.requestCount("POST", "/v1/auth/qrcode/" + code + "/auth"), 1)
            shoot("e2e_09z_sign_in_confirmation_success", true)
            const ok = findChild(page, "openPlatformLoginSuccessOk")
            tryVerify(function() { return ok.visible && ok.width > 0 }, 10000)
            mouseClick(ok)
            tryVerify(function() { return find("openPlatformLoginPage") === null }, 10000)
        }

        // The showcase's newest message was shared from the guild's announcements: its community icon opens the
        // guild's card, whose "View community" switches home to the guild.
        function test_09y_theCommunityCard() {
            const showcase = EndToEnd.channelIdByName(community, "showcase")
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + showcase) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + showcase))
            tryVerify(function() { return EndToEnd.selectedChannel() === showcase }, 10000)
            tryVerify(function() {
                return view() !== null && view().count > 0 && findChild(view().itemAtIndex(0), "crossPostUserRow") !== null
            }, 15000)
            const icon = findChild(view().itemAtIndex(0), "crossPostCommunityIcon")
            const atRest = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const still = last !== null && now.x === last.x && now.y === last.y
                    last = now
                    return still
                }, 10000)
            }
            atRest(icon)
            mouseClick(icon)
            const layer = window.Window.window.contentItem
            tryVerify(function() { return findChild(layer, "communityInfoSheet") !== null }, 10000)
            const card = findChild(layer, "communityInfoSheet")
            tryVerify(function() { return findChild(card, "communityInfoMembers").text !== "" }, 10000)
            const viewButton = findChild(card, "communityInfoView")
            atRest(viewButton)
            shoot("e2e_09y_community_card", true)
            mouseClick(viewButton)
            tryVerify(function() { return findChild(layer, "communityInfoSheet") === null }, 10000)
            tryVerify(function() { return find("channelListPane").controller.communityId === guild }, 10000)
        }

        // The rich-text composer from the channel's expand button: a titled, formatted text with a mention, sent and
        // shown in the chat; then a draft kept over closing and reopening.
        function test_09x_theRichTextComposer() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const channels = find("channelListPane")
            tryVerify(function() { return findChild(channels, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(channels, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            function openComposer() {
                let expand = null
                tryVerify(function() {
                    const slot = find("composerSlot")
                    const tool = slot ? findChild(slot, "expandTool") : null
                    expand = tool ? findChild(tool, "toolButtonIcon") : null
                    return expand !== null && expand.visible
                }, 10000)
                mouseClick(expand)
                tryVerify(function() {
                    const p = find("richTextInputPage")
                    return p !== null && p.pageState.webReady && p.pageState.draftLoaded
                }, 30000)
                tryVerify(function() { return find("chatPane").factor === 1 }, 10000)
                return find("richTextInputPage")
            }
            function text(page) {
                const doc = JSON.parse(EndToEnd.editorDocument(page.editorView.surface) || "{}")
                let out = ""
                for (const op of (doc.content || [])) out += typeof op.insert === "string" ? op.insert : "\ufffc"
                return out
            }
            function typeIn(page, chars) {
                verify(EndToEnd.runInEditor(page.editorView.surface,
                    "var e = document.querySelector('.ql-editor'); e.focus();"
                    + "document.execCommand('insertText', false, " + JSON.stringify(chars) + ");"))
            }
            let page = openComposer()
            const editor = page.editorView.surface
            verify(EndToEnd.runInEditor(editor, "var t = document.querySelector('.qv-webview-title-input'); t.focus();"
                                        + "t.value = 'Friday plans'; t.dispatchEvent(new Event('input'));"))
            verify(EndToEnd.runInEditor(editor, "document.querySelector('[data-action=bold]').click();"))
            typeIn(page, "A bold line for ")
            // "@" opens the member menu at the caret; "Mi" narrows it, and Mira is picked from what is left.
            typeIn(page, "@")
            tryVerify(function() { return findChild(page, "desktopWebTriggerMenu") !== null }, 10000)
            const menu = findChild(page, "desktopWebTriggerMenu")
            typeIn(page, "Mi")
            tryCompare(menu.selector, "query", "Mi", 10000)
            tryVerify(function() { return findChild(page, "mentionList") !== null }, 10000)
            const list = findChild(page, "mentionList")
            // Narrowed: every row that can be picked names "Mi" (headings aside), and one of them is Mira.
            let index = -1
            tryVerify(function() {
                index = -1
                let names = 0
                for (let i = 0; i < list.count; ++i) {
                    const row = findChild(page, "mentionRow_" + i)
                    const name = row ? findChild(row, "mentionRowName") : null
                    if (!name || !row.selectable) continue
                    if (name.text.toLowerCase().indexOf("mi") < 0) return false
                    ++names
                    if (name.text === "Mira") index = i
                }
                return names > 0 && index >= 0
            }, 10000)
            list.positionViewAtIndex(index, ListView.Contain)
            // Mira's row, once the list has settled: the same place on two polls.
            let mira = null
            let last = ""
            tryVerify(function() {
                mira = findChild(page, "mentionRow_" + index)
                const p = mira ? mira.mapToItem(list, 0, 0) : null
                const now = p ? p.x + "," + p.y : ""
                const steady = p !== null && now === last && p.y >= 0 && p.y + mira.height <= list.height
                last = now
                return steady
            }, 10000)
            mouseClick(mira)
            tryVerify(function() { return text(page).indexOf("@") < 0 && text(page).indexOf("\ufffc") >= 0 }, 10000,
                      EndToEnd.editorDocument(page.editorView.surface))
            const send = findChild(page, "richTextSend")
            tryVerify(function() { return !send.disabled }, 10000)
            const before = sends()
            mouseClick(send)
            tryVerify(function() { return sends() === before + 1 }, 10000)
            tryVerify(function() { return find("richTextInputPage") === null }, 10000, "the panel hides")
            tryVerify(function() { return view().count > 0 && row(0).content.indexOf("A bold line for ") >= 0 }, 10000)
            verify(row(0).content.indexOf("Friday plans") >= 0, row(0).content)
            tryVerify(function() { return find("messageList").controller.atBottom }, 10000)
            shoot("e2e_09x_rich_text_message")

            // Typed, closed from the page's own close button, and there again on reopening, the caret at its end.
            page = openComposer()
            typeIn(page, "kept for later")
            verify(EndToEnd.runInEditor(page.editorView.surface, "document.querySelector('[data-action=close]').click();"))
            tryVerify(function() { return find("richTextInputPage") === null }, 10000)
            page = openComposer()
            tryVerify(function() { return text(page) === "kept for later\n" }, 10000)
            shoot("e2e_09x_rich_text_draft_restored")
            mouseClick(findChild(find("chatPane").panelItem, "bottomPanelClose"))
            tryVerify(function() { return find("richTextInputPage") === null }, 10000)
        }

        // The composer in a phone's browser: its format panel sets a heading, and "@" opens the member sheet.
        function test_09xa_theRichTextComposerOnAPhoneBrowser() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const channels = find("channelListPane")
            tryVerify(function() { return findChild(channels, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(channels, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            EndToEnd.useMobileBrowserAgent(true)
            try {
                let expand = null
                tryVerify(function() {
                    const slot = find("composerSlot")
                    const tool = slot ? findChild(slot, "expandTool") : null
                    expand = tool ? findChild(tool, "toolButtonIcon") : null
                    return expand !== null && expand.visible
                }, 10000)
                mouseClick(expand)
                let page = null
                tryVerify(function() {
                    page = find("richTextInputPage")
                    return page !== null && page.pageState.webReady && page.pageState.draftLoaded
                }, 30000)
                tryVerify(function() { return find("chatPane").factor === 1 }, 10000)
                verify(!page.toolbar.state.desktop, "the phone browser's toolbar")
                verify(EndToEnd.runInEditor(page.editorView.surface, "var e = document.querySelector('.ql-editor'); e.focus();"
                                            + "document.execCommand('insertText', false, 'Agenda');"))
                const format = findChild(page, "richTextFormat")
                tryVerify(function() { return format.visible && format.enabled }, 10000)
                mouseClick(format)
                const panel = findChild(page, "richTextFormatPanel")
                tryVerify(function() { return panel.visible && panel.height > 0 }, 10000)
                mouseClick(findChild(panel, "formatHeading1"))
                tryVerify(function() {
                    const doc = JSON.parse(EndToEnd.editorDocument(page.editorView.surface) || "{}")
                    return (doc.content || []).some(function(op) { return op.attributes && op.attributes.header === 1 })
                }, 10000, EndToEnd.editorDocument(page.editorView.surface))
                tryCompare(panel.wrap, "header", 1, 10000)
                // The choice gives the keyboard back; the button shows the panel again with the heading chosen.
                tryVerify(function() { return !panel.visible }, 10000)
                mouseClick(format)
                tryVerify(function() { return panel.visible && findChild(panel, "formatHeading1").selected }, 10000)
                shoot("e2e_09xa_rich_text_format_panel")
                mouseClick(format)
                tryVerify(function() { return !panel.visible }, 10000)
                mouseClick(findChild(page, "richTextMention"))
                tryVerify(function() { return page.toolbar.memberSheet !== null && page.toolbar.memberSheet.opened }, 10000)
                shoot("e2e_09xa_rich_text_at_sheet", true)
                page.toolbar.memberSheet.close()
                tryVerify(function() { return !page.toolbar.memberSheet.visible }, 10000)
                mouseClick(findChild(find("chatPane").panelItem, "bottomPanelClose"))
                tryVerify(function() { return find("richTextInputPage") === null }, 10000)
            } finally {
                EndToEnd.useMobileBrowserAgent(false)
            }
        }

        // The friend's encrypted conversation, agreed at sign-in: its picture arrives enciphered, shows deciphered
        // and opens in the gallery without the actions that would take it out of the conversation.
        function test_09zc_anEncryptedConversationPicture() {
            const crypto = EndToEnd.demoId("cryptoDm")
            verify(crypto !== "", "the demo has an encrypted conversation")
            click("railItem_dm")
            const conversations = find("dmListView")
            let target = null
            tryVerify(function() {
                target = null
                for (let i = 0; conversations !== null && i < conversations.count && target === null; ++i) {
                    const r = conversations.itemAtIndex(i)
                    if (r !== null && r.channelId === crypto) target = r
                }
                return target !== null
            }, 20000)
            mouseClick(target)
            let cells = null
            tryVerify(function() {
                const pane = find("directMessagePane")
                cells = pane !== null ? findChild(pane, "imMedias") : null
                return cells !== null && cells.visible
            }, 20000)
            // The deciphered copy is shown in the conversation.
            tryVerify(function() {
                const picture = findChild(cells, "picture")
                return picture !== null && picture.status === AppImage.Ready
            }, 15000)
            wait(300)
            shoot("e2e_09zc_encrypted_conversation")
            cells.openAt(0)
            tryVerify(function() { return MediaGallery.shown }, 10000)
            const gallery = findChild(UiHost.layer, "desktopGallery")
            tryCompare(findChild(gallery, "galleryImage"), "status", Image.Ready, 15000)
            tryCompare(gallery, "opening", 1, 10000)
            compare(findChild(gallery, "galleryCounter").text, "1/1")
            for (const name of ["galleryEdit", "galleryCopy", "galleryDownload"])
                verify(!findChild(gallery, name).visible, name)
            shoot("e2e_09zc_encrypted_picture", true)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !MediaGallery.shown }, 10000)
            // Back in "general" for the steps after.
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const channels = find("channelListPane")
            tryVerify(function() { return findChild(channels, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(channels, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        function test_09i_theSettingsDialog() {
            const resting = function(item) {
                let last = ""
                tryVerify(function() {
                    if (!item || !item.visible || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = now === last
                    last = now
                    return still
                }, 10000)
                return item
            }
            const sideBarEntry = function(dialog, label) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && !found; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === label) found = c
                        else walk(c)
                    }
                }
                walk(findChild(dialog, "settingsSideBar").contentItem)
                return found
            }
            // The user bar's settings button: the user's settings with "Voice settings" and its input mode.
            clickUntil(function() { return find("userBarSettings") }, function() { return find("userSettingsDialog") !== null })
            let dialog = resting(find("userSettingsDialog"))
            resting(sideBarEntry(dialog, "Voice settings"))
            clickUntil(function() { return sideBarEntry(dialog, "Voice settings") },
                       function() { return findChild(dialog, "voiceSettingsPage") !== null })
            const before = EndToEnd.requestCount("PATCH", "/v1/users/settings")
            resting(findChild(dialog, "inputModeHold"))
            clickUntil(function() { return findChild(dialog, "inputModeHold") },
                       function() { return EndToEnd.requestCount("PATCH", "/v1/users/settings") === before + 1 })
            tryCompare(findChild(dialog, "voiceInputMode"), "groupValue", 1, 10000)
            shoot("e2e_09i_voice_settings", true)
            // Back to the mode the later steps start from.
            resting(findChild(dialog, "inputModeSensing"))
            clickUntil(function() { return findChild(dialog, "inputModeSensing") },
                       function() { return EndToEnd.requestCount("PATCH", "/v1/users/settings") === before + 2 })
            mouseClick(findChild(dialog, "settingsClose"))
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)

            // A channel row's "Edit Channel": the channel's settings of "Korvella Demo".
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            const row = resting(findChild(find("channelListPane"), "channelRow_" + general))
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            // The menu's own row, as the pointer would press it: the menu closes as the entry runs.
            const editEntry = function() {
                let edit = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && !edit; ++i) {
                        const c = item.children[i]
                        if (c.text === "Edit Channel" && c.visible) edit = c
                        else walk(c)
                    }
                }
                if (overlay() !== null) walk(overlay())
                return edit
            }
            // Under load the menu may close before its entry ran: open it again and press again.
            let lastTry = 0
            tryVerify(function() {
                if (find("userSettingsDialog") !== null) return true
                if (Date.now() - lastTry < 1500) return false
                lastTry = Date.now()
                const edit = editEntry()
                if (edit === null && overlay() === null) mouseClick(row, 60, row.height / 2, Qt.RightButton)
                else if (edit !== null) mouseClick(edit)
                return find("userSettingsDialog") !== null
            }, 20000, "the owner may edit the channel")
            tryVerify(function() { return overlay() === null }, 10000)
            dialog = resting(find("userSettingsDialog"))
            compare(dialog.model.groups[0].items.map(e => e.label),
                    ["Channel Info", "Channel Permissions", "Invitation Management", "App quick command settings",
                     "Delete Channel"])
            shoot("e2e_09i_channel_settings", true)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
        }

        // Mira's conversation: the header's voice call starts a call whose meeting the service creates, Mira answers
        // two seconds later, and the hang-up ends the call for both with the notice "Call ended". The studio's
        // recording booth is full (limit 2, two inside): opening its call is refused before any meeting request.
        function test_09l_aVoiceChannelCall() {
            const dm = EndToEnd.demoValue("friendDm")
            verify(dm !== "", "the conversation with Mira")
            const meetings = "/v1/channels/" + dm + "/meetings"
            const created = EndToEnd.requestCount("POST", meetings)
            const ended = EndToEnd.requestCount("DELETE", "/v2/channels/" + dm + "/meetings")
            click("railItem_dm")
            const conversations = find("dmListView")
            let row = null
            tryVerify(function() {
                for (let i = 0; conversations !== null && i < conversations.count; ++i) {
                    const r = conversations.itemAtIndex(i)
                    if (r !== null && r.channelId === dm)
                        row = r
                }
                return row !== null
            }, 10000)
            mouseClick(row)
            tryVerify(function() { return find("directMessagePane") !== null && find("dmComposer") !== null }, 10000)
            const voice = function() {
                const menu = findChild(UiHost.layer.popupLayer, "dmCallMenu")
                return menu === null ? null : findChild(menu, "dmCallVoice")
            }
            // The header's call button opens the menu (again, should the conversation's first load rebuild the
            // header under it); its voice row is pressed once it has come to rest.
            let last = null
            tryVerify(function() {
                const button = find("dmHeader_voiceCall")
                if (voice() === null) {
                    if (button !== null && button.enabled && button.visible)
                        mouseClick(button)
                    last = null
                    return false
                }
                if (!voice().visible)
                    return false
                const at = voice().mapToItem(null, 0, 0)
                const still = last !== null && last.x === at.x && last.y === at.y
                last = at
                return still
            }, 15000)
            mouseClick(voice())
            tryVerify(function() { return EndToEnd.requestCount("POST", meetings) === created + 1 }, 20000)
            tryVerify(function() { return EndToEnd.callLifecycle() === "joined" }, 60000)
            tryVerify(function() { return EndToEnd.callParticipants() === 2 }, 20000)  // Mira answered
            // The user's hang-up from the call bar over the conversation.
            tryVerify(function() { const b = find("callBarHangUp"); return b !== null && b.visible }, 10000)
            mouseClick(find("callBarHangUp"))
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Call ended" }, 15000)
            wait(300)  // the notice's fade-in
            shoot("e2e_09l_call_ended", true)
            tryVerify(function() { return EndToEnd.requestCount("DELETE", "/v2/channels/" + dm + "/meetings") === ended + 1 },
                      20000)
            tryVerify(function() { return EndToEnd.callLifecycle() === "idle" }, 30000)

            const studio = EndToEnd.communityIdByName("Demo Studio")
            const booth = EndToEnd.channelIdByName(studio, "Recording booth")
            verify(booth !== "", "the booth is known")
            mouseClick(findChild(find("railList"), "railItem_" + studio))
            // Opened once the client knows who is in the booth, as its row shows.
            tryVerify(function() {
                const boothRow = findChild(find("channelListPane"), "channelRow_" + booth)
                return boothRow !== null && boothRow.callCount === "2/2"
            }, 10000)
            const boothMeetings = EndToEnd.requestCount("POST", "/v1/channels/" + booth + "/meetings")
            EndToEnd.openChannelCall(booth)
            const full = "Room joining failed, the maximum number of people has been reached"
            const layer = window.Window.window.contentItem
            let dialog = null
            tryVerify(function() {
                dialog = findChild(layer, "confirmationDialog")
                return dialog !== null && dialog.fields.title === "Prompt" && dialog.fields.subtitle === full &&
                       dialog.fields.okText === "I Got It" && dialog.fields.showCancel === false
            }, 10000)
            waitForRendering(dialog)
            wait(300)  // the dialog's opening transition
            shoot("e2e_09l_voice_channel_full", true)
            mouseClick(findChild(dialog, "dialogOkButton"))
            tryVerify(function() { return findChild(layer, "confirmationDialog") === null }, 10000)
            compare(EndToEnd.requestCount("POST", "/v1/channels/" + booth + "/meetings"), boothMeetings)
            compare(EndToEnd.callLifecycle(), "idle")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // The invitation in "general" opens the landing card of "Demo Open House"; accepting joins it and opens its
        // lobby. The QR code link beside it opens the invitation's QR page.
        function test_09za_anInvitationLanding() {
            const layer = window.Window.window.contentItem
            const atRest = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const still = last !== null && now.x === last.x && now.y === last.y && item.visible && item.width > 0
                    last = now
                    return still
                }, 10000)
            }
            const house = EndToEnd.communityIdByName("Demo Open House")
            const lobby = EndToEnd.channelIdByName(house, "lobby")
            openGeneral()
            clickLinkIn("Come and visit the open house", "https://invite.korvella.app/DemoOpen1")
            tryVerify(function() { return findChild(layer, "invitationPage") !== null }, 10000)
            const card = findChild(layer, "invitationPage")
            tryCompare(card.model, "state", 2, 10000)
            compare(findChild(card, "invitationTitle").text, "Demo Open House")
            const accept = findChild(card, "invitationAccept")
            atRest(accept)
            shoot("e2e_09za_invitation_card", true)
            mouseClick(accept)
            tryVerify(function() { return findChild(layer, "invitationPage") === null }, 10000)
            tryVerify(function() { return EndToEnd.selectedChannel() === lobby }, 15000)
            compare(EndToEnd.requestCount("POST", "/v1/invites/DemoOpen1"), 1)
            // The open house hands out roles: joining opens its questions, left unanswered here.
            tryVerify(function() { return shownInWindow("claimRoleSubmitDialog") !== null }, 10000)
            clickUntil(function() { return findChild(shownInWindow("claimRoleSubmitDialog"), "claimRoleCancel") },
                       function() { return shownInWindow("claimRoleSubmitDialog") === null })

            openGeneral()
            clickLinkIn("Scan it from your phone", "https://korvella.app/qr-code/invite/DemoOpen1")
            tryVerify(function() { return find("invitationQrCodePage") !== null }, 10000)
            const qr = find("invitationQrCodePage")
            tryCompare(qr.model, "title", "Community QR Code", 10000)
            atRest(qr)
            shoot("e2e_09za_invitation_qr")
            const close = findChild(qr, "invitationQrClose")
            atRest(close)
            mouseClick(close)
            tryVerify(function() { return find("invitationQrCodePage") === null }, 10000)
        }

        // The friend pages beside the conversation list: the friends, "Pending processing" with the demo request
        // accepted, and "Blacked out" emptied by its "Unblock".
        function test_09h_theFriendPanes() {
            const still = function(item) { settleHubItem(item, function() { return item.enabled }) }
            click("railItem_dm")
            tryVerify(function() { return EndToEnd.location() === "/friend" }, 10000)
            tryVerify(function() { return find("dmFriendRow") !== null }, 10000)
            // The conversation an earlier step opened gives way to the friend pages.
            const friendRow = find("dmFriendRow")
            still(friendRow)
            mouseClick(friendRow)
            tryVerify(function() { return find("homePageWebWidget").home.selectedDmId === "fl" }, 10000)
            tryVerify(function() { const p = find("friendPagesWidget"); return p !== null && p.visible && p.settled }, 10000)
            const pages = find("friendPagesWidget")
            const friends = findChild(pages, "friendList")
            tryVerify(function() { return pages.currentPage === 0 && friends.count >= 2 }, 10000)
            const names = []
            for (let i = 0; i < friends.count; ++i)
                if (friends.itemAtIndex(i)) names.push(friends.itemAtIndex(i).name)
            verify(names.indexOf("Mira") >= 0 && names.indexOf("Bea") >= 0, names.join())
            shoot("e2e_09h_friends")

            const pending = findChild(pages, "friendTabPending")
            still(pending)
            mouseClick(pending)
            tryVerify(function() { return pages.currentPage === 1 }, 10000)
            tryVerify(function() { const t = findChild(pages, "receivedTab"); return t !== null && t.text === "Received requests (1)" }, 10000)
            const list = findChild(pages, "receivedRequestList")
            tryVerify(function() { return list.model.count === 1 && findChild(list, "friendAccept") !== null }, 10000)
            const accept = findChild(list, "friendAccept")
            still(accept)
            mouseClick(accept)
            tryVerify(function() { return EndToEnd.requestCount("PATCH", "/v1/relations") === 1 }, 10000)
            tryVerify(function() { const t = findChild(list, "friendRequestStatusText"); return t !== null && t.visible && t.text === "Already Added" }, 10000)
            tryVerify(function() { return findChild(pages, "receivedTab").text === "Received requests" }, 10000)
            shoot("e2e_09h_requests")

            const blocked = findChild(pages, "friendTabBlocked")
            still(blocked)
            mouseClick(blocked)
            tryVerify(function() { return pages.currentPage === 2 }, 10000)
            let unblock = null
            tryVerify(function() { unblock = findChild(pages, "unblockButton"); return unblock !== null && unblock.visible }, 10000)
            still(unblock)
            mouseClick(unblock)
            tryVerify(function() { return EndToEnd.requestCount("DELETE", "/v2/relations/blocks") === 1 }, 10000)
            tryVerify(function() { return !blocked.visible }, 10000)
            compare(pages.currentPage, 2)
            tryVerify(function() { return findChild(pages, "blockedEmpty").visible }, 10000)

            // "Add Friend": "nova" by user name opens the verification dialog, whose "OK" sends the request.
            const add = findChild(pages, "friendTabAdd")
            still(add)
            mouseClick(add)
            let field = null
            tryVerify(function() {
                const box = findChild(pages, "addFriendUsername")
                field = box ? findChild(box, "searchInput") : null
                return field !== null && field.visible
            }, 10000)
            still(field)
            mouseClick(field)
            for (const c of "nova") keyClick(c)
            const send = findChild(pages, "addFriendSend")
            tryVerify(function() { return send.enabled }, 10000)
            mouseClick(send)
            tryVerify(function() { return EndToEnd.location().indexOf("/friend/verification") === 0 }, 10000)
            let ok = null
            tryVerify(function() {
                const dialog = find("addFriendVerificationPage")
                ok = dialog ? findChild(dialog, "verificationOk") : null
                return ok !== null && dialog.form.loaded
            }, 10000)
            still(ok)
            shoot("e2e_09h_add_nova", true)
            const posts = EndToEnd.requestCount("POST", "/v1/relations")
            mouseClick(ok)
            tryVerify(function() { return EndToEnd.requestCount("POST", "/v1/relations") === posts + 1 }, 10000)
            tryVerify(function() { return find("addFriendVerificationPage") === null }, 10000)
            tryVerify(function() { return EndToEnd.location() === "/friend" }, 10000)

            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // The user menu on Mira's name in "general"; her conversation row's menu mutes it; the group chat row's menu.
        function test_09zd_theUserAndConversationMenus() {
            const popups = UiHost.layer.popupLayer
            const menuLabels = function() {
                const out = []
                const walk = function(item) {
                    for (let i = 0; i < item.children.length; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label) out.push(c)
                        walk(c)
                    }
                }
                walk(popups)
                return out
            }
            const entryLabeled = function(label) {
                const all = menuLabels()
                for (let i = 0; i < all.length; ++i)
                    if (all[i].entry.label === label) return all[i]
                return null
            }
            // The open menu's entries once the panel has come to rest.
            let last = null
            const menuAtRest = function(label) {
                const e = entryLabeled(label)
                if (e === null) {
                    last = null
                    return false
                }
                const at = e.mapToItem(null, 0, 0)
                const still = last !== null && last.x === at.x && last.y === at.y
                last = at
                return still
            }
            const closeMenu = function() {
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return menuLabels().length === 0 }, 10000)
            }

            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 0 }, 10000)
            const mira = EndToEnd.demoValue("friend")
            // Brought into view: the newest of her messages.
            for (let i = 0; i < Math.min(view().count, 30); ++i) {
                if (row(i).author === mira) {
                    view().positionViewAtIndex(i, ListView.Center)
                    break
                }
            }
            let avatar = null
            tryVerify(function() {
                const rows = view().contentItem.children
                for (let i = 0; i < rows.length && avatar === null; ++i) {
                    const a = findChild(rows[i], "authorAvatar")
                    if (a === null || !a.visible || a.userId !== mira)
                        continue
                    const at = a.mapToItem(view(), 0, 0)
                    if (at.y >= 0 && at.y + a.height <= view().height)
                        avatar = a
                }
                return avatar !== null
            }, 10000)
            mouseClick(avatar, avatar.width / 2, avatar.height / 2, Qt.RightButton)
            tryVerify(function() { return menuAtRest("Edit Remarks (visible only to you)") }, 10000)
            verify(entryLabeled("Profile") !== null && entryLabeled("Block") !== null, "the community user menu")
            const bothThemes = function(name) {
                for (const dark of [false, true]) {
                    ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                    tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                    waitForRendering(client)
                    shoot(name + (dark ? "_dark" : "_light"), true)
                }
                ThemeSwitcher.mode = ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
            }
            bothThemes("e2e_09zd_user_menu")
            closeMenu()
            // The signed-in user's own name: "Profile" and "Edit information" first.
            const me = EndToEnd.myUserId()
            let own = null
            for (let i = 0; i < Math.min(view().count, 30) && own === null; ++i) {
                if (me !== "" && row(i).author === me) {
                    view().positionViewAtIndex(i, ListView.Center)
                    tryVerify(function() {
                        const rows = view().contentItem.children
                        for (let j = 0; j < rows.length && own === null; ++j) {
                            const a = findChild(rows[j], "authorAvatar")
                            if (a === null || !a.visible || a.userId !== me)
                                continue
                            const at = a.mapToItem(view(), 0, 0)
                            if (at.y >= 0 && at.y + a.height <= view().height)
                                own = a
                        }
                        return own !== null
                    }, 10000)
                }
            }
            if (own !== null) {
                mouseClick(own, own.width / 2, own.height / 2, Qt.RightButton)
                last = null
                tryVerify(function() { return menuAtRest("Edit information") }, 10000)
                verify(entryLabeled("Report") === null, "nobody reports themselves")
                shoot("e2e_09zd_user_menu_self", true)
                closeMenu()
            }

            const dm = EndToEnd.demoValue("friendDm")
            click("railItem_dm")
            const conversations = find("dmListView")
            const rowOf = function(channel) {
                for (let i = 0; conversations !== null && i < conversations.count; ++i) {
                    const r = conversations.itemAtIndex(i)
                    if (r !== null && r.channelId === channel) return r
                }
                return null
            }
            tryVerify(function() { return rowOf(dm) !== null }, 10000)
            const openRowMenu = function(channel, label) {
                last = null
                tryVerify(function() {
                    if (menuLabels().length === 0)
                        mouseClick(rowOf(channel), 120, 27, Qt.RightButton)
                    return menuAtRest(label)
                }, 15000)
            }
            openRowMenu(dm, "Turn on mute")
            verify(entryLabeled("Mark As Read") !== null && entryLabeled("Delete Friend") !== null, "a friend's row")
            bothThemes("e2e_09zd_dm_row_menu")
            mouseClick(entryLabeled("Turn on mute"))
            const layer = window.Window.window.contentItem
            // OK once the dialog has come to rest.
            let okAt = null
            tryVerify(function() {
                const ok = findChild(layer, "dialogOkButton")
                if (ok === null || !ok.visible) {
                    okAt = null
                    return false
                }
                const at = ok.mapToItem(null, 0, 0)
                const still = okAt !== null && okAt.x === at.x && okAt.y === at.y
                okAt = at
                return still
            }, 10000)
            mouseClick(findChild(layer, "dialogOkButton"))
            tryVerify(function() { return findChild(layer, "dialogOkButton") === null }, 10000)
            openRowMenu(dm, "Unmute")
            shoot("e2e_09zd_dm_row_muted", true)
            closeMenu()

            const group = EndToEnd.demoValue("group:Weekend Hikers")
            tryVerify(function() { return rowOf(group) !== null }, 10000)
            openRowMenu(group, "Exit group chat")
            verify(entryLabeled("Auto Translate") !== null, "the group chat row menu")
            bothThemes("e2e_09zd_group_row_menu")
            closeMenu()

            // Who is in "Lounge"'s call, beside it: a member's call menu.
            const studio = EndToEnd.communityIdByName("Demo Studio")
            const lounge = EndToEnd.channelIdByName(studio, "Lounge")
            mouseClick(findChild(find("railList"), "railItem_" + studio))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + lounge) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + lounge))
            tryVerify(function() { return EndToEnd.selectedChannel() === lounge }, 10000)
            find("homePage").memberListShown = true
            let member = null
            tryVerify(function() {
                const list = find("voiceMemberList")
                for (let i = 0; list !== null && i < list.count && member === null; ++i) {
                    const r = list.itemAtIndex(i)
                    if (r !== null && r.userId !== EndToEnd.myUserId() && r.userId !== EndToEnd.demoId("bot")) member = r
                }
                return member !== null
            }, 10000)
            last = null
            tryVerify(function() {
                if (menuLabels().length === 0)
                    mouseClick(member, 100, 22, Qt.RightButton)
                return menuAtRest("Edit Remarks (visible only to you)")
            }, 15000)
            verify(entryLabeled("Profile") !== null, "the call menu of a voice channel's member")
            bothThemes("e2e_09zd_call_menu")
            closeMenu()
            find("homePage").memberListShown = false
            mouseClick(findChild(find("railList"), "railItem_" + community))
        }

        function test_09zf_theChannelSearch() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const general = EndToEnd.channelIdByName(community, "general")
            EndToEnd.openLocation("/channel_search?community-id=" + community + "&channel-id=" + general)
            let page = null
            tryVerify(function() { page = find("channelSearchPage"); return page !== null && page.searchState.channelId === general }, 10000)
            compare(page.searchState.tabs.join(","), "members,media,pin,link,file")
            tryVerify(function() { return findChild(page, "searchMemberGrouped").controller.count > 0 }, 10000)
            shoot("e2e_09zf_channel_search_browsing")

            const mediaTab = findChild(page, "channelSearchTab_media")
            let rest = ""
            tryVerify(function() {
                const p = mediaTab.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === rest
                rest = now
                return still
            }, 10000)
            mouseClick(mediaTab)
            let media = null
            tryVerify(function() {
                const loader = findChild(page, "channelSearchView_media")
                media = loader !== null ? loader.item : null
                return media !== null && media.results.count >= 5 && !media.results.loading
            }, 10000)
            wait(300)
            shoot("e2e_09zf_channel_search_media")

            // A word of the history, searched with the bar's action.
            mouseClick(findChild(page, "searchInput"))
            for (const c of "banner")
                keyClick(c)
            mouseClick(findChild(page, "searchBarSearch"))
            let messages = null
            tryVerify(function() {
                const loader = findChild(page, "channelSearchView_message")
                messages = loader !== null ? loader.item : null
                return messages !== null && messages.results.count >= 1 && !messages.results.loading
            }, 10000)
            const id = messages.results.data(messages.results.index(0, 0), 259)  // messageId
            let row = null, last = ""
            tryVerify(function() {
                row = findChild(page, "searchMessageRow_" + id)
                if (row === null || row.height <= 0) return false
                const p = row.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === last
                last = now
                return still
            }, 10000)
            shoot("e2e_09zf_channel_search_results")
            // The search closes and the channel opens at that message.
            mouseClick(row)
            tryVerify(function() { return find("channelSearchPage") === null }, 10000)
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)

            // The conversation search's Message tab.
            EndToEnd.openLocation("/dm_search")
            let dmSearch = null
            tryVerify(function() { dmSearch = find("dmSearchPage"); return dmSearch !== null }, 10000)
            // A word of the conversation with Mira, after the bar's pause.
            mouseClick(findChild(dmSearch, "searchInput"))
            for (const c of "lunch")
                keyClick(c)
            const found = dmSearch.messages.results
            tryVerify(function() { return found.keyword === "lunch" && !found.loading && found.count > 0 }, 10000)
            wait(300)
            shoot("e2e_09zf_dm_search_messages")
            keyClick(Qt.Key_Escape)
            if (find("dmSearchPage") !== null) mouseClick(findChild(dmSearch, "searchBarBack"))
            tryVerify(function() { return find("dmSearchPage") === null }, 10000)
        }

        function test_09zg_aPrivateConversationAndAGroupChat() {
            const still = function(item) { settleHubItem(item, function() { return item.enabled }) }
            // Pages pushed over the home window may sit above the client's tree.
            const anywhere = function(name) { return find(name) || findChild(window.Window.window.contentItem, name) }
            // The conversation with Mira: its name opens the overview, whose "Settings" opens the settings.
            const dm = EndToEnd.demoValue("friendDm")
            verify(dm !== "", "the conversation with Mira")
            click("railItem_dm")
            const conversations = find("dmListView")
            let row = null
            tryVerify(function() {
                for (let i = 0; conversations !== null && i < conversations.count; ++i) {
                    const r = conversations.itemAtIndex(i)
                    if (r !== null && r.channelId === dm)
                        row = r
                }
                return row !== null
            }, 10000)
            still(row)
            mouseClick(row)
            let who = null
            tryVerify(function() { who = find("dmDesktopWho"); return who !== null && who.visible && who.width > 40 }, 10000)
            still(who)
            mouseClick(who, 20, who.height / 2)
            tryVerify(function() { return EndToEnd.location().indexOf("/direct_message_settings") === 0 }, 10000)
            let overview = null
            tryVerify(function() { overview = anywhere("directMessageSettingsPage"); return overview !== null && overview.settings.present }, 10000)
            const actions = findChild(overview, "overviewActions")
            still(actions)
            shoot("e2e_09zg_overview", true)
            mouseClick(actions, actions.width - actions.slotWidth / 2, 20)
            tryVerify(function() { return EndToEnd.location().indexOf("/direct_settings") === 0 }, 10000)
            let settings = null
            tryVerify(function() { settings = anywhere("directSettingsPage"); return settings !== null && settings.settings.present }, 10000,
                      EndToEnd.location())
            const back = findChild(settings, "settingsBack")
            still(back)
            shoot("e2e_09zg_settings", true)
            mouseClick(back)
            tryVerify(function() { return anywhere("directSettingsPage") === null }, 10000)
            let overviewBack = null
            tryVerify(function() { overviewBack = findChild(anywhere("directMessageSettingsPage"), "overviewBack"); return overviewBack !== null }, 10000)
            still(overviewBack)
            mouseClick(overviewBack)
            tryVerify(function() { return anywhere("directMessageSettingsPage") === null }, 10000)

            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // The application's own settings under the phone layout: the hub, the two cache sizes, and the
        // appearance page turning the window dark and light again.
        function test_09zh_theApplicationSettings() {
            const atRest = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = now === last && p.x >= 0 && p.x + item.width <= window.Window.window.width + 0.5
                    last = now
                    return still
                }, 10000, name)
                return item
            }
            const before = EndToEnd.location()
            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.openLocation("/settings/app")
                atRest("appearanceRow")
                shoot("e2e_09zh_app_settings", true)
                mouseClick(atRest("clearCacheRow"))
                tryVerify(function() { return EndToEnd.location() === "/settings/clear-cache" }, 10000, EndToEnd.location())
                const size = /^[0-9.]+ (B|KB|MB|GB)$/
                const files = atRest("fileCacheRow")
                const messages = atRest("messageCacheRow")
                // The stored history of the earlier steps has a size.
                tryVerify(function() { return messages.title !== "0 B" }, 10000)
                verify(size.test(messages.title), messages.title)
                verify(size.test(files.title), files.title)
                shoot("e2e_09zh_clear_cache", true)
                DialogHost.popRoutes(1)
                tryVerify(function() { return EndToEnd.location() === "/settings/app" }, 10000, EndToEnd.location())
                mouseClick(atRest("appearanceRow"))
                mouseClick(atRest("themeDarkRow"))
                tryCompare(ThemeSwitcher, "mode", ThemeSwitcher.Dark, 10000)
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                shoot("e2e_09zh_dark_mode", true)
                mouseClick(atRest("themeLightRow"))
                tryCompare(ThemeSwitcher, "mode", ThemeSwitcher.Light, 10000)
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                DialogHost.popRoutes(2)
                tryVerify(function() { return EndToEnd.location() === before }, 10000, EndToEnd.location())
            } finally {
                EndToEnd.usePhoneLayout(false)
            }
        }

        // A circle post shared into "general" opens its detail: the post, its comment threads paged as the list
        // scrolls, and a thread's further replies behind "View more comments".
        function test_09zb_circleCommentThreads() {
            const layer = window.Window.window.contentItem
            const link = "https://share.korvella.app/circle/" + EndToEnd.demoId("circle") + "/post/" +
                         EndToEnd.demoId("circlePost")
            const atRest = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const still = last !== null && now.x === last.x && now.y === last.y && item.visible && item.width > 0
                    last = now
                    return still
                }, 10000)
            }
            const drawn = function(item, name) {
                if (!item || !item.visible) return null
                if (item.objectName === name && item.width > 0) return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = drawn(item.children[i], name)
                    if (found) return found
                }
                return null
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 20 }, 15000)
            let page = null
            try {
                let index = -1
                tryVerify(function() {
                    for (let i = 0; i < Math.min(view().count, 60); ++i)
                        if (String(row(i).content).indexOf("The harbour thread is lively") === 0) { index = i; return true }
                    return false
                }, 10000, "the shared post")
                const shared = restingLink(index, link)
                mouseClick(shared.text, shared.at.x, shared.at.y)
                tryVerify(function() { page = findChild(layer, "circleDetailWebPage"); return page !== null }, 10000)
                tryCompare(page.detail, "view", "post", 15000)
                const list = page.list
                tryVerify(function() { return page.comments.count >= 20 && page.comments.listEnd !== "loading" }, 15000,
                          "the first page of comments")
                atRest(list)
                shoot("e2e_09zb_circle_detail", true)
                // The next page of comments as the list nears its end.
                const first = page.comments.count
                tryVerify(function() { list.positionViewAtEnd(); return page.comments.count > first }, 15000)
                // A thread with more replies than it embeds offers them under its last loaded reply.
                let more = null
                let rowIndex = -1
                tryVerify(function() {
                    for (let i = 0; i < page.comments.count && more === null; ++i) {
                        list.positionViewAtIndex(i, ListView.Center)
                        const r = list.itemAtIndex(i)
                        const candidate = r ? findChild(r, "viewMoreReplies") : null
                        if (candidate && candidate.visible) { more = candidate; rowIndex = i }
                    }
                    return more !== null
                }, 15000, "a thread with more replies")
                atRest(more)
                const rows = page.comments.count
                mouseClick(more)
                tryVerify(function() { return page.comments.count > rows }, 15000)
                list.positionViewAtIndex(rowIndex, ListView.Center)
                atRest(list)
                shoot("e2e_09zb_circle_thread", true)
            } finally {
                if (page) DialogHost.popRoute(page)
            }
            tryVerify(function() { return findChild(layer, "circleDetailWebPage") === null }, 10000)
        }

        // The demo group chat's row menu opens its settings dialog; three people wait on "Group entry
        // application" and the invite mode is changed on "Inactive Settings".
        function test_09zk_filesSendAndGroupSettings() {
            const popups = UiHost.layer.popupLayer
            const layer = window.Window.window.contentItem
            const menuEntry = function(label) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label === label) found = c
                        else walk(c)
                    }
                }
                walk(popups)
                return found
            }
            const resting = function(item) {
                let last = null
                tryVerify(function() {
                    if (!item || !item.visible || item.width <= 0) return false
                    const at = item.mapToItem(null, 0, 0)
                    const still = last !== null && last.x === at.x && last.y === at.y
                    last = at
                    return still
                }, 10000)
                return item
            }
            const group = EndToEnd.demoValue("group:Weekend Hikers")
            click("railItem_dm")
            const conversations = find("dmListView")
            const groupRow = function() {
                for (let i = 0; conversations !== null && i < conversations.count; ++i) {
                    const r = conversations.itemAtIndex(i)
                    if (r !== null && r.channelId === group) return r
                }
                return null
            }
            tryVerify(function() { return groupRow() !== null }, 10000)
            tryVerify(function() {
                if (menuEntry("Group chat settings") === null)
                    mouseClick(groupRow(), 120, 27, Qt.RightButton)
                return menuEntry("Group chat settings") !== null
            }, 15000)
            tryVerify(function() { return laidOutInMenu(menuEntry("Group chat settings")) }, 10000)
            mouseClick(resting(menuEntry("Group chat settings")))
            let dialog = null
            tryVerify(function() { dialog = findChild(layer, "userSettingsDialog"); return dialog !== null }, 10000)
            resting(dialog)
            tryVerify(function() { return findChild(dialog, "groupBasicWebPage") !== null }, 10000)
            tryVerify(function() { return findChild(dialog, "settingsApplyDot") !== null }, 10000,
                      "the pending applications' dot")
            // Chooses a side-bar entry by its label, through the dialog's guard.
            const choose = function(label) {
                for (const g of dialog.model.groups)
                    for (const e of g.items)
                        if (e.label === label) dialog.choose(e.value)
            }
            choose("Group entry application")
            let applies = null
            tryVerify(function() { applies = findChild(dialog, "groupApplyManagementWebPage"); return applies !== null }, 10000)
            tryCompare(applies.applies, "count", 3, 10000)
            shoot("e2e_09zk_group_applications", true)
            choose("Inactive Settings")
            let modes = null
            tryVerify(function() { modes = findChild(dialog, "groupInviteModeWebPage"); return modes !== null }, 10000)
            mouseClick(resting(findChild(modes, "groupInviteMode_2")))
            tryVerify(function() { return findChild(findChild(modes, "groupInviteMode_2"), "radio").checked }, 10000)
            shoot("e2e_09zk_group_invite_mode", true)
            // Back as it was for the steps after this one.
            mouseClick(resting(findChild(modes, "groupInviteMode_0")))
            tryVerify(function() { return findChild(findChild(modes, "groupInviteMode_0"), "radio").checked }, 10000)
            dialog.close()
            tryVerify(function() { return findChild(layer, "userSettingsDialog") === null }, 10000)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // "Lounge" of "Demo Studio": who is in its call and "Join Voice"; joining turns the pane into the call scene
        // with its bars; the more menu's video-only entry saves the media flags there and back; the hang-up brings the
        // page with "Join Voice" again.
        function test_09ze_aVoiceChannelCall() {
            const studio = EndToEnd.communityIdByName("Demo Studio")
            const lounge = EndToEnd.channelIdByName(studio, "Lounge")
            verify(studio !== "" && lounge !== "")
            const still = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const same = last !== null && now.x === last.x && now.y === last.y && item.visible && item.width > 0
                    last = now
                    return same
                }, 10000)
            }
            mouseClick(findChild(find("railList"), "railItem_" + studio))
            let row = null
            tryVerify(function() {
                row = findChild(find("channelListPane"), "channelRow_" + lounge)
                return row !== null && row.callCount.startsWith("3/")
            }, 10000)
            still(row)
            mouseClick(row)
            let page = null
            tryVerify(function() { page = find("desktopChannelVideoRoomPage"); return page !== null && page.model.isVoice }, 10000)
            tryVerify(function() { return page.model.attendeeCount === 3 && findChild(page, "voiceMembersCount").visible }, 10000)
            compare(findChild(page, "voiceMembersCount").text,
                    "Currently, there are 3 members using the voice in the current channel~")
            compare(findChild(page, "voicePreviewBox").width, 620)
            tryCompare(findChild(page, "voiceCards"), "count", 3, 10000)
            const join = findChild(findChild(page, "voicePreview"), "joinVoice")
            still(join)
            shoot("e2e_09ze_voice_channel_page")

            mouseClick(join)
            tryVerify(function() { return EndToEnd.callLifecycle() === "joined" }, 60000)
            let scene = null
            tryVerify(function() { scene = find("desktopVideoRoomScene"); return scene !== null && scene.visible }, 20000)
            tryVerify(function() { return !findChild(page, "voicePageHeader").visible }, 10000)
            tryVerify(function() { return findChild(scene, "sceneGrid").grid.count === 4 }, 30000)  // Bea, Mira, the bot, the user
            tryVerify(function() { return !findChild(scene, "sceneGrid").gridModel.animating }, 10000)
            // Each tile names its participant.
            const tileNames = function() {
                const names = [], stack = [findChild(scene, "sceneGrid")]
                while (stack.length > 0) {
                    const item = stack.pop()
                    // Each tile's strip draws its name; "name" is what it shows.
                    if (item.objectName === "statusBar" && item.shownName !== undefined && item.name !== "") names.push(item.shownName)
                    for (let i = 0; i < item.children.length; ++i) stack.push(item.children[i])
                }
                return names
            }
            tryVerify(function() { const n = tileNames(); return n.length === 4 && n.indexOf("") < 0 }, 15000)
            const memberToggle = findChild(scene, "appBarMemberToggle")
            verify(memberToggle === null || !memberToggle.visible, "a channel call has no group member panel")
            shoot("e2e_09ze_call_scene")

            const settings = EndToEnd.requestCount("PATCH", "/v1/users/settings")
            const more = findChild(scene, "moreButton")
            still(more)
            const menuEntry = function(label) {
                const overlay = findChild(UiHost.layer.popupLayer, "menuOverlay")
                if (overlay === null) return null
                const stack = [overlay]
                while (stack.length > 0) {
                    const item = stack.pop()
                    if (item.entry !== undefined && item.entry.label === label && item.visible) return item
                    for (let i = 0; i < item.children.length; ++i) stack.push(item.children[i])
                }
                return null
            }
            for (let turn = 0; turn < 2; ++turn) {
                mouseClick(more)
                let entry = null
                tryVerify(function() { entry = menuEntry("Only display video members"); return entry !== null && laidOutInMenu(entry) }, 10000)
                still(entry)
                if (turn === 0) {
                    verify(findChild(UiHost.layer.popupLayer, "menuOverlay").Theme.dark, "the menu follows the dark scene")
                    shoot("e2e_09ze_call_more_menu", true)
                }
                mouseClick(entry)
                tryVerify(function() { return EndToEnd.requestCount("PATCH", "/v1/users/settings") === settings + turn + 1 }, 15000)
                tryVerify(function() { return !scene.scene.controlsPinned }, 10000)
            }

            const hangUp = findChild(scene, "hangUpButton")
            still(hangUp)
            mouseClick(hangUp)
            tryVerify(function() { return EndToEnd.callLifecycle() === "idle" }, 30000)
            tryVerify(function() { return !page.model.inCall && findChild(page, "voicePageHeader").visible }, 20000)
            tryVerify(function() { return findChild(findChild(page, "voicePreview"), "joinVoice").visible }, 20000)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // The rail's create button opens the wizard: "Game", "Club Community", "Create Community" untouched, and the
        // invitation step for the new community, which the rail shows once the dialog is closed.
        function test_09zl_creatingACommunity() {
            const layer = window.Window.window.contentItem
            const atRest = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const still = last !== null && now.x === last.x && now.y === last.y && item.visible && item.width > 0
                    last = now
                    return still
                }, 10000)
            }
            // Pressed once the dialog has finished sliding and resizing and the item has kept its place a while.
            const press = function(dialog, name) {
                if (dialog.wizard)
                    tryVerify(function() {
                        return dialog.height === dialog.wizard.stepHeight && dialog.pager.x === -dialog.wizard.pageIndex * 480
                    }, 10000, "the step at rest")
                let item = null
                tryVerify(function() { item = findChild(dialog, name); return item !== null && item.visible }, 10000, name)
                atRest(dialog)
                atRest(item)
                atRest(item)
                mouseClick(item)
            }
            const created = EndToEnd.requestCount("POST", "/v1/communities")
            const create = find("railCreate")
            atRest(create)
            mouseClick(create)
            tryVerify(function() { return findChild(layer, "createCommunityWizardDialog") !== null }, 10000)
            const dialog = findChild(layer, "createCommunityWizardDialog")
            tryCompare(dialog, "height", 590, 10000)
            shoot("e2e_09zl_create_community_wizard", true)
            press(dialog, "templateRow1")
            tryCompare(dialog, "height", 404, 10000)
            press(dialog, "clubCommunityRow")
            tryCompare(dialog, "height", 492, 10000)
            press(dialog, "createCommunityButton")
            tryCompare(dialog, "height", 700, 15000)
            compare(EndToEnd.requestCount("POST", "/v1/communities"), created + 1)
            const newId = dialog.wizard.communityId
            verify(newId.length > 0)
            const invite = findChild(dialog, "initializeInvitationPage")
            atRest(invite)
            shoot("e2e_09zl_create_community_invitation", true)
            DialogHost.popRoute(dialog)
            tryVerify(function() { return findChild(layer, "createCommunityWizardDialog") === null }, 10000)
            const rail = find("railList")
            tryVerify(function() { rail.positionViewAtEnd(); return findChild(rail, "railItem_" + newId) !== null }, 10000)
            rail.positionViewAtBeginning()

            // A phone's browser takes the first step as a page of its own, with the template preview beside it.
            EndToEnd.useLayout("mobile-browser")
            try {
                EndToEnd.openLocation("/create-community-wizard")
                tryVerify(function() { const p = findChild(layer, "createCommunityWizardPage"); return p !== null && p.visible }, 10000)
                const first = findChild(layer, "createCommunityWizardPage")
                press(first, "previewTemplateLink")
                tryVerify(function() { const p = findChild(layer, "previewTemplateCommunityPage"); return p !== null && p.visible }, 10000)
                const preview = findChild(layer, "previewTemplateCommunityPage")
                tryVerify(function() { const m = findChild(preview, "previewMock0"); return m !== null && m.channels.entries.length > 0 }, 10000)
                atRest(preview)
                shoot("e2e_09zl_preview_template", true)
                verify(DialogHost.popRoute(preview))
                tryVerify(function() { return findChild(layer, "previewTemplateCommunityPage") === null }, 10000)
                verify(DialogHost.popRoute(first))
                tryVerify(function() { return findChild(layer, "createCommunityWizardPage") === null }, 10000)
            } finally {
                EndToEnd.useLayout("")
            }

            // The guild's owner has done the first of the guide's three steps.
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const guildItem = findChild(rail, "railItem_" + guild)
            atRest(guildItem)
            mouseClick(guildItem)
            tryVerify(function() { const p = find("communityGuidePanel"); return p !== null && p.visible }, 10000)
            const panel = find("communityGuidePanel")
            tryCompare(findChild(panel, "guidePanelCount"), "text", "1/3", 10000)
            atRest(panel)
            mouseClick(panel)
            tryVerify(function() { return findChild(layer, "communityGuideSheet") !== null }, 10000)
            const sheet = findChild(layer, "communityGuideSheet")
            const count = function(item, name) {
                let n = item.objectName === name && item.visible ? 1 : 0
                for (let i = 0; i < item.children.length; ++i) n += count(item.children[i], name)
                return n
            }
            tryVerify(function() { return count(sheet, "tickAnimation") === 1 && count(sheet, "guideTaskPending") === 2 },
                      10000)
            atRest(sheet)
            shoot("e2e_guide_sheet", true)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return findChild(layer, "communityGuideSheet") === null }, 10000)
        }

        // The settings dialog's "Authorization management": the demo's authorised apps, one opened with its
        // permissions, its authorisation withdrawn, and the list again without it.
        function test_09zj_theOwnProfileAndApplications() {
            const atRest = function(name, test) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name, test)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = now === last
                    last = now
                    return still
                }, 10000, name)
                return item
            }
            click("userBarSettings")
            const dialog = atRest("userSettingsDialog")
            mouseClick(atRest("sideBarEntry", function(c) {
                return c.modelData && c.modelData.label === "Authorization management"
            }))
            atRest("authApp_760000000000000003")
            shoot("e2e_09zj_authorized_apps", true)
            mouseClick(atRest("authApp_760000000000000001"))
            atRest("authDetail")
            mouseClick(atRest("authPermissionRow"))
            atRest("authPermissionBlock")
            shoot("e2e_09zj_authorized_app", true)
            mouseClick(atRest("authRevoke"))
            mouseClick(atRest("dialogOkButton"))
            // The list returns once the service agreed, without the app.
            atRest("authApp_760000000000000002")
            tryVerify(function() { return shownInWindow("authApp_760000000000000001") === null }, 10000)
            tryVerify(function() { return shownInWindow("dialogOkButton") === null }, 10000)
            mouseClick(findChild(dialog, "settingsClose"))
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
        }

        function test_09zn_circleCommentsAndVideos() {
            const layer = window.Window.window.contentItem
            const link = "https://share.korvella.app/circle/" + EndToEnd.demoId("circle") + "/post/" +
                         EndToEnd.demoId("circleVideoPost")
            const settle = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const still = last !== null && now.x === last.x && now.y === last.y && item.visible && item.width > 0
                    last = now
                    return still
                }, 10000)
            }
            // The drawn item of that name: the message's text, not a hidden copy of it.
            const shown = function(item, name) {
                if (!item || !item.visible) return null
                if (item.objectName === name && item.width > 0) return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = shown(item.children[i], name)
                    if (found) return found
                }
                return null
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 20 }, 15000)
            let page = null
            try {
                let index = -1
                tryVerify(function() {
                    for (let i = 0; i < Math.min(view().count, 60); ++i)
                        if (String(row(i).content).indexOf("Watch the trailer cut") === 0) { index = i; return true }
                    return false
                }, 10000, "the shared video post")
                // The newer rows under the post can still grow after the view was placed on it (their cards and
                // pictures come in over the next frames). The list is laid out from the bottom, so that pushes the
                // post up, and its text can end above the list's top, under the title bar, where a click lands on
                // the bar. The view is placed again until the link rests inside the list.
                let text = null, at = null, last = null
                tryVerify(function() {
                    text = shown(view().itemAtIndex(index), "messageText")
                    at = null
                    if (text !== null)
                        for (let y = 2; y < text.height && at === null; y += 5)
                            for (let x = 2; x < text.width && at === null; x += 4)
                                if (text.linkAt(x, y) === link) at = Qt.point(x, y)
                    const p = at !== null ? text.mapToItem(view(), at.x, at.y) : null
                    if (p === null || p.y < 0 || p.y >= view().height) {
                        view().positionViewAtIndex(index, ListView.Center)
                        last = null
                        return false
                    }
                    const still = last !== null && p.x === last.x && p.y === last.y
                    last = p
                    return still
                }, 10000, "the link at rest in the list")
                mouseClick(text, at.x, at.y)
                tryVerify(function() { page = findChild(layer, "circleDetailWebPage"); return page !== null }, 10000)
                // On the desktop a video post plays in the dialog's media pane, beside its comments.
                tryCompare(page.detail, "view", "post", 15000)
                let player = null
                tryVerify(function() { player = shown(page, "circleWebVideo"); return player !== null }, 15000, "the video")
                settle(player)
                shoot("e2e_09zn_circle_video_post", true)
            } finally {
                if (page) DialogHost.popRoute(page)
            }
            tryVerify(function() { return findChild(layer, "circleDetailWebPage") === null }, 10000)
        }

        function test_09zm_theActivityCentre() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const events = EndToEnd.demoId("guildEvents")
            // The item `pick` finds, once it is drawn and has not moved between two polls; lists may rebuild it.
            const atRest = function(pick) {
                let last = null
                let item = null
                tryVerify(function() {
                    item = pick()
                    if (!item || !item.visible || item.width <= 0) { last = null; return false }
                    const now = item.mapToItem(null, 0, 0)
                    const still = last !== null && now.x === last.x && now.y === last.y
                    last = now
                    return still
                }, 10000)
                return item
            }
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            const pane = find("channelListPane")
            mouseClick(atRest(function() { return findChild(pane, "eventRow") }))
            tryVerify(function() { return EndToEnd.selectedChannel() === events }, 10000)
            let home = null
            tryVerify(function() { home = find("landscapeActivityHomePage"); return home !== null }, 10000, "the Activity Center")
            compare(home.channelId, events)
            const latest = findChild(home.layout.listItem, "activityListTab0")
            tryVerify(function() { return latest.model.count >= 10 }, 15000, "the first cards")
            latest.listView.positionViewAtBeginning()
            const card = atRest(function() {
                const item = latest.listView.itemAtIndex(0)
                return item ? findChild(item, "activityCard") : null
            })
            const title = card.title
            mouseClick(findChild(card, "activityTitle"))
            tryVerify(function() { return home.layout.sideDetailItem !== null || home.layout.overlayDetailItem !== null }, 10000,
                      "the activity beside the list")
            const detail = home.layout.sideDetailItem || home.layout.overlayDetailItem
            tryCompare(findChild(detail, "activityDetailTitle"), "text", title, 10000)
            atRest(function() { return findChild(detail, "activityDetailTitle") })
            // Opening an activity fades its content out and in (200 ms): the shot waits for it to be whole again.
            const content = findChild(detail, "activityDetailContent")
            wait(250)
            tryCompare(content, "opacity", 1, 10000)
            shoot("e2e_activity_center")
            // Laid over the list in a narrow window, the detail goes back to the list first.
            if (home.layout.overlayShown)
                findChild(home.layout.overlayDetailItem, "activityDetailBack").tapHandler()
            // "Past Selection" closes the detail and shows the featured ones.
            mouseClick(atRest(function() { return findChild(home.layout.listItem, "activityTab1") }))
            tryVerify(function() { return !home.isDetailOpen }, 10000)
            const featured = findChild(home.layout.listItem, "activityListTab1")
            tryVerify(function() { return featured.model.count === 3 }, 15000, "the featured activities")
            shoot("e2e_activity_center_featured")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return find("landscapeActivityHomePage") === null }, 10000)
        }

        // Phone layout: the composer's image item opens the media picker over the run's demo pictures; two picked,
        // "OK(2)" puts both in the editor at the caret.
        function test_09zi_theMediaPicker() {
            const whole = window.Window.window.contentItem
            verify(EndToEnd.useDemoPictures() !== "", "the demo pictures are written")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const channels = find("channelListPane")
            tryVerify(function() { return findChild(channels, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(channels, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            EndToEnd.usePhoneLayout(true)
            let picker = null
            // Pressed once shown and still: the same place and size on two polls.
            function atRest(item) {
                let last = ""
                tryVerify(function() {
                    const p = item.mapToItem(whole, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = item.visible && item.width > 0 && now === last
                    last = now
                    return still
                }, 10000)
                return item
            }
            // Every picture under `item` decoded and every chosen badge done turning to the accent colour.
            function settled(item) {
                tryVerify(function() {
                    let ok = true
                    const walk = function(it) {
                        for (let i = 0; i < it.children.length; ++i) {
                            const c = it.children[i]
                            if (c.sourceSize !== undefined && c.status !== undefined && String(c.source) !== ""
                                && c.status !== Image.Ready) ok = false
                            if (c.objectName === "selectionCircle" && c.parent.selected
                                && !Qt.colorEqual(c.color, c.parent.colors.primary03)) ok = false
                            walk(c)
                        }
                    }
                    walk(item)
                    return ok
                }, 15000)
            }
            try {
                let expand = null
                tryVerify(function() {
                    const slot = find("composerSlot")
                    const tool = slot ? findChild(slot, "expandTool") : null
                    expand = tool ? findChild(tool, "toolButtonIcon") : null
                    return expand !== null && expand.visible
                }, 10000)
                mouseClick(expand)
                let page = null
                tryVerify(function() {
                    page = findChild(whole, "richTextInputPage")
                    return page !== null && page.pageState.webReady && page.pageState.draftLoaded
                }, 30000)
                const embeds = function() {
                    const doc = JSON.parse(EndToEnd.editorDocument(page.editorView.surface) || "{}")
                    return (doc.content || []).filter(function(op) { return typeof op.insert !== "string" }).length
                }
                const before = embeds()
                verify(EndToEnd.runInEditor(page.editorView.surface, "document.querySelector('.ql-editor').focus();"))
                const image = findChild(page, "richTextImage")
                tryVerify(function() { return image.visible && image.enabled }, 10000)
                atRest(image)
                clickUntil(() => image, function() {
                    picker = findChild(whole, "richTextAssetPicker")
                    return picker !== null && picker.visible
                })
                const panel = picker.widget
                tryVerify(function() { return panel.picker.count >= 6 }, 15000, "the library holds the demo pictures")
                const confirm = findChild(panel, "assetPickerConfirm")
                compare(confirm.label, "OK")
                verify(!confirm.enabled, "nothing chosen yet")
                const strip = findChild(panel, "assetPickerStrip")
                for (let i = 0; i < 2; ++i) {
                    let cell = null
                    tryVerify(function() { return (cell = findChild(strip, "assetThumb_" + i)) !== null }, 10000)
                    mouseClick(atRest(findChild(cell, "assetSelector")))
                }
                tryCompare(confirm, "label", "OK(2)", 10000)
                tryVerify(function() { return !strip.moving && strip.contentX === 0 }, 10000)
                settled(panel)
                shoot("e2e_09zi_media_picker", true)
                atRest(findChild(panel, "assetPicker_albums"))
                clickUntil(() => findChild(panel, "assetPicker_albums"),
                           () => panel.openPage !== null && panel.openPage.objectName === "assetAlbumPage")
                const album = panel.openPage
                tryCompare(findChild(album, "albumConfirm"), "label", "Confirm(2)", 10000)
                tryVerify(function() { return findChild(findChild(album, "albumGrid"), "assetThumb_5") !== null }, 10000)
                atRest(album)
                settled(album)
                shoot("e2e_09zi_media_picker_album", true)
                atRest(findChild(album, "albumBack"))
                clickUntil(() => findChild(album, "albumBack"), () => panel.openPage === null)
                mouseClick(atRest(confirm))
                tryVerify(function() { return !picker.visible }, 10000, "the picker closes on OK")
                tryVerify(function() { return embeds() === before + 2 }, 15000, EndToEnd.editorDocument(page.editorView.surface))
                shoot("e2e_09zi_media_picker_inserted")
                mouseClick(findChild(find("chatPane").panelItem, "bottomPanelClose"))
                tryVerify(function() { return findChild(whole, "richTextInputPage") === null }, 10000)
            } finally {
                // Gone with the composer once the step got through; left open only by a failure.
                if (picker && picker.widget) {
                    if (picker.widget.openPage) picker.widget.openPage.finished(null)
                    picker.visible = false
                }
                EndToEnd.usePhoneLayout(false)
            }
        }

        function test_09zu_searchAndNoticeRests() {
            // The desktop's way into a community channel's search: the field over its member list.
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const general = EndToEnd.channelIdByName(community, "general")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            find("homePage").memberListShown = true
            let entry = null, rest = ""
            tryVerify(function() {
                entry = find("memberSearchEntry")
                if (entry === null || !entry.visible || entry.height <= 0) return false
                const p = entry.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y
                const still = now === rest
                rest = now
                return still
            }, 10000)
            shoot("e2e_09zu_member_search_entry")
            mouseClick(entry)
            let page = null
            tryVerify(function() { page = find("channelSearchPage"); return page !== null && page.searchState.channelId === general }, 10000)
            compare(page.searchState.tabs.join(","), "members,media,pin,link,file")
            mouseClick(findChild(page, "searchBarBack"))
            tryVerify(function() { return find("channelSearchPage") === null }, 10000)
            find("homePage").memberListShown = false

            // The encrypted conversation is searched on this device: its deciphered texts are in the local index.
            const crypto = EndToEnd.demoId("cryptoDm")
            EndToEnd.openLocation("/channel_search?channel-id=" + crypto)
            tryVerify(function() { page = find("channelSearchPage"); return page !== null && page.searchState.channelId === crypto }, 10000)
            verify(page.searchState.tabs.indexOf("pin") < 0, "no pins in an encrypted conversation")
            // Its members tab: the two of us.
            compare(page.currentTab, "members")
            tryVerify(function() {
                const card = findChild(page, "searchMemberParticipants")
                return card !== null && card.visible && page.searchState.participants.length === 2
                    && findChild(card, "searchMemberParticipant_" + EndToEnd.myUserId()) !== null
            }, 10000)
            wait(200)
            shoot("e2e_09zu_encrypted_participants")
            mouseClick(findChild(page, "searchInput"))
            for (const c of "shed")
                keyClick(c)
            mouseClick(findChild(page, "searchBarSearch"))
            let found = null
            tryVerify(function() {
                const loader = findChild(page, "channelSearchView_message")
                found = loader !== null ? loader.item : null
                return found !== null && found.results.count >= 1 && !found.results.loading
            }, 15000)
            wait(300)
            shoot("e2e_09zu_encrypted_search")
            mouseClick(findChild(page, "searchBarBack"))
            tryVerify(function() { return find("channelSearchPage") === null }, 10000)

            // The conversation search heads the encrypted conversation's results with its lock.
            EndToEnd.openLocation("/dm_search")
            let dmSearch = null
            tryVerify(function() { dmSearch = find("dmSearchPage"); return dmSearch !== null }, 10000)
            mouseClick(findChild(dmSearch, "searchInput"))
            for (const c of "shed")
                keyClick(c)
            const locked = dmSearch.messages.results
            tryVerify(function() { return locked.keyword === "shed" && !locked.loading && locked.count > 0 }, 10000)
            let mark = null
            tryVerify(function() {
                mark = findChild(dmSearch, "dmSearchHeaderMark")
                return mark !== null && mark.visible
            }, 10000)
            wait(300)
            shoot("e2e_09zu_dm_search_locked")
            keyClick(Qt.Key_Escape)
            if (find("dmSearchPage") !== null) mouseClick(findChild(dmSearch, "searchBarBack"))
            tryVerify(function() { return find("dmSearchPage") === null }, 10000)
        }

        // Mira calls: the prompt over the page (its card, texts and tooltips), "Join the call" opens the call in her
        // conversation, and hanging up ends it.
        function test_09zs_incomingMinimisedFullScreenCall() {
            const dm = EndToEnd.demoValue("friendDm")
            verify(dm !== "")
            const settled = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const same = last !== null && now.x === last.x && now.y === last.y && item.visible && item.width > 0
                    last = now
                    return same
                }, 10000)
            }
            EndToEnd.ringFromMira(dm, true)
            let dialog = null
            tryVerify(function() {
                dialog = findChild(UiHost.layer, "desktopIncomingCallDialog")
                return dialog !== null && dialog.visible && dialog.prompt.known
            }, 20000)
            const card = findChild(dialog, "incomingCallCard")
            compare(card.width, 300)
            compare(card.height, 388)
            verify(findChild(dialog, "incomingCallSubtitle").text.startsWith("Invite you to a "))
            compare(findChild(dialog, "rejectTip").message, "hang Up")
            compare(findChild(dialog, "acceptTip").message, "Join the call")
            tryVerify(function() { return findChild(dialog, "incomingCallerName").shownName === "Mira" }, 10000)
            const accept = findChild(dialog, "acceptCallButton")
            settled(accept)
            shoot("e2e_09zs_incoming_call", true)

            mouseClick(accept)
            tryVerify(function() { return findChild(UiHost.layer, "desktopIncomingCallDialog") === null }, 10000)
            tryVerify(function() { return EndToEnd.callLifecycle() === "joined" }, 60000)
            let scene = null
            tryVerify(function() { scene = find("desktopVideoRoomScene"); return scene !== null && scene.visible }, 20000)

            // The control bar's full-screen button: the call over the whole window, Escape brings it back.
            const appWindow = window.Window.window
            mouseMove(scene, scene.width / 2, scene.height / 2)
            const fullScreen = findChild(scene, "fullScreenButton")
            tryVerify(function() { return fullScreen.visible && scene.controls.opacity === 1 }, 10000)
            settled(fullScreen)
            mouseClick(fullScreen)
            let fullPage = null
            tryVerify(function() { fullPage = find("desktopVideoRoomFullScreenPage"); return fullPage !== null && fullPage.visible }, 10000)
            tryVerify(function() { return appWindow.visibility === Window.FullScreen }, 10000)
            // In once its entrance is over: at the window's left edge and at rest.
            tryVerify(function() { return fullPage.mapToItem(null, 0, 0).x === 0 }, 10000)
            settled(fullPage)
            tryVerify(function() { return findChild(fullPage, "desktopVideoRoomScene") !== null }, 10000)
            shoot("e2e_09zs_full_screen_call", true)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("desktopVideoRoomFullScreenPage") === null }, 10000)
            tryVerify(function() { return appWindow.visibility !== Window.FullScreen }, 10000)

            scene = null
            tryVerify(function() { scene = find("desktopVideoRoomScene"); return scene !== null && scene.visible }, 20000)
            mouseMove(scene, scene.width / 2, scene.height / 2)
            const hangUp = findChild(scene, "hangUpButton")
            settled(hangUp)
            mouseClick(hangUp)
            tryVerify(function() { return EndToEnd.callLifecycle() === "idle" }, 30000)
        }

        // In the studio's lounge call the owner's screen-share button has its settings menu: "Allow share
        // takeover" flips the channel's flag through the service and keeps the menu open; the hang-up leaves the
        // call at rest.
        function test_09zt_screenShareAndCallRests() {
            const studio = EndToEnd.communityIdByName("Demo Studio")
            const lounge = EndToEnd.channelIdByName(studio, "Lounge")
            verify(studio !== "" && lounge !== "")
            const still = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const same = last !== null && now.x === last.x && now.y === last.y && item.visible && item.width > 0
                    last = now
                    return same
                }, 10000)
            }
            const menuEntry = function(label) {
                const overlay = findChild(UiHost.layer.popupLayer, "menuOverlay")
                if (overlay === null || !overlay.visible) return null
                const stack = [overlay]
                while (stack.length > 0) {
                    const item = stack.pop()
                    if (item.entry !== undefined && item.entry.label === label && item.visible) return item
                    for (let i = 0; i < item.children.length; ++i) stack.push(item.children[i])
                }
                return null
            }
            mouseClick(findChild(find("railList"), "railItem_" + studio))
            let row = null
            tryVerify(function() {
                row = findChild(find("channelListPane"), "channelRow_" + lounge)
                return row !== null && row.visible
            }, 10000)
            still(row)
            mouseClick(row)
            let page = null
            tryVerify(function() { page = find("desktopChannelVideoRoomPage"); return page !== null && page.model.isVoice }, 10000)
            const join = findChild(findChild(page, "voicePreview"), "joinVoice")
            tryVerify(function() { return join.visible }, 10000)
            still(join)
            mouseClick(join)
            tryVerify(function() { return EndToEnd.callLifecycle() === "joined" }, 60000)
            let scene = null
            tryVerify(function() { scene = find("desktopVideoRoomScene"); return scene !== null && scene.visible }, 20000)
            tryVerify(function() { return !findChild(scene, "sceneGrid").gridModel.animating }, 10000)

            const share = findChild(scene, "screenShareControl")
            tryVerify(function() { return share.withArrow }, 10000)
            compare(share.model.tooltip, "Share Your Screen")
            compare(share.model.badgeUserId, "", "nobody shares in the lounge")
            const arrow = findChild(share, "screenShareMenuArrow")
            still(arrow)
            const patches = EndToEnd.requestCount("PATCH", "/v1/communities/" + studio + "/channels")
            mouseClick(arrow)
            let entry = null
            tryVerify(function() { entry = menuEntry("Allow share takeover"); return entry !== null && laidOutInMenu(entry) }, 10000)
            tryVerify(function() { return scene.scene.controlsPinned }, 10000)
            compare(share.entries[0].trailing.value, true, "take-over allowed at first")
            still(entry)
            shoot("e2e_09zt_screen_share_menu", true)
            mouseClick(entry)
            tryVerify(function() {
                return EndToEnd.requestCount("PATCH", "/v1/communities/" + studio + "/channels") === patches + 1
            }, 15000)
            tryVerify(function() { return share.entries.length > 0 && share.entries[0].trailing.value === false }, 15000)
            verify(menuEntry("Allow share takeover") !== null, "the menu stays open")
            // Back as it was, for the steps after this one.
            entry = menuEntry("Allow share takeover")
            still(entry)
            mouseClick(entry)
            tryVerify(function() { return share.entries.length > 0 && share.entries[0].trailing.value === true }, 15000)
            findChild(share, "screenShareMenu").close()
            tryVerify(function() { return !scene.scene.controlsPinned }, 10000)

            const hangUp = findChild(scene, "hangUpButton")
            still(hangUp)
            mouseClick(hangUp)
            tryVerify(function() { return EndToEnd.callLifecycle() === "idle" }, 30000)
            tryVerify(function() { return findChild(findChild(page, "voicePreview"), "joinVoice").visible }, 20000)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // A message's "Report": two pictures through the open-file dialog into the evidence strip, the second
        // dragged before the first; then on a phone the picker's preview edits a picture in the image editor.
        function test_09zr_composerEditorPickerRests() {
            const whole = window.Window.window.contentItem
            const pictures = EndToEnd.useDemoPictures()
            verify(pictures !== "", "the demo pictures are written")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 0 }, 10000)
            view().positionViewAtBeginning()
            tryVerify(function() { return find("messageList").controller.atBottom }, 10000)
            const me = EndToEnd.myUserId()
            let target = -1
            for (let i = 0; i < Math.min(view().count, 12) && target < 0; ++i)
                if (row(i).author !== "" && row(i).author !== me && row(i).content !== "" && view().itemAtIndex(i) !== null)
                    target = i
            verify(target >= 0, "a message of someone else among the newest")
            const delegate = view().itemAtIndex(target)
            // Pressed once shown and still: the same place and size on two polls.
            const atRest = function(item) {
                let last = ""
                tryVerify(function() {
                    const p = item.mapToItem(whole, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = item.visible && item.width > 0 && now === last
                    last = now
                    return still
                }, 10000)
                return item
            }
            let step = 0
            const toolbar = function() {
                // On the bubble: a date line or the author line above it is not the message.
                const bubble = findChild(delegate, "bubble")
                mouseMove(bubble, bubble.width / 2 + (++step % 2), bubble.height / 2)
                return toolbarOn(delegate)
            }
            tryVerify(function() { return toolbar() !== null }, 10000)
            mouseClick(atRest(toolbar().button("toolbarMore")))
            let report = null
            tryVerify(function() {
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && !report; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label === "Report") report = c
                        else walk(c)
                    }
                }
                report = null
                walk(UiHost.layer.popupLayer)
                return report !== null
            }, 10000, "the message menu offers Report")
            tryVerify(function() { return laidOutInMenu(report) }, 10000)
            atRest(report)
            let form = null
            // As with the member menu's role entry: pressed again until taken.
            clickUntil(function() { return report },
                       function() { form = findChild(whole, "reportForm"); return form !== null && form.visible })
            const strip = findChild(form, "reportImages")
            EndToEnd.answerOpenFilesWith([pictures + "/sunrise.png", pictures + "/lagoon.png"])
            try {
                mouseClick(atRest(findChild(strip, "mediaAdd")))
                tryVerify(function() { return form.form.images.length === 2 }, 10000)
            } finally {
                EndToEnd.answerOpenFilesWith([])
            }
            verify(form.form.images[0].endsWith("/sunrise.png") && form.form.images[1].endsWith("/lagoon.png"))
            const second = atRest(findChild(strip, "mediaItem_1"))
            const first = findChild(strip, "mediaItem_0")
            const from = strip.mapFromItem(second, second.width / 2, second.height / 2)
            const to = strip.mapFromItem(first, 6, first.height / 2)
            mousePress(strip, from.x, from.y)
            for (let s = 1; s <= 10; ++s) mouseMove(strip, from.x + (to.x - from.x) * s / 10, from.y)
            tryVerify(function() { return strip.dragFrom === 1 && strip.dragTo === 0 }, 10000, "the drag follows the pointer")
            mouseRelease(strip, to.x, to.y)
            tryVerify(function() { return form.form.images[0].endsWith("/lagoon.png") }, 10000)
            verify(form.form.images[1].endsWith("/sunrise.png"))
            tryVerify(function() { return strip.dragFrom === -1 }, 10000)
            shoot("e2e_09zr_report_evidence_strip", true)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return findChild(whole, "reportForm") === null }, 10000)

            // Phone layout: the composer's media picker, a picture's preview, "Edit" through the image editor, and
            // the edited picture back as the first page, chosen.
            EndToEnd.usePhoneLayout(true)
            let picker = null
            try {
                let expand = null
                tryVerify(function() {
                    const slot = find("composerSlot")
                    const tool = slot ? findChild(slot, "expandTool") : null
                    expand = tool ? findChild(tool, "toolButtonIcon") : null
                    return expand !== null && expand.visible
                }, 10000)
                mouseClick(expand)
                let page = null
                tryVerify(function() {
                    page = findChild(whole, "richTextInputPage")
                    return page !== null && page.pageState.webReady && page.pageState.draftLoaded
                }, 30000)
                verify(EndToEnd.runInEditor(page.editorView.surface, "document.querySelector('.ql-editor').focus();"))
                const image = findChild(page, "richTextImage")
                tryVerify(function() { return image.visible && image.enabled }, 10000)
                // A press can be lost while the editor settles under load: press again until the picker shows.
                clickUntil(function() { return atRest(image) }, function() {
                    picker = findChild(whole, "richTextAssetPicker")
                    return picker !== null && picker.visible
                })
                const widget = picker.widget
                tryVerify(function() { return widget.picker.count > 0 }, 10000)
                let thumb = null
                tryVerify(function() {
                    thumb = null
                    for (let i = 0; i < widget.picker.count && !thumb; ++i) {
                        const t = findChild(widget, "assetThumb_" + i)
                        if (t && !t.isVideo && t.width > 0) thumb = t
                    }
                    return thumb !== null
                }, 10000, "a picture in the strip")
                mouseClick(atRest(thumb))
                tryVerify(function() { return widget.openPage !== null && widget.openPage.objectName === "assetPreviewPage" }, 10000)
                const preview = widget.openPage
                tryVerify(function() { return preview.currentPath === thumb.path }, 10000)
                const before = widget.picker.count
                mouseClick(atRest(findChild(preview, "previewEdit")))
                let phone = null
                tryVerify(function() {
                    phone = findChild(whole, "editImagePage")
                    return phone !== null && phone.visible && phone.pageState.hasSource
                        && Math.abs(phone.mapToItem(whole, 0, 0).x) < 1
                }, 15000, "the phone editor over the picker")
                verify(!preview.visible && !picker.enabled, "the preview and the picker step aside for the editor")
                const paint = findChild(phone, "editImageTool_1")
                mouseClick(atRest(paint))
                tryVerify(function() { return findChild(phone, "editImageBrushSlider").visible }, 10000)
                const pad = findChild(phone, "editImageCanvas")
                mousePress(pad, pad.width * 0.3, pad.height * 0.4)
                mouseMove(pad, pad.width * 0.5, pad.height * 0.45)
                mouseMove(pad, pad.width * 0.7, pad.height * 0.5)
                mouseRelease(pad, pad.width * 0.7, pad.height * 0.5)
                tryVerify(function() { return phone.pageState.canUndo }, 10000)
                mouseClick(paint)
                tryCompare(phone.pageState, "historyPointer", 1, 10000)
                mouseClick(atRest(findChild(phone, "editImageDone")))
                tryVerify(function() { return findChild(whole, "editImagePage") === null }, 15000)
                tryVerify(function() {
                    return preview.visible && picker.enabled && preview.current === 0 && preview.currentPath !== thumb.path
                        && preview.currentPath.indexOf(pictures) === 0
                }, 15000, "the edited picture, saved into the library, is the first page")
                compare(widget.picker.count, before + 1)
                verify(preview.currentNumber > 0 && preview.currentNumber === widget.picker.selectedCount, "and chosen")
                // The badge done turning to the accent colour before the picture is taken.
                tryVerify(function() {
                    const c = findChild(findChild(preview, "previewSelect"), "selectionCircle")
                    return c !== null && Qt.colorEqual(c.color, c.parent.colors.primary03)
                }, 10000)
                shoot("e2e_09zr_preview_edited", true)
                mouseClick(findChild(preview, "previewBack"))
                tryVerify(function() { return widget.openPage === null }, 10000)
                picker.visible = false
                mouseClick(findChild(find("chatPane").panelItem, "bottomPanelClose"))
                tryVerify(function() { return findChild(whole, "richTextInputPage") === null }, 10000)
            } finally {
                if (picker && picker.widget) {
                    if (picker.widget.openPage) picker.widget.openPage.finished(null)
                    picker.visible = false
                }
                EndToEnd.usePhoneLayout(false)
            }
        }

        // Mira's card in the popover beside her picture in "general", her full profile from the card's "more"
        // menu, and from her row in the guild's member list the profile with her posts and what she shows.
        function test_09zo_theUserPopoverAndProfile() {
            const layer = window.Window.window.contentItem
            const popover = function() { return findChild(layer, "userPopover") }
            const cardReady = function() {
                const p = popover()
                return p !== null && p.sheet !== null && p.sheet.controller.state === "ready" && p.panel !== null
                        && p.panel.opacity === 1
            }
            const dialog = function() { return findChild(layer, "userProfileDialog") }
            // The card's "more" menu, then its "View full profile" once the menu has come to rest.
            const viewFullProfile = function() {
                let more = null
                let moreAt = null
                // The card settles (it grows as its parts arrive, and the popover follows) before the click.
                tryVerify(function() {
                    more = findChild(popover().sheet, "userHeaderMore")
                    if (more === null || !more.visible) { moreAt = null; return false }
                    const at = more.mapToItem(null, 0, 0)
                    const still = moreAt !== null && moreAt.x === at.x && moreAt.y === at.y
                    moreAt = at
                    return still
                }, 10000)
                mouseClick(more)
                let entry = null
                let last = null
                tryVerify(function() {
                    entry = null
                    const walk = function(item) {
                        for (let i = 0; i < item.children.length && entry === null; ++i) {
                            const c = item.children[i]
                            if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label === "View full profile")
                                entry = c
                            else
                                walk(c)
                        }
                    }
                    walk(UiHost.layer.popupLayer)
                    if (entry === null) { last = null; return false }
                    const at = entry.mapToItem(null, 0, 0)
                    const still = last !== null && last.x === at.x && last.y === at.y
                    last = at
                    return still
                }, 15000)
                // The menu takes clicks once it has faded in.
                tryVerify(function() {
                    for (let p = entry; p !== null; p = p.parent)
                        if (p.objectName === "menuPanel") return p.opacity === 1
                    return false
                }, 10000)
                // Laid out and drawn: a menu takes no click before its first frame.
                waitForRendering(entry)
                mouseClick(entry)
                tryVerify(function() { return popover() === null }, 10000)
                tryVerify(function() { return dialog() !== null }, 10000)
            }
            const closeDialog = function() {
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return dialog() === null }, 10000)
            }

            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 0 }, 10000)
            // The newest messages one by one, brought fully into view; each author's card is looked at once.
            let mira = ""
            const seen = {}
            for (let i = 0; i < Math.min(view().count, 40) && mira === ""; ++i) {
                view().positionViewAtIndex(i, ListView.Contain)
                let avatar = null
                let last = null
                const settled = function() {
                    const item = view().itemAtIndex(i)
                    avatar = item ? findChild(item, "authorAvatar") : null
                    if (avatar === null) return true
                    const at = avatar.mapToItem(view(), 0, 0)
                    const still = last !== null && last.x === at.x && last.y === at.y
                    last = at
                    return still
                }
                tryVerify(settled, 10000)
                if (avatar === null || !avatar.visible || avatar.userId === "" || seen[avatar.userId])
                    continue
                const top = avatar.mapToItem(view(), 0, 0).y
                if (top < 0 || top + avatar.height > view().height)
                    continue
                seen[avatar.userId] = true
                mouseClick(avatar)
                tryVerify(cardReady, 10000)
                if (popover().sheet.card.header.firstRow === "Mira") {
                    mira = avatar.userId
                    // Beside the picture, not over it.
                    verify(popover().panel.mapToItem(null, 0, 0).x >= avatar.mapToItem(null, avatar.width, 0).x)
                    shoot("e2e_09zo_user_popover", true)
                    break
                }
                // An outside click only closes the card.
                mouseClick(find("chatPane"), 10, 10)
                tryVerify(function() { return popover() === null }, 10000)
            }
            verify(mira !== "", "a message by Mira in general")
            viewFullProfile()
            // "Korvella Demo" has no circle: only what she shows.
            tryVerify(function() { const t = findChild(dialog(), "userCollectionsTab"); return t !== null && t.model.count === 4 }, 10000)
            verify(!findChild(dialog(), "profileTabPosts").visible)
            wait(300)
            shoot("e2e_09zo_profile_collection", true)
            closeDialog()

            // In the guild, which has a circle, from her member row: her posts first.
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + welcome) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + welcome))
            tryVerify(function() { return EndToEnd.selectedChannel() === welcome }, 10000)
            find("homePage").memberListShown = true
            try {
                let row = null
                tryVerify(function() {
                    const list = find("memberList")
                    for (let i = 0; list !== null && i < list.count && row === null; ++i) {
                        list.positionViewAtIndex(i, ListView.Contain)
                        const r = list.itemAtIndex(i)
                        if (r !== null && r.userId === mira) row = r
                    }
                    return row !== null
                }, 10000)
                let last = null
                tryVerify(function() {
                    const at = row.mapToItem(null, 0, 0)
                    const still = last !== null && last.x === at.x && last.y === at.y
                    last = at
                    return still
                }, 10000)
                mouseClick(row)
                tryVerify(cardReady, 10000)
                shoot("e2e_09zo_member_popover", true)
                viewFullProfile()
                tryVerify(function() { const t = findChild(dialog(), "userPostsTab"); return t !== null && t.model.count === 9 }, 10000)
                tryVerify(function() { return findChild(dialog(), "userPostCard") !== null }, 10000)
                wait(300)
                shoot("e2e_09zo_profile_posts", true)
                mouseClick(findChild(dialog(), "profileTabCollection"))
                tryVerify(function() { const t = findChild(dialog(), "userCollectionsTab"); return t !== null && t.model.count === 4 }, 10000)
                wait(300)
                shoot("e2e_09zo_profile_collection_guild", true)
                closeDialog()
            } finally {
                find("homePage").memberListShown = false
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
        }

        // In the user's own call, a member listed beside it gets the call controls in the call menu.
        function test_09zp_chatPaneAndMenuRests() {
            const studio = EndToEnd.communityIdByName("Demo Studio")
            const lounge = EndToEnd.channelIdByName(studio, "Lounge")
            verify(studio !== "" && lounge !== "")
            const atRest = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const same = last !== null && now.x === last.x && now.y === last.y && item.visible && item.width > 0
                    last = now
                    return same
                }, 10000)
                return item
            }
            const entryLabeled = function(label) {
                const stack = [UiHost.layer.popupLayer]
                while (stack.length > 0) {
                    const item = stack.pop()
                    if (item.objectName === "menuEntry" && item.visible && item.entry && item.entry.label === label)
                        return item
                    for (let i = 0; i < item.children.length; ++i) stack.push(item.children[i])
                }
                return null
            }
            mouseClick(findChild(find("railList"), "railItem_" + studio))
            let row = null
            tryVerify(function() {
                row = findChild(find("channelListPane"), "channelRow_" + lounge)
                return row !== null && row.visible
            }, 10000)
            mouseClick(atRest(row))
            let page = null
            tryVerify(function() { page = find("desktopChannelVideoRoomPage"); return page !== null && page.model.isVoice }, 10000)
            let join = null
            tryVerify(function() {
                join = findChild(findChild(page, "voicePreview"), "joinVoice")
                return join !== null && join.visible
            }, 10000)
            const listShown = find("homePage").memberListShown
            mouseClick(atRest(join))
            try {
                tryVerify(function() { return EndToEnd.callLifecycle() === "joined" }, 60000)
                find("homePage").memberListShown = true
                let member = null
                tryVerify(function() {
                    const list = find("voiceMemberList")
                    member = null
                    for (let i = 0; list !== null && i < list.count && member === null; ++i) {
                        const r = list.itemAtIndex(i)
                        if (r !== null && r.userId !== EndToEnd.myUserId() && r.userId !== EndToEnd.demoId("bot") && r.visible)
                            member = r
                    }
                    return member !== null
                }, 20000)
                atRest(member)
                let entry = null
                tryVerify(function() {
                    entry = entryLabeled("Mute members")
                    if (entry === null && entryLabeled("Profile") === null)
                        mouseClick(member, 100, 22, Qt.RightButton)
                    return entry !== null
                }, 15000)
                atRest(entry)
                verify(entryLabeled("Mute channel voices") !== null, "the owner deafens a participant")
                verify(entryLabeled("Disconnect channel") !== null, "the owner disconnects a participant")
                shoot("e2e_09zp_call_menu_in_call", true)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return entryLabeled("Mute members") === null }, 10000)
            } finally {
                find("homePage").memberListShown = listShown
                const scene = find("desktopVideoRoomScene")
                const hangUp = scene !== null ? findChild(scene, "hangUpButton") : null
                if (hangUp !== null && hangUp.visible)
                    mouseClick(atRest(hangUp))
                tryVerify(function() { return EndToEnd.callLifecycle() === "idle" }, 30000)
                mouseClick(findChild(find("railList"), "railItem_" + community))
                tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            }
        }

        // The friends pane: a friend row's own right-click menu; "Create Group Chat" with Bea ticked opens the new
        // group chat.
        function test_09zq_friendsAndSettingsRests() {
            const still = function(item) { settleHubItem(item, function() { return item.enabled }) }
            const anywhere = function(name) { return find(name) || shownInWindow(name) }
            click("railItem_dm")
            tryVerify(function() { return find("dmFriendRow") !== null }, 10000)
            const friendRow = find("dmFriendRow")
            still(friendRow)
            mouseClick(friendRow)
            tryVerify(function() { const p = find("friendPagesWidget"); return p !== null && p.visible && p.settled }, 10000)
            const pages = find("friendPagesWidget")
            const friends = findChild(pages, "friendList")
            let mira = null
            tryVerify(function() {
                for (let i = 0; i < friends.count; ++i)
                    if (friends.itemAtIndex(i) && friends.itemAtIndex(i).name === "Mira") mira = friends.itemAtIndex(i)
                return mira !== null
            }, 10000)
            still(mira)
            mouseClick(mira, mira.width / 3, mira.height / 2, Qt.RightButton)
            let menu = null
            tryVerify(function() { menu = findChild(mira, "friendRowMenu"); return menu !== null && menu.opened }, 10000)
            verify(menu.items.some(function(e) { return e.action === "deleteFriend" }))
            shoot("e2e_09zq_friend_menu", true)
            menu.close()
            tryVerify(function() { return !menu.opened }, 10000)

            // The header's button sits inside its tooltip.
            let create = null
            tryVerify(function() { create = findChild(pages, "friendCreateGroup") || shownInWindow("friendCreateGroup"); return create !== null }, 10000)
            still(create)
            mouseClick(create)
            tryVerify(function() { return EndToEnd.location().indexOf("/group-create-web") === 0 }, 10000, EndToEnd.location())
            let dialog = null
            tryVerify(function() { dialog = anywhere("groupCreateWebPage"); return dialog !== null && dialog.picker.friends.count >= 2 }, 10000)
            const list = findChild(dialog, "groupWebFriends")
            let bea = null
            tryVerify(function() {
                for (let i = 0; i < list.count; ++i)
                    if (list.itemAtIndex(i) && list.itemAtIndex(i).username === "bea") bea = list.itemAtIndex(i)
                return bea !== null
            }, 10000)
            still(bea)
            // The friend pane lies under the dialog: the tap must tick Bea and leave the dialog open.
            mouseClick(bea)
            tryVerify(function() { return dialog.picker.selectedCount === 1 && findChild(dialog, "groupWebIdentity").visible }, 10000)
            const go = findChild(dialog, "groupWebCreate")
            still(go)
            shoot("e2e_09zq_group_create", true)
            const home = find("homePageWebWidget").home
            const creates = EndToEnd.requestCount("POST", "/v1/group/channels")
            mouseClick(go)
            tryVerify(function() { return EndToEnd.requestCount("POST", "/v1/group/channels") === creates + 1 }, 10000)
            tryVerify(function() { return anywhere("groupCreateWebPage") === null }, 10000)
            tryVerify(function() { return home.selectedDmId !== "fl" && home.selectedDmId !== "" }, 15000, home.selectedDmId)
            tryVerify(function() { return find("dmDesktopWho") !== null && find("dmDesktopWho").visible }, 10000)
            shoot("e2e_09zq_group_opened")

            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // Phone layout: the composer's panels stand in the keyboard's place (a list line indented, an emoji from the
        // emoji keyboard), and the image editor's sticker sheet puts an emoji's picture on the picture.
        function test_09zw_composerAndEditorRests() {
            const whole = window.Window.window.contentItem
            EndToEnd.useLayout("")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const channels = find("channelListPane")
            tryVerify(function() { return findChild(channels, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(channels, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            EndToEnd.usePhoneLayout(true)
            try {
                let expand = null
                tryVerify(function() {
                    const slot = find("composerSlot")
                    const tool = slot ? findChild(slot, "expandTool") : null
                    expand = tool ? findChild(tool, "toolButtonIcon") : null
                    return expand !== null && expand.visible
                }, 10000)
                mouseClick(expand)
                let page = null
                tryVerify(function() {
                    page = find("richTextInputPage")
                    return page !== null && page.pageState.webReady && page.pageState.draftLoaded
                }, 30000)
                const doc = function() { return JSON.parse(EndToEnd.editorDocument(page.editorView.surface) || "{}") }
                const has = function(test) { return (doc().content || []).some(test) }
                verify(EndToEnd.runInEditor(page.editorView.surface, "var e = document.querySelector('.ql-editor'); e.focus();"
                                            + "document.execCommand('insertText', false, 'Packing list');"))
                const format = findChild(page, "richTextFormat")
                tryVerify(function() { return format.visible && format.enabled }, 10000)
                const panel = findChild(page, "richTextFormatPanel")
                // Pressed again while the panel stays shut: on a loaded machine a press can land before the row takes it.
                clickUntil(function() { return format }, function() { return panel.visible && panel.height > 0 }, 2000)
                verify(panel.mapToItem(whole, 0, 0).y > findChild(page, "richTextIndent").mapToItem(whole, 0, 0).y,
                       "the panel lies under the row")
                mouseClick(findChild(panel, "formatBulletList"))
                tryVerify(function() { return has(function(op) { return op.attributes && op.attributes.list === "bullet" }) },
                          10000, EndToEnd.editorDocument(page.editorView.surface))
                tryVerify(function() { return !panel.visible }, 10000)
                mouseClick(findChild(page, "richTextIndent"))
                tryVerify(function() { return has(function(op) { return op.attributes && op.attributes.indent === 1 }) },
                          10000, EndToEnd.editorDocument(page.editorView.surface))
                let emojis = null
                clickUntil(function() { return findChild(page, "richTextEmoji") },
                           function() { return (emojis = findChild(page, "richTextEmojiPanel")) !== null && emojis.visible
                                               && emojis.height > 0 }, 2000)
                const set = Qt.createQmlObject("import Korvella.Components; EmojiKeyboardModel {}", whole)
                const name = set.rows[0][0]
                set.destroy()
                mouseClick(findChild(emojis, "emoji_" + name))
                tryVerify(function() { return has(function(op) { return op.insert && op.insert.emoji === name }) },
                          10000, EndToEnd.editorDocument(page.editorView.surface))
                shoot("e2e_09zw_composer_emoji_panel", true)
                mouseClick(findChild(find("chatPane").panelItem, "bottomPanelClose"))
                tryVerify(function() { return find("richTextInputPage") === null }, 10000)

                meetupCells().openAt(0)
                let gallery = null
                tryVerify(function() { return (gallery = findChild(whole, "imGalleryPage")) !== null && gallery.visible }, 10000)
                const edit = findChild(gallery, "galleryAction_edit")
                tryVerify(function() { return edit !== null && edit.visible && edit.width > 0 }, 10000)
                mouseClick(edit)
                let phone = null
                tryVerify(function() {
                    phone = findChild(whole, "editImagePage")
                    return phone !== null && phone.visible && phone.pageState.hasSource
                        && Math.abs(phone.mapToItem(whole, 0, 0).x) < 1
                }, 15000)
                const tool = findChild(phone, "editImageTool_0")
                tryVerify(function() { return tool.visible && tool.width > 0 }, 10000)
                mouseClick(tool)
                const sheet = findChild(phone, "editImageStickerSheetBody")
                tryVerify(function() { return sheet.visible && Math.abs(sheet.height - phone.height / 2) < 1 }, 10000)
                mouseClick(findChild(sheet, "emoji_" + name))
                tryVerify(function() { return !sheet.visible && phone.pageState.canUndo }, 10000)
                const canvas = findChild(phone, "editImageCanvas")
                const grip = canvas.turnGripPoint(), remove = canvas.removeButtonPoint()
                fuzzyCompare(Math.hypot(grip.x - remove.x, grip.y - remove.y), 100 * Math.SQRT2, 1)
                shoot("e2e_09zw_image_editor_sticker", true)
                mouseClick(findChild(phone, "editImageClose"))
                tryVerify(function() { return findChild(whole, "editImagePage") === null }, 10000)
                // A tap on the picture closes the gallery.
                mouseClick(findChild(gallery, "galleryPages"))
                tryVerify(function() { return findChild(whole, "imGalleryPage") === null }, 10000)
            } finally {
                const left = findChild(whole, "editImagePage")
                if (left) left.pageState.close()
                const open = findChild(whole, "imGalleryPage")
                if (open) open.gallery.close()
                const composer = find("richTextInputPage")
                if (composer) mouseClick(findChild(find("chatPane").panelItem, "bottomPanelClose"))
                EndToEnd.usePhoneLayout(false)
            }
        }

        // A phone's browser: a member row in the guild opens the card as a sheet with its sections (Mira's posts,
        // collectibles and the owner's moderation block), the bot's buttons, and one's own data cards.
        function test_09zx_profileCardRests() {
            const layer = window.Window.window.contentItem
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + welcome) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + welcome))
            tryVerify(function() { return EndToEnd.selectedChannel() === welcome }, 10000)
            const sheet = function() { return findChild(layer, "userInfoSheet") }
            const openFromRow = function(test) {
                let row = null
                tryVerify(function() {
                    const list = find("memberList")
                    for (let i = 0; list !== null && i < list.count && row === null; ++i) {
                        list.positionViewAtIndex(i, ListView.Contain)
                        const r = list.itemAtIndex(i)
                        if (r !== null && r.userId && test(r.userId)) row = r
                    }
                    return row !== null
                }, 10000)
                let last = null
                tryVerify(function() {
                    const at = row.mapToItem(null, 0, 0)
                    const still = last !== null && last.x === at.x && last.y === at.y
                    last = at
                    return still
                }, 10000)
                mouseClick(row)
                tryVerify(function() { const s = sheet(); return s !== null && s.controller.state === "ready" && s.mobile }, 10000)
                return sheet()
            }
            const closeSheet = function() {
                verify(DialogHost.popRoute(sheet()))
                tryVerify(function() { return sheet() === null }, 10000)
            }
            find("homePage").memberListShown = true
            EndToEnd.useLayout("mobile-browser")
            try {
                const me = EndToEnd.myUserId()
                const bot = EndToEnd.demoId("bot")
                const mira = EndToEnd.demoId("friend")
                let s = openFromRow(function(id) { return id === mira })
                compare(s.card.header.firstRow, "Mira")
                const sections = findChild(s, "userInfoMobileBody").sections
                tryVerify(function() { return sections.posts.length === 4 && sections.nftCount === 4 }, 10000)
                compare(sections.moderationRows, ["manageUser", "mute", "ban", "kickOut"])
                wait(500)
                shoot("e2e_09zx_mobile_card_sections", true)
                closeSheet()

                // The Weather Bot (an app of the store) with its "Add App" button, opened as a mention would.
                UserInfoOpener.open("700000000000000101")
                tryVerify(function() { s = sheet(); return s !== null && s.controller.state === "ready" && s.mobile }, 10000)
                tryVerify(function() { const w = findChild(s, "botOperationsWidget"); return w !== null && w.height > 0 }, 10000)
                verify(findChild(s, "botOperationsAddApp").visible)
                wait(500)
                shoot("e2e_09zx_mobile_bot_card", true)
                closeSheet()

                s = openFromRow(function(id) { return id === me })
                tryVerify(function() { return findChild(s, "userInfoMobileBody").sections.dataCards.length === 2 }, 10000)
                verify(findChild(s, "dataCardsManage") !== null)
                wait(500)
                shoot("e2e_09zx_mobile_own_data_cards", true)
                closeSheet()
            } finally {
                EndToEnd.useLayout("")
                find("homePage").memberListShown = false
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
        }

        // The file and link tabs lay their cards out as a masonry: each card keeps its own height and goes under the
        // shortest column, so no column leaves a gap above a card.
        function test_09zy_searchAndNoticeFinish() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const general = EndToEnd.channelIdByName(community, "general")
            EndToEnd.openLocation("/channel_search?community-id=" + community + "&channel-id=" + general)
            let page = null
            tryVerify(function() { page = find("channelSearchPage"); return page !== null && page.searchState.channelId === general }, 10000)
            const cardsOf = function(view, prefix) {
                const out = []
                const walk = function(item) {
                    for (let i = 0; i < item.children.length; ++i) {
                        const c = item.children[i]
                        if (c.objectName.indexOf(prefix) === 0) out.push(c)
                        else walk(c)
                    }
                }
                walk(view)
                return out
            }
            const packed = function(cards) {
                for (const card of cards) {
                    if (card.height <= 0 || card.y === 0) continue
                    const above = cards.filter(function(o) { return o.x === card.x && o.height > 0 && Math.abs(o.y + o.height + 8 - card.y) < 0.5 })
                    if (above.length !== 1) return false
                }
                return true
            }
            tryVerify(function() { return findChild(page, "searchMemberGrouped").controller.count > 0 }, 10000)
            for (const tab of [{ key: "file", prefix: "searchFileCard_" }, { key: "link", prefix: "searchLinkCard_" }]) {
                // Pressed again until it takes: the page may still be sliding in under the pointer.
                const button = findChild(page, "channelSearchTab_" + tab.key)
                tryVerify(function() {
                    if (page.currentTab !== tab.key) mouseClick(button)
                    return page.currentTab === tab.key
                }, 10000, tab.key + " tab")
                let view = null
                tryVerify(function() {
                    const loader = findChild(page, "channelSearchView_" + tab.key)
                    view = loader !== null ? loader.item : null
                    return view !== null && view.results.count >= 2 && !view.results.loading
                }, 10000)
                let cards = []
                tryVerify(function() {
                    cards = cardsOf(view, tab.prefix)
                    const columns = {}
                    for (const c of cards) if (c.height > 0) columns[c.x] = true
                    return cards.length === view.results.count && Object.keys(columns).length === 2 && packed(cards)
                }, 10000, tab.key + " cards in two packed columns")
                wait(300)
                shoot("e2e_09zy_channel_search_" + tab.key + "_masonry")
            }
            mouseClick(findChild(page, "searchBarBack"))
            tryVerify(function() { return find("channelSearchPage") === null }, 10000)
        }

        // The channel chat and the conversation panes are their own pages of the right pane; a hovered message
        // shows its toolbar without making its right-click menu.
        function test_09zzb_chatPaneFinish() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 5 }, 10000)
            const chat = find("homeChatWebWindow")
            verify(chat !== null)
            compare(chat.channelId, general)
            view().positionViewAtBeginning()
            tryVerify(function() { return find("messageList").controller.atBottom }, 10000)
            wait(300)
            let target = -1
            for (let i = 1; i < 8 && target < 0; ++i)
                if (row(i).sendStatus === "sent" && row(i).content !== "" && view().itemAtIndex(i) !== null) target = i
            verify(target > 0)
            const delegate = view().itemAtIndex(target)
            // On the bubble: the author line above it is about the author.
            const bubble = findChild(delegate, "bubble")
            verify(bubble !== null)
            let step = 0
            tryVerify(function() {
                mouseMove(bubble, bubble.width / 2 + (++step % 2), bubble.height / 2)
                return toolbarOn(delegate) !== null
            }, 10000, "the toolbar over row " + target)
            const menu = findChild(delegate, "menuSlot")
            verify(menu === null || menu.item === null, "a hover makes no right-click menu")
            shoot("e2e_09zzb_channel_chat_window")
            mouseMove(find("channelTitleBar"), 10, 10)

            click("railItem_dm")
            const conversations = find("dmListView")
            tryVerify(function() { return conversations !== null && conversations.count > 0 &&
                                          conversations.itemAtIndex(0) !== null }, 10000)
            mouseClick(conversations.itemAtIndex(0))
            tryVerify(function() { return find("directMessageWebPage") !== null && find("directMessagePane") !== null }, 10000)
            verify(find("directMessageWebPage").channelId !== "")
            shoot("e2e_09zzb_direct_message_page")
        }

        function test_09zzc_settingsAndOwnProfileRests() {
            const atRest = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = now === last
                    last = now
                    return still
                }, 10000, name)
                return item
            }
            const start = EndToEnd.location()
            // Phone layout: the feedback type list from the Me tab's row, a type, then the form.
            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.openLocation("/feedback/type?feedback-source=profile-page")
                mouseClick(atRest("feedbackType_1"))
                const form = atRest("feedbackFormPage")
                compare(findChild(form, "feedbackReasonRow").title, "Suggestion")
                verify(!findChild(form, "feedbackSubmit").enabled)
                findChild(findChild(form, "feedbackDescription"), "textInput").text = "The voice lounge echoes."
                tryVerify(function() { return findChild(form, "feedbackSubmit").enabled }, 10000)
                // The push slides the page in through a transform the position does not show.
                wait(800)
                shoot("e2e_09zzc_feedback_form", true)
                const sent = EndToEnd.requestCount("POST", "/v2/reports/feedback")
                mouseClick(findChild(form, "feedbackSubmit"))
                tryVerify(function() { return EndToEnd.requestCount("POST", "/v2/reports/feedback") === sent + 1 }, 10000)
                tryVerify(function() { return shownInWindow("feedbackFormPage") === null
                                              && shownInWindow("feedbackTypeSelectPage") === null }, 10000)
                tryVerify(function() { return EndToEnd.location() === start }, 10000, EndToEnd.location())

                // The avatar page as the Me tab's avatar opens it: "Save" off until something changes, and
                // back leaves at once when nothing did.
                EndToEnd.openLocation("/profile/edit/avatar?avatar=" + encodeURIComponent("korvella-demo/avatar-0.png"))
                const avatar = atRest("modifyAvatarPage")
                verify(!findChild(avatar, "modifyAvatarSave").enabled)
                wait(800)
                shoot("e2e_09zzc_avatar_page", true)
                mouseClick(findChild(avatar, "modifyAvatarBack"))
                tryVerify(function() { return EndToEnd.location() === start }, 10000, EndToEnd.location())
            } finally {
                EndToEnd.usePhoneLayout(false)
            }
        }

        // The call screens around a call: the preview of "Release Planning"'s call (it lists the demo user but runs
        // on another device) with its full-screen page; Mira's call left for "general" floats in its small window,
        // whose title brings the call back; on a phone Mira's call rings as the top banner.
        function test_09zza_callScreensFinish() {
            const still = function(item) {
                let last = null
                tryVerify(function() {
                    if (!item || !item.visible || item.width <= 0) return false
                    const now = item.mapToItem(null, 0, 0)
                    const same = last !== null && now.x === last.x && now.y === last.y
                    last = now
                    return same
                }, 10000)
            }
            const conversationRow = function(channelId) {
                const conversations = find("dmListView")
                let row = null
                tryVerify(function() {
                    for (let i = 0; conversations !== null && i < conversations.count && row === null; ++i) {
                        const r = conversations.itemAtIndex(i)
                        if (r !== null && r.channelId === channelId) row = r
                        else if (r === null) conversations.positionViewAtIndex(i, ListView.Contain)
                    }
                    return row !== null
                }, 15000)
                still(row)
                return row
            }
            const appWindow = window.Window.window

            // The preview above the group, and the same preview over the whole screen.
            const planning = EndToEnd.demoValue("group:Release Planning")
            verify(planning !== "")
            click("railItem_dm")
            mouseClick(conversationRow(planning))
            let card = null
            tryVerify(function() { card = find("callPreviewCard"); return card !== null && card.visible }, 15000)
            tryVerify(function() { return card.preview.memberCount === 2 }, 15000)
            tryVerify(function() { return !findChild(card, "previewMemberGrid").model.animating }, 10000)
            mouseMove(card, card.width / 2, card.height / 2)
            const bar = findChild(card, "previewControlBar")
            tryCompare(bar, "opacity", 1, 10000)
            shoot("e2e_09zza_call_preview", true)
            const fullScreen = findChild(card, "previewFullScreenButton")
            still(fullScreen)
            mouseClick(fullScreen)
            let page = null
            tryVerify(function() { page = find("desktopVideoRoomFullScreenPage"); return page !== null && page.preview }, 10000)
            tryVerify(function() { return appWindow.visibility === Window.FullScreen }, 10000)
            tryVerify(function() { return findChild(page, "callPreviewCard") !== null }, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("desktopVideoRoomFullScreenPage") === null }, 10000)
            tryVerify(function() { return appWindow.visibility !== Window.FullScreen }, 10000)

            // Mira's call, left for "general": the floating window; its title opens the conversation's call again.
            const dm = EndToEnd.demoValue("friendDm")
            EndToEnd.ringFromMira(dm, true)
            let dialog = null
            tryVerify(function() {
                dialog = findChild(UiHost.layer, "desktopIncomingCallDialog")
                return dialog !== null && dialog.visible && dialog.prompt.known
            }, 20000)
            const accept = findChild(dialog, "acceptCallButton")
            still(accept)
            mouseClick(accept)
            tryVerify(function() { return EndToEnd.callLifecycle() === "joined" }, 60000)
            tryVerify(function() { const s = find("desktopVideoRoomScene"); return s !== null && s.visible }, 20000)
            tryVerify(function() { return EndToEnd.callParticipants() >= 2 }, 30000)
            EndToEnd.showCameraOf(EndToEnd.demoId("friend"))
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            let mini = null
            tryVerify(function() {
                mini = findChild(UiHost.layer, "miniCallWindow")
                return mini !== null && mini.opacity === 1
            }, 20000)
            still(mini)
            mouseMove(mini, mini.width / 2, mini.height / 2)
            const title = findChild(mini, "miniCallTitle")
            tryVerify(function() { return title.visible }, 10000)
            shoot("e2e_09zza_floating_call", true)
            mouseClick(title)
            tryVerify(function() { return findChild(UiHost.layer, "miniCallWindow") === null }, 15000)
            let scene = null
            tryVerify(function() { scene = find("desktopVideoRoomScene"); return scene !== null && scene.visible }, 20000)
            mouseMove(scene, scene.width / 2, scene.height / 2)
            const hangUp = findChild(scene, "hangUpButton")
            still(hangUp)
            mouseClick(hangUp)
            tryVerify(function() { return EndToEnd.callLifecycle() === "idle" }, 30000)

            // On a phone the call rings as the banner at the top; its red button turns it down.
            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.ringFromMira(dm, false)
                let banner = null
                tryVerify(function() {
                    banner = findChild(UiHost.layer, "callOverlay")
                    return banner !== null && banner.visible && banner.prompt && banner.prompt.known
                }, 20000)
                const reject = findChild(banner, "callOverlayReject")
                still(reject)
                shoot("e2e_09zza_phone_call_banner", true)
                mouseClick(reject)
                tryVerify(function() { return findChild(UiHost.layer, "callOverlay") === null }, 15000)
            } finally {
                EndToEnd.usePhoneLayout(false)
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // The composer on a phone browser: the editor page shows no desktop format row of its own above the title,
        // and a second opening (the same loopback server, a new load) comes up ready again.
        function test_09zzd_composerBenchmarks() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const channels = find("channelListPane")
            tryVerify(function() { return findChild(channels, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(channels, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            EndToEnd.useMobileBrowserAgent(true)
            try {
                for (let round = 0; round < 2; ++round) {
                    let expand = null
                    tryVerify(function() {
                        const slot = find("composerSlot")
                        const tool = slot ? findChild(slot, "expandTool") : null
                        expand = tool ? findChild(tool, "toolButtonIcon") : null
                        return expand !== null && expand.visible
                    }, 10000)
                    mouseClick(expand)
                    let page = null
                    tryVerify(function() {
                        page = find("richTextInputPage")
                        return page !== null && page.pageState.webReady && page.pageState.draftLoaded
                    }, 30000)
                    verify(EndToEnd.runInEditor(page.editorView.surface,
                        "if (!document.querySelector('.qv-webview-toolbar').hidden) throw new Error('desktop row');"),
                        "no desktop format row in the page on a phone browser")
                    if (round === 0) shoot("e2e_09zzd_phone_composer_without_page_row")
                    mouseClick(findChild(find("chatPane").panelItem, "bottomPanelClose"))
                    tryVerify(function() { return find("richTextInputPage") === null }, 10000)
                }
            } finally {
                const composer = find("richTextInputPage")
                if (composer) mouseClick(findChild(find("chatPane").panelItem, "bottomPanelClose"))
                EndToEnd.useMobileBrowserAgent(false)
            }
        }

        // On a phone's browser the card's "more" is an action sheet, a friend's card ends with its link row, and
        // one's own picture opens the avatar editor.
        function test_09zzf_profileSheetFinish() {
            const layer = window.Window.window.contentItem
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const sheet = function() { return findChild(layer, "userInfoSheet") }
            // Sheets slide in: a tap waits until its target stands still.
            const tapWhenStill = function(item) {
                let last = null
                tryVerify(function() {
                    const at = item.mapToItem(null, 0, 0)
                    const still = last !== null && last.x === at.x && last.y === at.y
                    last = at
                    return still
                }, 10000)
                mouseClick(item)
            }
            EndToEnd.useLayout("mobile-browser")
            try {
                UserInfoOpener.open(EndToEnd.demoId("friend"))
                let s = null
                tryVerify(function() { s = sheet(); return s !== null && s.controller.state === "ready" && s.mobile }, 10000)
                tryVerify(function() { return findChild(s, "sharedInfoRow_recommend") !== null }, 10000)
                const more = findChild(s, "userHeaderMore")
                verify(more !== null)
                tapWhenStill(more)
                let choices = null
                tryVerify(function() { choices = findChild(layer, "actionSheetList"); return choices !== null && choices.visible }, 10000)
                wait(400)
                shoot("e2e_09zzf_mobile_card_more_sheet", true)
                tapWhenStill(findChild(choices, "actionCancel"))
                tryVerify(function() { return findChild(layer, "actionSheetList") === null }, 10000)
                wait(200)
                shoot("e2e_09zzf_mobile_friend_card", true)
                verify(DialogHost.popRoute(sheet()))
                tryVerify(function() { return sheet() === null }, 10000)

                UserInfoOpener.open(EndToEnd.myUserId())
                tryVerify(function() { s = sheet(); return s !== null && s.controller.state === "ready" && s.mobile }, 10000)
                if (s.card.header.avatar === "") {
                    EndToEnd.useAvatarOf("mira")
                    s.controller.reload()
                }
                tryVerify(function() { return s.card.header.avatar !== "" }, 10000)
                tapWhenStill(findChild(s, "userHeaderAvatar"))
                tryVerify(function() {
                    return EndToEnd.pushedLocations().some((l) => l.indexOf("/profile/edit/avatar?avatar=") === 0)
                }, 10000)
                tryVerify(function() { return sheet() === null }, 10000)
                // The editor stays in the card's place until it is left.
                wait(500)
                verify(EndToEnd.location().indexOf("/profile/edit/avatar") === 0, EndToEnd.location())
                verify(DialogHost.popRoute(findChild(layer, "modifyAvatarPage")))
            } finally {
                EndToEnd.useLayout("")
            }
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return find("railList") !== null && find("modifyAvatarPage") === null }, 10000)
        }

        // The rich-text guide in "general" is drawn by the read-only rich-text view; hovered, it shows its toolbar
        // from the list's one pointer handler (the row tracks no hover of its own) and makes no right-click menu.
        function test_09zzh_richTextAndHoverFinish() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 20 }, 10000)
            let guide = -1
            for (let i = 0; i < Math.min(view().count, 30) && guide < 0; ++i)
                if (row(i).content.indexOf("Community guide") >= 0) guide = i
            verify(guide >= 0, "the rich-text guide is in the newest page")
            let delegate = null, body = null
            tryVerify(function() {
                view().positionViewAtIndex(guide, ListView.Center)
                delegate = view().itemAtIndex(guide)
                body = delegate ? findChild(delegate, "richBlocks") : null
                return body !== null && body.madeCount > 0
            }, 10000, "the guide's blocks")
            wait(300)
            const own = findChild(delegate, "menuAreaHover")
            verify(own !== null && !own.enabled, "the row tracks no hover of its own")
            let step = 0
            tryVerify(function() {
                // The guide is taller than the view and rows below it growing (link cards arriving, their items
                // made) push it up, past the view's top at times: it is brought back, and the pointer goes to a
                // line of it inside the view.
                const topOf = (item) => item ? item.mapToItem(view(), 0, 0).y : NaN
                let top = topOf(body)
                if (!(body && top + body.height >= 24 && top <= view().height - 24)) {
                    view().positionViewAtIndex(guide, ListView.Center)
                    delegate = view().itemAtIndex(guide)
                    body = delegate ? findChild(delegate, "richBlocks") : null
                    if (body === null) return false
                    top = topOf(body)
                }
                mouseMove(body, 40 + (++step % 2), Math.max(12, 12 - top))
                return toolbarOn(delegate) !== null
            }, 10000, "the toolbar over the guide")
            const menu = findChild(delegate, "menuSlot")
            verify(menu === null || menu.item === null, "a hover makes no right-click menu")
            shoot("e2e_09zzh_rich_text_hovered")
            mouseMove(find("channelTitleBar"), 10, 10)
            view().positionViewAtBeginning()
            tryVerify(function() { return find("messageList").controller.atBottom }, 10000)
        }

        // Settings -> "My Account": the password changed (and back) through the dialog, the "Reminder"; "User
        // Profile": a typed nickname brings the unsaved bar, "Save" sends it.
        function test_09zzi_desktopAccountSettings() {
            const atRest = function(name, test) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name, test)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = now === last
                    last = now
                    return still
                }, 10000, name)
                return item
            }
            const typeInto = function(input, text) {
                input.forceActiveFocus()
                input.selectAll()
                keyClick(Qt.Key_Delete)
                for (const ch of text) keyClick(ch)
            }
            click("userBarSettings")
            const dialog = atRest("userSettingsDialog")
            const account = atRest("myAccountWebPage")
            const changePassword = function(from, to, shot) {
                // The password row lies below the page's fold.
                account.contentY = Math.max(0, account.contentHeight - account.height)
                mouseClick(atRest("passwordManagementButton"))
                const pwd = atRest("changePwdDialog")
                typeInto(findChild(pwd, "oldPasswordField").input, from)
                typeInto(findChild(pwd, "newPasswordField").input, to)
                const submit = findChild(pwd, "changePwdSubmit")
                tryVerify(function() { return submit.enabled }, 10000)
                const sent = EndToEnd.requestCount("PATCH", "/v1/modify/password")
                mouseClick(submit)
                tryVerify(function() { return EndToEnd.requestCount("PATCH", "/v1/modify/password") === sent + 1 }, 10000)
                tryVerify(function() { return shownInWindow("changePwdDialog") === null }, 10000)
                tryCompare(atRest("dialogTitleText"), "text", "Reminder", 10000)
                if (shot) shoot("e2e_09zzi_password_reminder", true)
                mouseClick(atRest("dialogOkButton"))
                tryVerify(function() { return shownInWindow("dialogTitleText") === null }, 10000)
            }
            changePassword("demo-password", "demo-password-2", true)
            changePassword("demo-password-2", "demo-password", false)

            mouseClick(atRest("sideBarEntry", function(c) { return c.modelData && c.modelData.label === "User Profile" }))
            const page = atRest("userProfileWebPage")
            const field = findChild(findChild(page, "userProfileNickname"), "textInput")
            tryVerify(function() { return field.text !== "" }, 10000)
            const nickname = field.text
            typeInto(field, nickname + " 2")
            const save = atRest("bottomPanelSave")
            tryVerify(function() { return page.form.dirty }, 10000)
            shoot("e2e_09zzi_user_profile_bar", true)
            const sent = EndToEnd.requestCount("PATCH", "/v1/users")
            mouseClick(save)
            tryVerify(function() { return EndToEnd.requestCount("PATCH", "/v1/users") === sent + 1 }, 10000)
            tryVerify(function() { return !page.form.dirty }, 10000)
            // The demo keeps its name for the steps after this one.
            typeInto(field, nickname)
            tryVerify(function() { return page.form.dirty }, 10000)
            mouseClick(atRest("bottomPanelSave"))
            tryVerify(function() { return !page.form.dirty }, 10000)
            mouseClick(findChild(dialog, "settingsClose"))
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
        }

        // Phone layout: the friend list ("/friend" when the client starts with the phone layout: the route table
        // takes its screens at start, so it is shown here as that route shows it), whose requests row opens the
        // requests page and its settings sheet. Desktop: the crowd community's member pane pages on; the
        // conversation with Lena, whose answer to the user's request is awaited, offers no group chat in its
        // overview.
        function test_09zz_friendsGroupAndSettingsRests() {
            const whole = window.Window.window.contentItem
            const anywhere = function(name) { return find(name) || shownInWindow(name) }
            const still = function(item) { settleHubItem(item, function() { return item.enabled }) }
            const before = EndToEnd.location()
            EndToEnd.usePhoneLayout(true)
            let page = null
            try {
                const made = Qt.createComponent("qrc:/qt-project.org/imports/Korvella/Friend/FriendPage.qml")
                verify(made.status === Component.Ready, made.errorString())
                page = made.createObject(whole, { width: whole.width, height: whole.height, z: 1000 })
                tryVerify(function() { return page.visible && page.width > 0 }, 10000)
                const sections = findChild(page, "friendSections")
                tryVerify(function() {
                    const names = []
                    for (let i = 0; i < sections.count; ++i)
                        if (sections.itemAtIndex(i)) names.push(sections.itemAtIndex(i).name)
                    return names.indexOf("Mira") >= 0 && names.indexOf("Bea") >= 0
                }, 10000)
                const requests = findChild(page, "headRequests")
                // Lena's, and the one an earlier step sent.
                tryVerify(function() { return /Outgoing [1-9]/.test(requests.subtitle) }, 10000, requests.subtitle)
                still(requests)
                shoot("e2e_09zz_phone_friends", true)
                mouseClick(requests)
                tryVerify(function() { return EndToEnd.location() === "/friend-request-processing" }, 10000, EndToEnd.location())
                page.destroy()
                page = null
                let processing = null
                tryVerify(function() { processing = anywhere("friendRequestProcessingPage"); return processing !== null }, 10000,
                          EndToEnd.location())
                still(processing)
                processing.openSettings()
                let settings = null
                tryVerify(function() { settings = anywhere("friendRequestSettingsPage"); return settings !== null }, 10000)
                const all = findChild(settings, "choiceAll")
                still(all)
                shoot("e2e_09zz_phone_request_settings", true)
                DialogHost.popRoutes(1)
                tryVerify(function() { return anywhere("friendRequestSettingsPage") === null }, 10000)
                DialogHost.popRoutes(1)
                tryVerify(function() { return anywhere("friendRequestProcessingPage") === null }, 10000, EndToEnd.location())
            } finally {
                if (page !== null) page.destroy()
                EndToEnd.usePhoneLayout(false)
            }
            tryVerify(function() { return EndToEnd.location() === before }, 10000, EndToEnd.location())

            // The crowd's member table: sixty members, the first page of twenty.
            const crowd = EndToEnd.demoValue("crowd")
            const crowdGeneral = EndToEnd.channelIdByName(crowd, "general")
            const rail = find("railList")
            // The newest community lies below the rail's fold.
            rail.positionViewAtEnd()
            let crowdItem = null
            tryVerify(function() { crowdItem = findChild(rail, "railItem_" + crowd); return crowdItem !== null }, 10000)
            settleHubItem(crowdItem)
            mouseClick(crowdItem)
            tryVerify(function() { return EndToEnd.selectedChannel() === crowdGeneral }, 10000, EndToEnd.selectedChannel())
            settleHubItem(find("communityTitle"))
            click("communityTitle")
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            tryVerify(function() { return overlay() !== null }, 10000)
            find("communityHeaderMenu").items.find(e => e.label === "Community Settings").onTap()
            tryVerify(function() { return overlay() === null }, 10000)
            tryVerify(function() { return find("communityMenuSheet") !== null }, 10000)
            const sheetSettings = findChild(find("communityMenuSheet"), "communityOperation_2")
            settleHubItem(sheetSettings)
            mouseClick(sheetSettings)
            tryVerify(function() { const h = find("communitySettingsPage"); return h !== null && h.visible }, 10000)
            const hub = find("communitySettingsPage")
            mouseClick(scrollHubToRow(hub, "members"))
            tryVerify(function() { const p = find("communityMembersWebPage"); return p !== null && p.visible }, 10000)
            const pane = find("communityMembersWebPage")
            tryVerify(function() { return pane.pane.loaded && pane.pane.total === 60 && pane.pane.count === 20 }, 10000)
            compare(findChild(pane, "memberCount").text, "60 members")
            const first = findChild(pane, "memberItem_" + pane.pane.data(pane.pane.index(0, 0), 257))
            settleHubItem(first)
            shoot("e2e_09zz_crowd_members")
            mouseClick(findChild(pane, "conditionalBackButton"))
            tryVerify(function() { return find("communityMembersWebPage") === null }, 10000)
            mouseClick(findChild(hub, "conditionalBackButton"))
            tryVerify(function() { return find("communitySettingsPage") === null }, 10000)

            // Lena's conversation, the last with a time: its overview offers neither creation.
            const pending = EndToEnd.demoValue("pendingDm")
            click("railItem_dm")
            const conversations = find("dmListView")
            let lena = null
            tryVerify(function() {
                for (let i = 0; conversations !== null && i < conversations.count && lena === null; ++i) {
                    conversations.positionViewAtIndex(i, ListView.Contain)
                    const r = conversations.itemAtIndex(i)
                    if (r !== null && r.channelId === pending) lena = r
                }
                return lena !== null
            }, 10000)
            still(lena)
            mouseClick(lena)
            let who = null
            tryVerify(function() { who = find("dmDesktopWho"); return who !== null && who.visible && who.width > 40 }, 10000)
            still(who)
            mouseClick(who, 20, who.height / 2)
            let overview = null
            tryVerify(function() { overview = anywhere("directMessageSettingsPage"); return overview !== null && overview.settings.present }, 10000)
            verify(!findChild(overview, "overviewCreateGroupChat").visible, "no group chat while the request waits")
            verify(!findChild(overview, "overviewCreatePrivate").visible, "no private conversation either")
            still(findChild(overview, "overviewBack"))
            shoot("e2e_09zz_pending_overview", true)
            mouseClick(findChild(overview, "overviewBack"))
            tryVerify(function() { return anywhere("directMessageSettingsPage") === null }, 10000)
            rail.positionViewAtBeginning()
            const home = findChild(rail, "railItem_" + community)
            settleHubItem(home)
            mouseClick(home)
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // A phone's browser walks the creation as a chain of pages: size, create (with its preview), then the
        // invitation, which "Finish" leaves for the new community's welcome channel. The walk starts at the size
        // route: a route's screen is chosen when the client builds its routes, so after this run's switch of
        // layout the wizard's own route still shows the desktop dialog.
        function test_09zzl_joiningAndCreationFinish() {
            const shownAtRest = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = now === last
                    last = now
                    return still
                }, 15000, name + " at " + EndToEnd.location())
                return item
            }
            // A page has slid in when it stands at the window's left edge.
            const landed = function(page) {
                tryVerify(function() { return page.mapToItem(null, 0, 0).x === 0 }, 10000, page.objectName + " slid in")
                return page
            }
            const tap = function(page, name) {
                const item = shownAtRest(name)
                verify(page !== null)
                mouseClick(item)
            }
            EndToEnd.useLayout("mobile-browser")
            try {
                EndToEnd.openLocation("/community-size?f-template=2&c-template=7")
                const size = landed(shownAtRest("communitySizePage"))
                compare(size.route.firstId, "2")
                verify(findChild(size, "wizardAppBar").visible)
                shoot("e2e_09zzl_size_page", true)
                tap(size, "clubCommunityRow")
                const create = landed(shownAtRest("createYourOwnCommunityPage"))
                compare(create.templateId, "2")
                const preview = shownAtRest("createPreview")
                tryVerify(function() { return preview.channels.entries.length > 0 }, 10000, "the preview's channels")
                shoot("e2e_09zzl_create_page", true)
                tap(create, "createCommunityButton")
                const invite = landed(shownAtRest("initializeInvitationPage"))
                verify(invite.communityId.length > 0)
                shoot("e2e_09zzl_invitation_page", true)
                const channel = "/channels/" + invite.communityId + "/" + invite.channelId
                tap(invite, "invitationFinish")
                tryVerify(function() { return EndToEnd.location() === channel }, 15000, EndToEnd.location())
            } finally {
                EndToEnd.useLayout("")
            }
        }

        // Two pictures from the composer's Image/Video button: the files-send route's dialog, Enter sends them.
        function test_09zzm_filesSendRoute() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const channels = find("channelListPane")
            tryVerify(function() { return findChild(channels, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(channels, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            const pictures = EndToEnd.useDemoPictures()
            verify(pictures !== "", "the demo pictures are written")
            let attach = null
            tryVerify(function() {
                const slot = find("composerSlot")
                const tool = slot ? findChild(slot, "attachTool") : null
                attach = tool ? findChild(tool, "attachButton") : null
                const loader = find("composerLoader")
                return attach !== null && attach.visible && loader && loader.item && loader.item.session.ready
            }, 10000)
            EndToEnd.answerAttachPickWith([pictures + "/sunrise.png", pictures + "/lagoon.png"])
            mouseClick(attach)
            const layer = window.Window.window.contentItem
            let dialog = null
            tryVerify(function() { dialog = findChild(layer, "filesSendDesktopDialog"); return dialog !== null && dialog.visible }, 10000)
            compare(dialog.controller.files.length, 2)
            compare(findChild(dialog, "filesSendTitle").text, "Send to  #general")
            shoot("e2e_09zzm_files_send_route", true)
            try {
                tryVerify(function() { return dialog.activeFocus }, 10000, "the dialog holds the keyboard")
                keyClick(Qt.Key_Return)
                tryVerify(function() { return findChild(layer, "filesSendDesktopDialog") === null }, 10000)
            } finally {
                const open = findChild(layer, "filesSendDesktopDialog")
                if (open) mouseClick(findChild(open, "filesSendClose"))
            }
            // The upload and the sent message are the composer shell tests' (this run has no storage fake).
            wait(300)
            shoot("e2e_09zzm_files_sent")
        }

        // "Release Planning"'s preview joins its call: the desktop app bar shows the group's icon. The composer's
        // clip is offered with its first frame, and the download dialog carries the stores' marks.
        function test_09zzr_callSceneAndFilesSendRests() {
            const still = function(item) {
                let last = null
                tryVerify(function() {
                    if (!item || !item.visible || item.width <= 0) return false
                    const now = item.mapToItem(null, 0, 0)
                    const same = last !== null && now.x === last.x && now.y === last.y
                    last = now
                    return same
                }, 10000)
            }
            const layer = window.Window.window.contentItem
            const planning = EndToEnd.demoValue("group:Release Planning")
            click("railItem_dm")
            const conversations = find("dmListView")
            let row = null
            tryVerify(function() {
                for (let i = 0; conversations !== null && i < conversations.count && row === null; ++i) {
                    const r = conversations.itemAtIndex(i)
                    if (r !== null && r.channelId === planning) row = r
                    else if (r === null) conversations.positionViewAtIndex(i, ListView.Contain)
                }
                return row !== null
            }, 15000)
            still(row)
            mouseClick(row)
            let card = null
            tryVerify(function() { card = find("callPreviewCard"); return card !== null && card.visible }, 15000)
            mouseMove(card, card.width / 2, card.height / 2)
            const join = findChild(card, "previewJoinButton")
            tryCompare(findChild(card, "previewControlBar"), "opacity", 1, 10000)
            still(join)
            mouseClick(join)
            try {
                tryVerify(function() { return EndToEnd.callLifecycle() === "joined" }, 60000)
                let scene = null
                tryVerify(function() { scene = find("desktopVideoRoomScene"); return scene !== null && scene.visible }, 20000)
                // Mira, in the meeting through the relay, and this device.
                tryVerify(function() { return findChild(scene, "sceneGrid").grid.count === 2 }, 30000)
                tryVerify(function() { return !findChild(scene, "sceneGrid").gridModel.animating }, 10000)
                mouseMove(scene, scene.width / 2, scene.height / 2)
                tryVerify(function() { const icon = findChild(scene, "appBarGroupIcon"); return icon !== null && icon.visible && icon.item !== null }, 10000)
                shoot("e2e_09zzr_group_call_app_bar", true)
                const hangUp = findChild(scene, "hangUpButton")
                still(hangUp)
                mouseClick(hangUp)
                tryVerify(function() { return EndToEnd.callLifecycle() === "idle" }, 30000)
            } finally {
                if (EndToEnd.callLifecycle() !== "idle") {
                    const scene = find("desktopVideoRoomScene")
                    if (scene) mouseClick(findChild(scene, "hangUpButton"))
                }
            }

            mouseClick(findChild(find("railList"), "railItem_" + community))
            const channels = find("channelListPane")
            tryVerify(function() { return findChild(channels, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(channels, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            const pictures = EndToEnd.useDemoPictures()
            verify(pictures !== "", "the demo pictures and clip are written")
            let attach = null
            tryVerify(function() {
                const slot = find("composerSlot")
                const tool = slot ? findChild(slot, "attachTool") : null
                attach = tool ? findChild(tool, "attachButton") : null
                return attach !== null && attach.visible
            }, 10000)
            EndToEnd.answerAttachPickWith([pictures + "/clip.mp4", pictures + "/sunrise.png"])
            mouseClick(attach)
            let dialog = null
            tryVerify(function() { dialog = findChild(layer, "filesSendDesktopDialog"); return dialog !== null && dialog.visible }, 15000)
            try {
                tryVerify(function() { return dialog.controller.files.length === 2 }, 10000)
                verify(dialog.controller.files[0].isVideo)
                tryVerify(function() {
                    const frame = findChild(dialog, "filesSendThumbnail")
                    return frame !== null && frame.status === Image.Ready
                }, 10000)
                shoot("e2e_09zzr_files_send_video", true)
            } finally {
                const open = findChild(layer, "filesSendDesktopDialog")
                if (open) mouseClick(findChild(open, "filesSendClose"))
            }
            tryVerify(function() { return findChild(layer, "filesSendDesktopDialog") === null }, 10000)

            click("railDownload")
            let download = null
            tryVerify(function() { download = findChild(layer, "qrDownloadDialog"); return download !== null && download.visible }, 10000)
            still(download)
            shoot("e2e_09zzr_download_dialog", true)
            mouseClick(findChild(download, "qrDownloadClose"))
            tryVerify(function() { return findChild(layer, "qrDownloadDialog") === null }, 10000)
        }

        // A phone's browser, switched to while running: the rail's create button opens the wizard's first step as a
        // page of its own, "Game" leads through the size page to the create page, scrolled down to its mock-up's end.
        function test_09zzs_joiningAndCreationRests() {
            const atRest = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width + "," + item.height
                    const still = now === last && p.x >= 0
                    last = now
                    return still
                }, 15000, name + " at " + EndToEnd.location())
                return item
            }
            const layer = window.Window.window.contentItem
            const before = EndToEnd.location()
            EndToEnd.useLayout("mobile-browser")
            try {
                mouseClick(atRest("railCreate"))
                const first = atRest("createCommunityWizardPage")
                compare(findChild(layer, "createCommunityWizardDialog"), null, "a page, not the desktop dialog")
                verify(findChild(first, "wizardAppBar").visible)
                shoot("e2e_09zzs_wizard_page", true)
                mouseClick(atRest("previewTemplateLink"))
                const preview = atRest("previewTemplateCommunityPage")
                tryVerify(function() { const m = findChild(preview, "previewMock0"); return m !== null && m.channels.entries.length > 0 }, 10000)
                verify(DialogHost.popRoute(preview))
                tryVerify(function() { return findChild(layer, "previewTemplateCommunityPage") === null }, 10000)
                mouseClick(atRest("templateRow1"))
                const size = atRest("communitySizePage")
                compare(size.route.firstId, "2")
                mouseClick(atRest("clubCommunityRow"))
                const create = atRest("createYourOwnCommunityPage")
                compare(create.templateId, "2")
                const mock = atRest("createPreview")
                tryVerify(function() { return mock.channels.entries.length > 0 }, 10000, "the preview's channels")
                const box = atRest("createPreviewBox")
                const scroll = findChild(create, "createScroll")
                tryVerify(function() {
                    scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height)
                    return box.height > 0 && box.mapToItem(scroll, 0, box.height).y <= scroll.height + 0.5
                }, 10000, "the mock-up's end within the scroll")
                shoot("e2e_09zzs_create_page", true)
            } finally {
                // Back to where the walk began, whichever of its pages it stopped on.
                const pages = ["createYourOwnCommunityPage", "communitySizePage", "previewTemplateCommunityPage",
                               "createCommunityWizardPage"]
                for (let i = 0; i < 6 && EndToEnd.location() !== before; ++i) {
                    const now = EndToEnd.location()
                    const open = pages.map(function(name) { return shownInWindow(name) }).filter(function(p) { return p !== null })
                    if (open.length === 0 || !DialogHost.popRoute(open[0])) break
                    tryVerify(function() { return EndToEnd.location() !== now }, 10000)
                }
                EndToEnd.useLayout("")
                compare(EndToEnd.location(), before)
            }
        }

        // Phone layout: the home's bottom tabs lead to the Me tab; its picture opens the avatar page, which stays
        // until left, and its "Feedback" row the type list.
        function test_09zzp_profileAndMeTabRests() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const still = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            EndToEnd.usePhoneLayout(true)
            try {
                // The layout is read again as the location changes.
                EndToEnd.openLocation("/channels/" + community)
                mouseClick(still("homeTab_2"))
                const me = still("myProfileTab")
                tryVerify(function() { return me.header.ready }, 10000)
                verify(shownInWindow("homePageWebWidget") === null)
                wait(300)
                shoot("e2e_09zzp_me_tab", true)

                const pushed = EndToEnd.pushedLocations().length
                mouseClick(still("myAvatar"))
                const avatar = still("modifyAvatarPage")
                // The page stays: nothing under the tapped picture took the tap as well.
                wait(500)
                verify(EndToEnd.location().indexOf("/profile/edit/avatar") === 0, EndToEnd.location())
                verify(EndToEnd.pushedLocations().slice(pushed).every((l) => l.indexOf("/profile/edit/avatar") === 0),
                       EndToEnd.pushedLocations().slice(pushed).join(" "))
                mouseClick(findChild(avatar, "modifyAvatarBack"))
                tryVerify(function() { return shownInWindow("modifyAvatarPage") === null }, 10000)

                mouseClick(still("mySettings_feedback"))
                still("feedbackType_1")
                wait(300)
                shoot("e2e_09zzp_me_tab_feedback_types", true)
                EndToEnd.openLocation("/channels/" + community)

                // "Share this App", low in the list: the share sheet.
                const scroller = findChild(still("myProfileTab"), "myProfileScroller")
                scroller.contentY = scroller.contentHeight - scroller.height
                mouseClick(still("mySettings_shareApp"))
                const share = still("sharedAppWidget")
                verify(findChild(share, "sharedAppAddress").text.length > 0)
                wait(300)
                shoot("e2e_09zzp_me_tab_share", true)
                verify(DialogHost.popRoute(share))
                tryVerify(function() { return shownInWindow("sharedAppWidget") === null }, 10000)
                // The Chat tab in its place, then back to the community.
                mouseClick(still("homeTab_1"))
                still("conversationTab")
                verify(shownInWindow("myProfileTab") === null)
                wait(300)
                shoot("e2e_09zzp_chat_tab", true)
                mouseClick(still("homeTab_0"))
                tryVerify(function() { return shownInWindow("myProfileTab") === null }, 10000)
            } finally {
                EndToEnd.usePhoneLayout(false)
            }
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return find("homeBottomNavigationBar") !== null && !find("homeBottomNavigationBar").visible },
                      10000)
        }

        // The article shared far up "general": its link opens the circle post, whose body is drawn as rich text
        // (headings, lists, the picture in its place), not as plain text.
        function test_09zzn_chatPaneAndComposerRests() {
            const layer = window.Window.window.contentItem
            const link = "https://share.korvella.app/circle/" + EndToEnd.demoId("circle") + "/post/" +
                         EndToEnd.demoId("circleArticle")
            const drawn = function(item, name) {
                if (!item || !item.visible) return null
                if (item.objectName === name && item.width > 0) return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = drawn(item.children[i], name)
                    if (found) return found
                }
                return null
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 20 }, 15000)
            let page = null
            try {
                // Earlier steps' sends lie below it: older pages come in as the list reaches its end.
                let index = -1
                tryVerify(function() {
                    for (let i = 0; i < view().count; ++i)
                        if (String(row(i).content).indexOf("A guide to the harbour walk") === 0) { index = i; return true }
                    view().positionViewAtEnd()
                    return false
                }, 15000, "the shared article")
                const shared = restingLink(index, link)
                mouseClick(shared.text, shared.at.x, shared.at.y)
                tryVerify(function() { page = findChild(layer, "circleDetailWebPage"); return page !== null }, 10000)
                tryCompare(page.detail, "view", "post", 15000)
                let body = null
                tryVerify(function() { body = drawn(page, "postRichContent"); return body !== null && body.height > 100 },
                          15000, "the article's rich body")
                verify(!drawn(page, "postContent"), "no plain-text body beside it")
                compare(findChild(body, "richHeading").text, "Six kilometres by the water")
                tryVerify(function() {
                    const picture = findChild(body, "richTextMedia0")
                    return picture !== null && picture.height > 0
                }, 15000, "the picture in its place")
                wait(300)
                shoot("e2e_09zzn_circle_article", true)
            } finally {
                if (page) DialogHost.popRoute(page)
            }
            tryVerify(function() { return findChild(layer, "circleDetailWebPage") === null }, 10000)
            view().positionViewAtBeginning()
        }

        // A phone's browser: the circle links in "general" open the portrait post page with its threads, and the
        // video post's gallery with its panel and its comments sheet.
        function test_09zzt_circleCommentsAndDetail() {
            const layer = window.Window.window.contentItem
            const circleLink = function(post) {
                return "https://share.korvella.app/circle/" + EndToEnd.demoId("circle") + "/post/" + EndToEnd.demoId(post)
            }
            const still = function(item) {
                let last = null
                tryVerify(function() {
                    const now = item.mapToItem(null, 0, 0)
                    const rest = last !== null && now.x === last.x && now.y === last.y && item.visible && item.width > 0
                    last = now
                    return rest
                }, 10000)
            }
            const drawnText = function(item) {
                if (!item || !item.visible) return null
                if (item.objectName === "messageText" && item.width > 0) return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = drawnText(item.children[i])
                    if (found) return found
                }
                return null
            }
            // Clicks the link drawn in the message of "general" that starts with `start`.
            const follow = function(start, link) {
                let index = -1
                tryVerify(function() {
                    for (let i = 0; i < Math.min(view().count, 60) && index < 0; ++i)
                        if (String(row(i).content).indexOf(start) === 0) index = i
                    return index >= 0
                }, 10000, start)
                let text = null
                tryVerify(function() {
                    view().positionViewAtIndex(index, ListView.Center)
                    text = drawnText(view().itemAtIndex(index))
                    return text !== null
                }, 10000)
                still(text)
                for (let y = 2; y < text.height; y += 5)
                    for (let x = 2; x < text.width; x += 4)
                        if (text.linkAt(x, y) === link) { mouseClick(text, x, y); return }
                fail("the link is not drawn: " + link)
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 20 }, 15000)
            // The pages opened from here take the phone browser's forms.
            EndToEnd.useLayout("mobile-browser")
            let page = null
            let sheet = null
            try {
                follow("The harbour thread is lively", circleLink("circlePost"))
                tryVerify(function() { page = findChild(layer, "circleDetailPage"); return page !== null && page.visible }, 10000)
                tryCompare(page.detail, "view", "post", 15000)
                tryVerify(function() { return page.comments.count >= 20 && page.comments.listEnd !== "loading" }, 15000)
                still(page.list)
                shoot("e2e_09zzt_circle_detail_phone", true)
                // Near the end of the threads the next page of comments comes.
                const first = page.comments.count
                tryVerify(function() { page.list.positionViewAtEnd(); return page.comments.count > first }, 15000,
                          "the next page of comments")
                DialogHost.popRoute(page)
                tryVerify(function() { return findChild(layer, "circleDetailPage") === null }, 10000)
                page = null

                // A post with pictures above its 25 comments: the pictures arrive after the first layout.
                EndToEnd.pushPeerMessage(general, "The pier, in pictures: " + circleLink("circleMediaPost"))
                // Its card arrives after the text and moves the row: wait for both at rest.
                let pier = -1
                tryVerify(function() {
                    for (let i = 0; i < Math.min(view().count, 5) && pier < 0; ++i)
                        if (String(row(i).content).indexOf("The pier, in pictures") === 0) pier = i
                    return pier >= 0
                }, 15000, "the pushed link")
                restingRow(pier, 1)
                follow("The pier, in pictures", circleLink("circleMediaPost"))
                tryVerify(function() { page = findChild(layer, "circleDetailPage"); return page !== null && page.visible }, 10000)
                tryCompare(page.detail, "view", "post", 15000)
                tryVerify(function() { return page.comments.count >= 20 && page.comments.listEnd !== "loading" }, 15000)
                const held = page.comments.count
                tryVerify(function() { page.list.positionViewAtEnd(); return page.comments.count > held }, 15000,
                          "the next page under the pictures")
                still(page.list)
                shoot("e2e_09zzt_circle_media_detail_phone", true)
                DialogHost.popRoute(page)
                tryVerify(function() { return findChild(layer, "circleDetailPage") === null }, 10000)
                page = null

                follow("Watch the trailer cut", circleLink("circleVideoPost"))
                tryVerify(function() { page = findChild(layer, "circleDetailPage"); return page !== null && page.visible }, 10000)
                let gallery = null
                tryVerify(function() { gallery = findChild(page, "circleVideoGalleryPage"); return gallery !== null }, 15000)
                tryVerify(function() { return gallery.panel !== null }, 15000)
                still(gallery.panel)
                shoot("e2e_09zzt_circle_gallery_phone", true)
                gallery.panel.bar.comments(true)
                tryVerify(function() { sheet = findChild(layer, "circleVideoTabDialog"); return sheet !== null }, 10000)
                still(sheet)
                shoot("e2e_09zzt_circle_video_sheet_phone", true)
            } finally {
                if (sheet) DialogHost.popRoute(sheet)
                if (page) DialogHost.popRoute(page)
                EndToEnd.useLayout("")
            }
            tryVerify(function() { return findChild(layer, "circleDetailPage") === null }, 10000)
        }

        // My Account's "Edit" buttons: the username dialog, and the e-mail's unbind confirmation leading to the
        // dialog that verifies the present address first. Both are left with "Cancel".
        function test_09zzq_desktopSettingsRests() {
            const atRest = function(name, test) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name, test)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = now === last
                    last = now
                    return still
                }, 10000, name)
                return item
            }
            click("userBarSettings")
            const dialog = atRest("userSettingsDialog")
            atRest("myAccountWebPage")
            mouseClick(atRest("identifierEdit_1"))
            const username = atRest("changeUsernameDialog")
            shoot("e2e_09zzq_change_username", true)
            mouseClick(findChild(username, "accountDialogCancel"))
            tryVerify(function() { return shownInWindow("changeUsernameDialog") === null }, 10000)
            // The demo signs in by e-mail, phone and Facebook: the e-mail may go after a confirmation.
            mouseClick(atRest("identifierEdit_2"))
            mouseClick(atRest("dialogOkButton"))
            const email = atRest("changeEmailDialog")
            shoot("e2e_09zzq_verify_present_email", true)
            mouseClick(findChild(email, "accountDialogCancel"))
            tryVerify(function() { return shownInWindow("changeEmailDialog") === null }, 10000)
            mouseClick(findChild(dialog, "settingsClose"))
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
        }

        // The crowd's member table pages on as it is scrolled to its end: sixty members in pages of twenty, the
        // fourth page empty, and nothing asked for after it.
        function test_09zzo_membersAndFriendsRests() {
            const crowd = EndToEnd.demoValue("crowd")
            const rail = find("railList")
            // The newest community lies below the rail's fold.
            rail.positionViewAtEnd()
            let crowdItem = null
            tryVerify(function() { crowdItem = findChild(rail, "railItem_" + crowd); return crowdItem !== null }, 10000)
            settleHubItem(crowdItem)
            const hub = openSettingsHub(crowd, EndToEnd.channelIdByName(crowd, "general"))
            mouseClick(scrollHubToRow(hub, "members"))
            tryVerify(function() { const p = find("communityMembersWebPage"); return p !== null && p.visible }, 10000)
            const pane = find("communityMembersWebPage")
            tryVerify(function() { return pane.pane.loaded && !pane.pane.loading && pane.pane.count === 20 }, 10000)
            const table = findChild(pane, "memberTable")
            const search = "/v3/communities/" + crowd + "/members/search"
            const asked = EndToEnd.requestCount("GET", search)
            // Each arrival at the end asks for the next page; leaving the end between tries makes a new arrival.
            tryVerify(function() {
                if (!pane.pane.loading) {
                    table.positionViewAtBeginning()
                    table.positionViewAtEnd()
                }
                return pane.pane.ended && !pane.pane.loading
            }, 20000, "count " + pane.pane.count)
            compare(pane.pane.count, 60)
            compare(pane.pane.total, 60)
            compare(EndToEnd.requestCount("GET", search), asked + 3)
            table.positionViewAtEnd()
            const last = findChild(pane, "memberItem_" + pane.pane.data(pane.pane.index(59, 0), 257))
            verify(last !== null, "the sixtieth row is drawn")
            settleHubItem(last)
            shoot("e2e_09zzo_crowd_members_end")
            mouseClick(findChild(pane, "conditionalBackButton"))
            tryVerify(function() { return find("communityMembersWebPage") === null }, 10000)
            mouseClick(findChild(hub, "conditionalBackButton"))
            tryVerify(function() { return find("communitySettingsPage") === null }, 10000)
            rail.positionViewAtBeginning()
            const home = findChild(rail, "railItem_" + community)
            settleHubItem(home)
            mouseClick(home)
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
        }

        // Under the phone layout the Me tab's "Settings" row opens the application settings.
        function test_09zzu_accountAndSettingsFinish() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const still = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.openLocation("/channels/" + community)
                mouseClick(still("homeTab_2"))
                const me = still("myProfileTab")
                tryVerify(function() { return me.header.ready }, 10000)
                // The row may lie below the fold of a short window.
                const scroller = findChild(me, "myProfileScroller")
                let row = null
                tryVerify(function() { return (row = findChild(me, "mySettings_settings")) !== null }, 10000)
                const y = row.mapToItem(scroller.contentItem, 0, 0).y
                if (y + row.height > scroller.contentY + scroller.height)
                    scroller.contentY = Math.min(scroller.contentHeight - scroller.height, y + row.height - scroller.height)
                mouseClick(still("mySettings_settings"))
                tryVerify(function() { return EndToEnd.location() === "/settings/app" }, 10000, EndToEnd.location())
                still("appearanceRow")
                // The pointer off the rows: no hover shade on the row under the tap.
                mouseMove(window, window.width / 2, window.height - 10)
                wait(300)
                shoot("e2e_09zzu_me_tab_settings", true)
            } finally {
                EndToEnd.usePhoneLayout(false)
            }
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return find("homeBottomNavigationBar") !== null && !find("homeBottomNavigationBar").visible },
                      10000)
        }

        // "Korvella Guild"'s "Circle" entry opens the circle home in the channel pane: the first cards, the
        // "Recommend" tab, and a card opening its post.
        function test_09zzw_circleHome() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const atRest = function(pick) {
                let last = null
                let item = null
                tryVerify(function() {
                    item = pick()
                    if (!item || !item.visible || item.width <= 0) { last = null; return false }
                    const now = item.mapToItem(null, 0, 0)
                    const still = last !== null && now.x === last.x && now.y === last.y
                    last = now
                    return still
                }, 10000)
                return item
            }
            const firstCard = function(item) {
                if (!item || !item.visible) return null
                if (item.objectName === "circleItem") return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = firstCard(item.children[i])
                    if (found) return found
                }
                return null
            }
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            const pane = find("channelListPane")
            mouseClick(atRest(function() { return findChild(pane, "circleRow") }))
            let home = null
            tryVerify(function() { home = find("circleHomePage"); return home !== null && home.visible }, 10000, "the circle home")
            atRest(function() { return firstCard(home) })
            shoot("e2e_circle_home")
            mouseClick(atRest(function() { return findChild(home, "circleTab_1") }))
            tryCompare(home.state, "currentIndex", 1, 10000)
            const card = atRest(function() { return firstCard(home) })
            mouseClick(card)
            let detail = null
            tryVerify(function() { return EndToEnd.location().indexOf("/circle_detail_page") >= 0
                                          || EndToEnd.location().indexOf("/gallery/circle") >= 0 }, 10000, "the post route")
            tryVerify(function() { detail = shownInWindow("circleDetailWebPage") || shownInWindow("placeholderPage"); return detail !== null },
                      10000, "the post page")
            shoot("e2e_circle_home_post", true)
            DialogHost.popRoute(detail)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return find("circleHomePage") === null }, 10000)
        }

        // Under the phone layout: the Me tab's "Account" page binds another service's account through the stand-in
        // sign-in, and an account someone else holds is refused with the holder's card; then the Chat tab's friends
        // button opens the phone friend list over the tabs rather than the desktop friend panes.
        function test_09zzx_bindingAndPhoneFriends() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const still = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            const typeInto = function(field, text) {
                mouseClick(findChild(field, "input"))
                for (let i = 0; i < text.length; ++i)
                    keyClick(text[i])
            }
            const checks = EndToEnd.requestCount("POST", "/v1/auth/users/check")
            const patches = EndToEnd.requestCount("PATCH", "/v1/users")
            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.openLocation("/channels/" + community)
                mouseClick(still("homeTab_2"))
                const me = still("myProfileTab")
                tryVerify(function() { return me.header.ready }, 10000)
                mouseClick(still("mySettings_account"))
                const account = still("accountSettingsPage")
                const apple = findChild(account, "appleRow")
                tryCompare(apple, "trailingText", "Unbound", 10000)
                mouseClick(still("appleRow"))
                mouseClick(still("dialogOkButton"))
                const panel = still("outsideSignInDialog")
                typeInto(findChild(panel, "outsideIdField"), "apple-mira")
                wait(300)
                shoot("e2e_09zzx_outside_sign_in", true)
                mouseClick(findChild(panel, "outsideSignInButton"))
                const bound = still("accountAlreadyBindDialog")
                compare(findChild(bound, "boundTitle").text, "Binding failed")
                tryCompare(findChild(bound, "boundUserName"), "shownName", "Mira", 10000)
                compare(EndToEnd.requestCount("POST", "/v1/auth/users/check"), checks + 1)
                wait(300)
                shoot("e2e_09zzx_account_already_bound", true)
                mouseClick(findChild(bound, "boundGotIt"))
                tryVerify(function() { return shownInWindow("accountAlreadyBindDialog") === null }, 10000)
                // Nothing bound.
                compare(EndToEnd.requestCount("PATCH", "/v1/users"), patches)
                compare(apple.trailingText, "Unbound")
                verify(DialogHost.popRoute(account))
                tryVerify(function() { return shownInWindow("accountSettingsPage") === null }, 10000)

                // The Chat tab's friends button: the phone friend list over the tabs, not the desktop panes.
                mouseClick(still("homeTab_1"))
                mouseClick(still("chatFriends"))
                const friends = still("friendPage")
                verify(shownInWindow("friendPagesWidget") === null)
                verify(findChild(friends, "headRequests") !== null)
                const sections = findChild(friends, "friendSections")
                tryVerify(function() {
                    for (let i = 0; i < sections.count; ++i) {
                        const row = sections.itemAtIndex(i)
                        if (row && row.name === "Mira" && row.visible) return true
                    }
                    return false
                }, 10000, "Mira in the friend list")
                mouseMove(window, window.width / 2, window.height - 10)
                wait(300)
                shoot("e2e_09zzx_phone_friend_list", true)
                mouseClick(findChild(friends, "friendPageBack"))
                tryVerify(function() { return shownInWindow("friendPage") === null }, 10000)
                still("conversationTab")
            } finally {
                EndToEnd.usePhoneLayout(false)
            }
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return find("homeBottomNavigationBar") !== null && !find("homeBottomNavigationBar").visible },
                      10000)
        }

        // The wallet from the user bar: the welcome page, the add-wallet sheet, a wallet created with a password
        // (a mismatched confirmation refused first), the public test phrase imported by typing, and its detail's
        // phrase behind the password dialog. No screenshot shows the created wallet's secret.
        function test_09zzza_wallet() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            // Shown and at rest: pages slide in.
            const shown = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    if (p.x < 0 || p.x + item.width > window.width + 1) return false
                    const now = p.x + "," + p.y + "," + item.width
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            const typeIn = function(field, text) {
                const input = findChild(field, "input") || field
                mouseClick(input)
                for (let i = 0; i < text.length; ++i)
                    keyClick(text[i])
            }
            const phrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about"
            click("userBarAssets")
            shown("welcomeWalletPage")
            wait(1100)  // the picture's entrance
            shoot("e2e_wallet_welcome", true)
            mouseClick(shown("welcomeCreateAccount"))
            shown("actionSheetList")
            shoot("e2e_wallet_add_sheet", true)
            mouseClick(shown("actionRow_0"))
            const setPage = shown("setPasswordCreateWalletPage")
            typeIn(findChild(setPage, "setPasswordField"), "abc123")
            typeIn(findChild(setPage, "confirmPasswordField"), "abc124")
            mouseClick(findChild(setPage, "setPasswordSubmit"))
            tryVerify(function() { return findChild(setPage, "confirmPasswordField").errorText
                                          === "The password you entered does not match" }, 10000)
            shoot("e2e_wallet_set_password", true)
            typeIn(findChild(setPage, "confirmPasswordField"), "")
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_Backspace)
            keyClick("3")
            mouseClick(findChild(setPage, "setPasswordSubmit"))
            // The home opens, its backup reminder over it.
            tryVerify(function() { return shownInWindow("myAssetsPage") !== null }, 15000, "the assets home")
            tryVerify(function() { return shownInWindow("welcomeWalletPage") === null }, 10000, "the welcome page gave way")
            // The home's first look at a wallet without backup reminds once.
            tryVerify(function() { return shownInWindow("actionSheetList") !== null }, 10000, "the backup reminder")
            DialogHost.popRoutes(1)
            tryVerify(function() { return shownInWindow("actionSheetList") === null }, 10000)

            // Importing the public test phrase, typed, with a password.
            WalletScreens.showImportWalletSheet(false)
            shown("actionSheetList")
            mouseClick(shown("actionRow_1"))
            const importPage = shown("importWalletPage")
            const secret = findChild(importPage, "importSecretField")
            mouseClick(secret)
            for (let i = 0; i < phrase.length; ++i)
                keyClick(phrase[i])
            compare(secret.text.split("\n").length, 3, "four words a line")
            typeIn(findChild(importPage, "importPasswordField"), "wallet1")
            typeIn(findChild(importPage, "importConfirmField"), "wallet1")
            shoot("e2e_wallet_import", true)
            mouseClick(findChild(importPage, "importSubmit"))
            tryVerify(function() { return shownInWindow("importWalletPage") === null }, 15000, "the import landed")
            tryVerify(function() { return EndToEnd.location() === "/my-assets-page" }, 10000, EndToEnd.location())

            // Its detail, then the phrase behind the password dialog: a wrong password keeps the dialog up.
            EndToEnd.openLocation("/wallet-account-item-detail-page?wallet-id=9b15219d8a265bea595193c611ad3e71")
            const detail = shown("walletDetailPage")
            tryVerify(function() { return findChild(detail, "walletNameField").text.indexOf("Wallet") === 0 }, 10000)
            shoot("e2e_wallet_detail", true)
            // The addresses, one copied.
            mouseClick(shown("walletAddressRow"))
            const addresses = shown("walletAddressListPage")
            mouseClick(findChild(shown("addressRow_0"), "copyAddress"))
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Copied" }, 10000)
            shoot("e2e_wallet_addresses", true)
            DialogHost.popRoute(addresses)
            mouseClick(shown("viewMnemonicRow"))
            const dialog = shown("walletPasswordDialog")
            typeIn(findChild(dialog, "walletPasswordInput"), "wrong12")
            mouseClick(findChild(dialog, "walletPasswordOk"))
            tryVerify(function() { return findChild(dialog, "walletPasswordInput").errorText === "password error" }, 10000)
            shoot("e2e_wallet_password_dialog", true)
            const input = findChild(findChild(dialog, "walletPasswordInput"), "input")
            input.text = ""
            typeIn(findChild(dialog, "walletPasswordInput"), "wallet1")
            mouseClick(findChild(dialog, "walletPasswordOk"))
            const view = shown("viewSecretPage")
            tryVerify(function() { return findChild(view, "mnemonicWords").visible }, 10000, "the phrase")
            shoot("e2e_wallet_test_phrase", true)
            DialogHost.popRoute(view)

            // Biometrics are not offered here: the setting explains and stays on the password.
            mouseClick(shown("passwordSettingRow"))
            const setting = shown("passwordSettingPage")
            mouseClick(findChild(setting, "kindBiometric"))
            mouseClick(shown("dialogOkButton"))
            tryVerify(function() { return findChild(setting, "verifyKindGroup").groupValue === "密码" }, 10000)
            mouseMove(window, window.width / 2, window.height - 10)
            wait(300)
            shoot("e2e_wallet_password_setting", true)
            DialogHost.popRoute(setting)

            // Deleting one of two wallets asks, verifies, and closes the detail.
            mouseClick(shown("deleteWalletButton"))
            mouseClick(shown("dialogOkButton"))
            const again = shown("walletPasswordDialog")
            typeIn(findChild(again, "walletPasswordInput"), "wallet1")
            mouseClick(findChild(again, "walletPasswordOk"))
            tryVerify(function() { return shownInWindow("walletDetailPage") === null }, 10000, "the detail closed")

            // No cloud store here: the restore page lists nothing.
            EndToEnd.openLocation("/restore-wallet-page")
            const restore = shown("restoreWalletPage")
            verify(findChild(restore, "restoreEmpty").visible)
            shoot("e2e_wallet_restore_empty", true)
            DialogHost.popRoute(restore)
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return shownInWindow("viewSecretPage") === null || EndToEnd.location().indexOf("/channels/") === 0 },
                      10000)
        }

        // Moderation: the hub's "Members", Bea's member page from her row, a one-hour mute, then the banned list.
        function test_09zzy_moderation() {
            const hub = openSettingsHub()
            mouseClick(scrollHubToRow(hub, "members"))
            tryVerify(function() { const p = find("communityMembersWebPage"); return p !== null && p.visible }, 10000)
            const table = find("communityMembersWebPage")
            tryVerify(function() { return table.pane.loaded && table.pane.count > 1 }, 10000)
            settleHubItem(findChild(table, "memberTable"))  // the push has slid in
            shoot("e2e_09zzy_members")
            let bea = ""
            for (let i = 0; i < table.pane.count && bea === ""; ++i)
                if (table.pane.data(table.pane.index(i, 0), 258) === "Bea") bea = table.pane.data(table.pane.index(i, 0), 257)
            verify(bea !== "", "Bea is a member")
            const identity = findChild(findChild(table, "memberItem_" + bea), "memberIdentity")
            settleHubItem(identity)
            mouseClick(identity)
            tryVerify(function() { const p = find("communityMembersUserPage"); return p !== null && p.visible && p.model.loaded }, 10000)
            const page = find("communityMembersUserPage")
            const muteRow = findChild(page, "muteRow")
            verify(page.model.canMute, "the owner may mute")
            if (page.model.muted) {
                mouseClick(muteRow)
                tryVerify(function() { const ok = find("dialogOkButton"); return ok !== null && ok.visible }, 10000)
                mouseClick(find("dialogOkButton"))
                tryVerify(function() { return !page.model.muted }, 10000)
            }
            compare(muteRow.label, "Mute the member")
            settleHubItem(findChild(page, "transferRow"))  // the push has slid in
            shoot("e2e_09zzy_member_page")
            mouseClick(muteRow)
            tryVerify(function() { const f = find("muteMemberForm"); return f !== null && f.visible }, 10000)
            const dropdown = find("muteDuration")
            mouseClick(dropdown.button)
            let option = null
            tryVerify(function() { return dropdown.list && (option = findChild(dropdown.list, "dropDownRow_2")) !== null }, 10000)
            mouseClick(option)
            tryCompare(findChild(dropdown, "dropDownText"), "text", "1 hour", 10000)
            shoot("e2e_09zzy_mute_dialog")
            mouseClick(find("muteSave"))
            tryVerify(function() { return find("muteMemberForm") === null }, 10000)
            tryVerify(function() { return EndToEnd.requestCount("POST", "/v1/communities/" + community + "/member/" + bea + "/communication") >= 1 }, 10000)
            tryCompare(muteRow, "label", "Unmute the member", 10000)
            mouseClick(findChild(page, "conditionalBackButton"))
            tryVerify(function() { return find("communityMembersUserPage") === null }, 10000)
            mouseClick(findChild(table, "conditionalBackButton"))
            tryVerify(function() { return find("communityMembersWebPage") === null }, 10000)
            // The banned list: the demo's two banned users, each with "Unban".
            mouseClick(scrollHubToRow(hub, "bannedList"))
            tryVerify(function() { const p = find("communityBansPage"); return p !== null && p.visible && p.list.loaded }, 10000)
            const bans = find("communityBansPage")
            tryVerify(function() { return bans.list.count === 2 }, 10000)
            settleHubItem(findChild(bans, "bansList"))  // the push has slid in
            shoot("e2e_09zzy_bans")
            mouseClick(findChild(bans, "conditionalBackButton"))
            tryVerify(function() { return find("communityBansPage") === null }, 10000)
            mouseClick(findChild(hub, "conditionalBackButton"))
            tryVerify(function() { return find("communitySettingsPage") === null }, 10000)
        }

        // The circle home's header settings for a manager, and the badges of hot posts on the cards.
        function test_09zzzc_circleHomeRests() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            let home = null
            clickUntil(function() { return shownInWindow("circleRow") },
                       function() { home = find("circleHomePage"); return home !== null && home.visible })
            const settings = findChild(home, "circleHomeSettings")
            verify(settings && settings.visible, "the owner may manage the circle")
            mouseClick(settings)
            tryVerify(function() { return find("userSettingsDialog") !== null }, 10000, "the circle's settings")
            let last = ""
            tryVerify(function() {
                const dialog = find("userSettingsDialog")
                const p = dialog.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y + "," + dialog.width
                const still = now === last
                last = now
                return still
            }, 10000, "the dialog at rest")
            shoot("e2e_circle_home_settings", true)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return find("circleHomePage") === null }, 10000)
        }

        // The scanner from a community's invitation QR page: its error view (no camera here), then "Photo" with a
        // picture of Juno's invitation code (an earlier step already asked Nova), which ends in the add-friend
        // verification for her. On a phone, the Me tab's own QR code and the contact list from the add-friend page.
        function test_09zzzi_qrCodesAndContacts() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const shownStill = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            // Pages slide in: the screenshot waits until the page has reached the window's left edge.
            const slidIn = function(item) {
                tryVerify(function() { return Math.abs(item.mapToItem(null, 0, 0).x) < 1 }, 10000, "slid in")
                wait(300)
            }
            EndToEnd.loadInvitationLinkOf("juno")
            tryVerify(function() { return EndToEnd.invitationLink() !== "" }, 10000)
            const code = Qt.createQmlObject('import QtQuick; import Korvella.Design; AppQrImage { width: 300; height: 300; '
                + 'size: 300; quietZone: 24; background: "white"; finderStyle: ({ color: "black" }); '
                + 'moduleStyle: ({ color: "black" }) }', window.Window.window.contentItem)
            code.qrData = EndToEnd.invitationLink()
            waitForRendering(code)
            const picture = EndToEnd.screenshot("e2e_09zzzi_juno_code")
            let saved = false
            code.grabToImage(function(r) { saved = r.saveToFile(picture) })
            tryVerify(function() { return saved }, 10000)
            code.destroy()

            EndToEnd.openLocation("/qr-code/invite/DemoOpen1")
            const qr = shownStill("invitationQrCodePage")
            mouseClick(findChild(qr, "qrScan"))
            const scanner = shownStill("scanQrCodePage")
            tryCompare(scanner.controller, "errorCode", "unsupported", 10000)
            compare(findChild(scanner, "scannerErrorMessage").text, "Scanning is unsupported on this device")
            slidIn(scanner)
            shoot("e2e_09zzzi_scanner", true)
            EndToEnd.answerImagePickWith(picture)
            mouseClick(findChild(scanner, "scanPhoto"))
            tryVerify(function() { return scanner.controller === null || scanner.controller.handled }, 10000)
            // A user's invitation: the landing card, whose "Add friend" ends in the verification for her.
            let verification = null
            tryVerify(function() {
                verification = shownInWindow("addFriendVerificationPage")
                if (verification !== null) return true
                const card = shownInWindow("invitationPage")
                const accept = card ? findChild(card, "invitationMainButton") : null
                if (accept && accept.visible && accept.enabled) mouseClick(accept)
                return false
            }, 20000, "the verification for Juno")
            tryCompare(verification.form, "targetName", "Juno", 10000)
            shoot("e2e_09zzzi_scanned_verification", true)
            verify(DialogHost.popRoute(verification))
            tryVerify(function() { return shownInWindow("addFriendVerificationPage") === null }, 10000)

            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.openLocation("/channels/" + community)
                mouseClick(shownStill("homeTab_2"))
                const me = shownStill("myProfileTab")
                tryVerify(function() { return me.header.ready }, 10000)
                mouseClick(shownStill("myQrCode"))
                const mine = shownStill("myQrCodePage")
                tryVerify(function() { return mine.model.link !== "" }, 10000)
                // Earlier steps may have answered the demo's waiting request: the pill shows only while some wait.
                const waiting = mine.model.waitingRequests
                compare(findChild(mine, "myQrRequests").visible, waiting > 0)
                if (waiting > 0) compare(findChild(mine, "myQrRequestsText").text, waiting + " friend requests")
                slidIn(mine)
                shoot("e2e_09zzzi_my_qr_code", true)
                mouseClick(findChild(mine, "myQrCodeClose"))
                tryVerify(function() { return shownInWindow("myQrCodePage") === null }, 10000)

                // The add-friend page's contacts row opens the intro while the contacts permission is not granted.
                EndToEnd.openLocation("/channels/" + community)
                EndToEnd.openLocation("/friend-contact-invite")
                const intro = shownStill("contactInviteIntroPage")
                verify(findChild(intro, "phoneDiscoverable") !== null)
                slidIn(intro)
                shoot("e2e_09zzzi_contact_intro", true)
                let list = null
                tryVerify(function() {
                    list = shownInWindow("contactInvitePage")
                    if (list !== null) return true
                    const intro = shownInWindow("contactInviteIntroPage")
                    const open = intro ? findChild(intro, "emptyButton") : null
                    if (open && open.visible) mouseClick(open)
                    return false
                }, 15000, "the contact list")
                tryCompare(list.state_, "viewState", 1, 10000)
                const empty = findChild(list, "contactInviteEmpty")
                verify(empty.visible)
                compare(empty.text, "No contacts available to invite")
                slidIn(list)
                shoot("e2e_09zzzi_contacts", true)
            } finally {
                EndToEnd.usePhoneLayout(false)
            }
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return find("homeBottomNavigationBar") !== null && !find("homeBottomNavigationBar").visible },
                      10000)
        }

        // The Activity Center: a member's activity subscribed to from its detail (the count grows), its menu, then
        // its subscribers.
        function test_09zzzg_activityDetailAndMembers() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const wanted = EndToEnd.demoId("guildMemberActivity")
            verify(wanted !== "", "the demo has a member's activity")
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            // From a text channel: an earlier step may leave the guild on its circle home.
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            clickUntil(function() { return shownInWindow("channelRow_" + welcome) },
                       function() { return EndToEnd.selectedChannel() === welcome })
            let home = null
            clickUntil(function() { return shownInWindow("eventRow") },
                       function() { home = find("landscapeActivityHomePage"); return home !== null && home.visible })
            const latest = findChild(home.layout.listItem, "activityListTab0")
            let row = -1
            tryVerify(function() {
                for (let i = 0; i < latest.model.count; ++i)
                    if (latest.model.activity(i).activityId === wanted) { row = i; return true }
                if (latest.model.count > 0 && latest.model.hasMore && !latest.model.loadingMore) latest.model.loadMore()
                return false
            }, 20000, "the member's activity in the list")
            let card = null
            tryVerify(function() {
                latest.listView.positionViewAtIndex(row, ListView.Contain)
                const item = latest.listView.itemAtIndex(row)
                card = item ? findChild(item, "activityCard") : null
                return card !== null && card.visible
            }, 10000)
            clickUntil(function() { return findChild(card, "activityTitle") },
                       function() { return home.layout.sideDetailItem !== null || home.layout.overlayDetailItem !== null })
            const detail = home.layout.sideDetailItem || home.layout.overlayDetailItem
            const state = findChild(detail, "activityDetailContent").view
            tryVerify(function() { return state.phase === "shown" && state.activityId === wanted }, 10000)
            const before = state.subscribersText
            const button = findChild(detail, "activityDetailBarButton")
            tryCompare(button, "label", "Subscribe Activity", 10000)
            clickUntil(function() { return button }, function() { return button.label === "Subscribed" }, 5000)
            verify(state.subscribersText !== before, "the count grows: " + before + " -> " + state.subscribersText)
            const menu = findChild(detail, "activityDetailMenu")
            verify(menu.visible)
            verify(menu.entries().some(function(e) { return e.key === "pin" }), "the guild's owner manages its events")
            shoot("e2e_activity_detail_pane")
            mouseClick(findChild(detail, "activityDetailSubscribers"))
            let members = null
            tryVerify(function() { members = find("activityMembersPage"); return members !== null && members.activityId === wanted }, 10000)
            const subscribers = findChild(members, "activityMembers_subscriber")
            tryVerify(function() { return subscribers.model.count > 0 }, 10000, "the subscribers")
            compare(findChild(subscribers, "activityMembersCount").text, "Subscribers: " + parseInt(state.subscribersText),
                    "the list counts the new subscriber as the detail does")
            shoot("e2e_activity_members")
            verify(DialogHost.popRoute(members))
            tryVerify(function() { return find("activityMembersPage") === null }, 10000)

            // "Create Event": a title and an offline address, published; the new card joins "Latest".
            mouseClick(findChild(home, "activityCreateEvent"))
            let form = null
            tryVerify(function() { form = find("activityCreatePage"); return form !== null && form.form.ready && form.filled }, 10000)
            const fill = function(name, text) {
                const field = findChild(form, name)
                mouseClick(field)
                field.editor.text = text
            }
            fill("activityCreateName", "Guild picnic")
            fill("activityCreateLocation", "Riverside park")
            const publish = findChild(form, "activityPublish")
            tryVerify(function() { return publish.enabled }, 10000)
            shoot("e2e_activity_create")
            mouseClick(publish)
            tryVerify(function() { return find("activityCreatePage") === null }, 10000, "the form closes once published")
            tryVerify(function() {
                for (let i = 0; i < latest.model.count; ++i)
                    if (latest.model.activity(i).title === "Guild picnic") return true
                if (latest.model.hasMore && !latest.model.loadingMore) latest.model.loadMore()
                return false
            }, 20000, "the new card in the latest list")

            // A phone's browser: the "Event" row opens the list as a page of its own, a card the activity's page.
            EndToEnd.useLayout("mobile-browser")
            EndToEnd.useMobileBrowserAgent(true)
            try {
                let list = null
                clickUntil(function() { return shownInWindow("eventRow") },
                           function() {
                               // The Activity Center's own list stays behind the page.
                               list = shownInWindow("activityListPage", function(c) { return !c.desktop })
                               return list !== null
                           })
                const phoneLatest = findChild(list, "activityListTab0")
                tryVerify(function() { return phoneLatest.model.count > 0 }, 15000, "the phone list's cards")
                phoneLatest.listView.positionViewAtBeginning()
                let first = null
                tryVerify(function() {
                    const item = phoneLatest.listView.itemAtIndex(0)
                    first = item ? findChild(item, "activityCard") : null
                    return first !== null && first.visible
                }, 10000)
                shoot("e2e_activity_list_phone")
                let page = null
                clickUntil(function() { return findChild(first, "activityTitle") },
                           function() { page = find("activityDetailPage"); return page !== null && page.visible })
                tryVerify(function() { return page.detail.phase === "shown" }, 10000)
                let last = ""
                tryVerify(function() {
                    const p = page.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y
                    const still = now === last
                    last = now
                    return still && p.x === 0
                }, 10000, "the page slid in")
                shoot("e2e_activity_detail_phone")
                verify(DialogHost.popRoute(page))
                tryVerify(function() { return find("activityDetailPage") === null }, 10000)
                verify(DialogHost.popRoute(list))
                tryVerify(function() { return shownInWindow("activityListPage", function(c) { return !c.desktop }) === null }, 10000)
            } finally {
                EndToEnd.useMobileBrowserAgent(false)
                EndToEnd.useLayout("")
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return find("landscapeActivityHomePage") === null }, 10000)
        }

        function test_09zzz_questions() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const channel = EndToEnd.channelIdByName(guild, "Questions")
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            // The channel list recycles its painted rows, and after earlier steps a row's object name can trail
            // what it paints: the rows painting "Questions" on screen are tried in turn.
            const rows = function() {
                const found = []
                const walk = function(item) {
                    for (let i = 0; i < item.children.length; ++i) {
                        const c = item.children[i]
                        if ((c.objectName === "channelRow_" + channel || c.name === "Questions") && c.visible && c.width > 0) {
                            const at = c.mapToItem(null, 0, 0)
                            if (at.y >= 0 && at.y + c.height <= window.Window.window.height) found.push(c)
                        }
                        walk(c)
                    }
                }
                walk(window.Window.window.contentItem)
                return found
            }
            tryVerify(function() { return rows().length > 0 }, 10000, "the channel's row")
            // From the circle home a click on the question channel's row is not taken (left for the channel
            // list): the walk goes through "welcome" first, as a user coming from the chat would.
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            clickUntil(function() { return shownInWindow("channelRow_" + welcome) },
                       function() { return find("circleHomePage") === null })
            let home = null
            let turn = 0
            clickUntil(function() { const r = rows(); return r.length > 0 ? r[turn++ % r.length] : null },
                       function() { home = find("questionHomePage"); return home !== null && home.visible })
            let all = null
            tryVerify(function() { all = findChild(home, "questionListPage0"); return all !== null && all.model.count === 20 }, 10000,
                      "the first page of questions")
            wait(300)
            shoot("e2e_questions_all")
            mouseClick(findChild(home, "customTab1"))
            tryCompare(home.state, "currentIndex", 1, 10000)
            let featured = null
            tryVerify(function() { featured = findChild(home, "questionListPage1"); return featured !== null && featured.model.count > 0 },
                      10000, "the featured questions")
            shoot("e2e_questions_featured")
            mouseClick(findChild(home, "questionHomeFilter"))
            tryVerify(function() { return findChild(home, "questionFilterPanel") !== null }, 10000, "the filter popover")
            wait(200)
            shoot("e2e_questions_filter")
            mouseClick(findChild(findChild(home, "questionFilterPanel"), "filterResolution1"))
            mouseClick(findChild(findChild(home, "questionFilterPanel"), "filterOk"))
            tryVerify(function() { return !home.filterOpen }, 10000)
            tryVerify(function() { return !featured.model.loading && featured.model.count > 0 }, 10000, "the resolved featured questions")
            // The guild is left on "welcome", as it was found: from the question home a click on another row
            // of its list is not always taken, which later steps would trip on.
            clickUntil(function() { return shownInWindow("channelRow_" + welcome) },
                       function() { return find("questionHomePage") === null })
            mouseClick(findChild(find("railList"), "railItem_" + community))

            // A phone's browser opens the channel as the portrait home, its filter in a bottom sheet.
            const layer = window.Window.window.contentItem
            EndToEnd.useLayout("mobile-browser")
            let page = null, detail = null
            try {
                EndToEnd.openLocation("/channel/qa/" + guild + "/" + channel)
                tryVerify(function() { page = findChild(layer, "questionHomePage"); return page !== null && page.visible }, 10000)
                verify(page.mobileBrowser)
                tryVerify(function() { const l = findChild(page, "questionListPage0"); return l !== null && !l.model.loading && l.model.count === 20 },
                          10000, "the portrait home's questions")
                wait(300)
                shoot("e2e_09zzz_questions_phone", true)
                mouseClick(findChild(page, "customTab1"))
                tryCompare(page.state, "currentIndex", 1, 10000)
                tryVerify(function() { const l = findChild(page, "questionListPage1"); return l !== null && !l.model.loading && l.model.count > 0 },
                          10000, "the portrait home's featured questions")
                wait(300)
                shoot("e2e_09zzz_questions_featured_phone", true)
                page.openFilter()
                tryVerify(function() { return findChild(page, "questionFilterSheet") !== null }, 10000, "the filter sheet")
                wait(300)
                shoot("e2e_09zzz_questions_filter_phone", true)
                mouseClick(page, 4, 4)
                tryVerify(function() { return !page.filterOpen }, 10000)
                // A card opens the portrait question detail with its answers (the second featured one has some).
                const cards = findChild(findChild(page, "questionListPage1"), "questionList")
                let card = null
                tryVerify(function() { card = cards.itemAtIndex(1); return card !== null && card.visible }, 10000)
                clickUntil(function() { return card },
                           function() { detail = findChild(layer, "questionDetailPage"); return detail !== null && detail.visible })
                tryVerify(function() { return detail.detail.view === "question" && detail.detail.listEnd !== "loading" }, 15000,
                          "the question with its answers")
                wait(300)
                shoot("e2e_09zzz_question_detail_phone", true)
            } finally {
                if (detail) DialogHost.popRoute(detail)
                if (page) DialogHost.popRoute(page)
                EndToEnd.useLayout("")
            }
            tryVerify(function() { return findChild(layer, "questionHomePage") === null && findChild(layer, "questionDetailPage") === null }, 10000)
        }

        // Under the phone layout: the hub's "Members" is the searchable list; "Bea" opens her member page, and
        // a mute of "1 hour" turns its row into "Unmute the member". Then on the desktop a private channel is made
        // from the community sheet for the "Helpers" role, and opens in the channel list.
        function test_09zzze_phoneModerationAndAPrivateChannel() {
            const still = function(name, within) {
                let item = null, last = ""
                tryVerify(function() {
                    item = within ? findChild(within, name) : shownInWindow(name)
                    if (item === null || !item.visible || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.openLocation("/community-settings-page?community-id=" + community)
                const hub = still("communitySettingsPage")
                mouseClick(scrollHubToRow(hub, "members"))
                const list = still("communityMembersPage")
                const view = findChild(list, "membersList")
                tryVerify(function() { return list.list.loaded && list.list.count > 0 }, 10000)
                const search = findChild(list, "membersSearch")
                mouseClick(search)
                search.text = "Bea"
                let bea = null
                tryVerify(function() {
                    const rows = view.contentItem.children
                    for (let i = 0; i < rows.length; ++i)
                        if (rows[i].name === "Bea") { bea = rows[i]; return true }
                    return false
                }, 10000, "Bea in the list")
                wait(400)  // the page has slid in
                shoot("e2e_09zzze_members_phone", true)
                mouseClick(still(bea.objectName, view))
                const page = still("communityMembersUserPage")
                tryVerify(function() { return page.model.loaded }, 10000)
                const muteRow = findChild(page, "muteRow")
                if (page.model.muted) {
                    mouseClick(muteRow)
                    mouseClick(still("dialogOkButton"))
                    tryVerify(function() { return !page.model.muted }, 10000)
                }
                compare(muteRow.label, "Mute the member")
                wait(400)  // the page has slid in
                shoot("e2e_09zzze_member_page_phone", true)
                mouseClick(muteRow)
                still("muteMemberForm")
                const dropdown = find("muteDuration")
                mouseClick(dropdown.button)
                let option = null
                tryVerify(function() { return dropdown.list && (option = findChild(dropdown.list, "dropDownRow_2")) !== null }, 10000)
                mouseMove(option)
                mouseClick(option)
                tryCompare(findChild(dropdown, "dropDownText"), "text", "1 hour", 10000)
                wait(400)  // the page has slid in
                shoot("e2e_09zzze_mute_phone", true)
                mouseClick(find("muteSave"))
                tryVerify(function() { return find("muteMemberForm") === null }, 10000)
                tryCompare(muteRow, "label", "Unmute the member", 10000)
            } finally {
                EndToEnd.usePhoneLayout(false)
                EndToEnd.openLocation("/channels/" + community)
            }

            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            click("communityTitle")
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            tryVerify(function() { return overlay() !== null }, 10000)
            find("communityHeaderMenu").items.find(e => e.label === "Community Settings").onTap()
            tryVerify(function() { return overlay() === null }, 10000)
            const create = still("communityMenuItem_4")
            mouseClick(create)
            const form = still("createChannelPage")
            mouseClick(findChild(form, "channelNameField"))
            for (const ch of "hideout") keyClick(ch)
            tryCompare(form.form, "name", "hideout", 10000)
            mouseClick(findChild(findChild(form, "privateChannelSwitch"), "switch"))
            tryCompare(form.form, "isPrivate", true, 10000)
            compare(findChild(form, "createChannelSubmit").label, "Next")
            wait(400)  // the dialog has settled
            shoot("e2e_09zzze_create_channel", true)
            const posts = EndToEnd.requestCount("POST", "/v1/channels")
            mouseClick(findChild(form, "createChannelSubmit"))
            const picker = still("addMembersAndRolesPage")
            const chosen = function() { const r = picker.picker.roles.find(r => r.name === "Helpers"); return r && r.selected }
            // The rows are made again when a choice changes: press the one shown until the choice is taken.
            still("pickRole_Helpers", picker)
            clickUntil(function() { return findChild(picker, "pickRole_Helpers") }, chosen)
            wait(400)  // the dialog has settled
            shoot("e2e_09zzze_add_members_and_roles", true)
            mouseClick(findChild(picker, "addMembersCreate"))
            tryVerify(function() { return EndToEnd.requestCount("POST", "/v1/channels") === posts + 1 }, 10000)
            const sent = JSON.parse(EndToEnd.lastRequestBody("POST", "/v1/channels"))
            compare(sent.name, "hideout")
            const denied = sent.permissions_overwrites.find(o => o.id === community)
            verify(denied && denied.denys === 1024 && denied.allows === 0, "everyone is denied the view")
            verify(sent.permissions_overwrites.some(o => o.action_type === 0 && o.allows === 1024), "the Helpers may view it")
            tryVerify(function() { return find("addMembersAndRolesPage") === null }, 10000)
            tryVerify(function() { return EndToEnd.selectedChannel() !== general }, 10000, "the new channel opens")
        }

        // The wallet's assets home: the test phrase's wallet with its tokens (light and dark), a token's sheet, the
        // wallet list with its detail arrow and a refused rename, a custom token added by contract, the picker.
        function test_09zzzf_walletAssets() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const phraseId = "9b15219d8a265bea595193c611ad3e71"
            const phrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about"
            const settled = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width + "," + item.height
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            const typeIn = function(field, text) {
                mouseClick(findChild(field, "input") || field)
                for (let i = 0; i < text.length; ++i)
                    keyClick(text[i])
            }
            // The phrase's wallet, imported here unless it already is.
            WalletScreens.showImportWalletSheet(false)
            mouseClick(settled("actionRow_1"))
            const importPage = settled("importWalletPage")
            typeIn(findChild(importPage, "importSecretField"), phrase)
            typeIn(findChild(importPage, "importPasswordField"), "wallet1")
            typeIn(findChild(importPage, "importConfirmField"), "wallet1")
            mouseClick(findChild(importPage, "importSubmit"))
            tryVerify(function() { return shownInWindow("importWalletPage") === null
                                          || (Toast.current !== null && Toast.current.text === "Wallet already exists") },
                      15000, "imported or present")
            const closeReminder = function() {
                if (shownInWindow("actionSheetList") === null) return
                DialogHost.popRoutes(1)
                tryVerify(function() { return shownInWindow("actionSheetList") === null }, 10000)
            }
            // Imported: the home opens by itself; present already: the user bar's button opens it.
            const fresh = shownInWindow("importWalletPage") === null
            if (!fresh) {
                DialogHost.popRoute(importPage)
                tryVerify(function() { return shownInWindow("importWalletPage") === null }, 10000)
                click("userBarAssets")
            }
            let home = settled("myAssetsPage")
            // A new home's first look at a wallet without backup reminds once (a home already open has looked).
            wait(1000)
            closeReminder()
            // The title opens the wallet list; the phrase's wallet is chosen there.
            clickUntil(function() { return findChild(home, "walletTitle") },
                       function() { return shownInWindow("walletCard_" + phraseId) !== null })
            const card = settled("walletCard_" + phraseId)
            wait(600)  // at rest
            shoot("e2e_wallet_list", true)
            mouseClick(card, 20, card.height / 2)
            tryVerify(function() { return shownInWindow("walletListSheet") === null }, 10000, "the sheet closed")
            wait(500)
            closeReminder()
            const list = findChild(home, "assetsTokenList")
            // Every chain: both Bitcoin tokens and the priced natives.
            mouseClick(findChild(home, "assetsNetworkBadge"))
            mouseClick(settled("choiceOption_0"))
            tryVerify(function() { return findChild(home, "assetsNetworkBadge").network === "all" }, 10000)
            tryVerify(function() { return list.model.state === "data" && list.model.count >= 5 }, 20000,
                      "the phrase's tokens")
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(200)
                shoot(dark ? "e2e_wallet_assets_dark" : "e2e_wallet_assets_light", true)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)

            // Scrolled, the rows move with the card and tabs above them, and the rows below the first view show.
            const scroller = findChild(home, "myAssetsScroller")
            const tabs = findChild(home, "assetsTabs")
            const ethAt = findChild(home, "tokenRow_ETH").mapToItem(null, 0, 0).y
            const tabsAt = tabs.mapToItem(null, 0, 0).y
            const by = Math.min(200, scroller.contentHeight - scroller.height)
            verify(by > 0, "the home scrolls")
            scroller.contentY = by
            tryVerify(function() { return Math.abs(findChild(home, "tokenRow_ETH").mapToItem(null, 0, 0).y - (ethAt - by)) < 1 },
                      10000, "the rows moved with the page")
            compare(tabs.mapToItem(null, 0, 0).y, tabsAt - by)
            wait(200)
            shoot("e2e_wallet_assets_scrolled", true)
            scroller.contentY = 0

            // A token's sheet; its "Details" closes it first.
            mouseClick(findChild(home, "tokenRow_ETH"))
            const sheet = settled("walletTokenSheet")
            wait(600)  // at rest
            shoot("e2e_wallet_token_sheet", true)
            mouseClick(findChild(sheet, "transfer_details"))
            tryVerify(function() { return shownInWindow("walletTokenSheet") === null }, 10000, "the sheet closed first")
            tryVerify(function() { return EndToEnd.location() === "/wallet-transaction_history" }, 10000, EndToEnd.location())
            DialogHost.popRoutes(1)
            home = settled("myAssetsPage")

            // The wallet list's arrow opens the detail; a name the service refuses is kept back.
            clickUntil(function() { return findChild(home, "walletTitle") },
                       function() { return shownInWindow("walletCard_" + phraseId) !== null })
            mouseClick(findChild(settled("walletCard_" + phraseId), "walletDetailArrow"))
            const detail = settled("walletDetailPage")
            const name = findChild(detail, "walletNameField")
            const before = findChild(home, "walletTitleText").text
            findChild(name, "input").text = "Taken"
            findChild(name, "input").accepted()
            wait(1500)  // the service's refusal
            DialogHost.popRoute(detail)
            home = settled("myAssetsPage")
            compare(findChild(home, "walletTitleText").text, before, "the name kept")

            // "Custom tokens": an empty field is refused, a contract is added and listed.
            mouseClick(findChild(home, "customTokensButton"))
            const custom = settled("addCustomTokenPage")
            mouseClick(findChild(custom, "addCustomTokenButton"))
            tryVerify(function() { return findChild(custom, "contractAddressField").errorText === "Please enter the contract address" }, 10000)
            typeIn(findChild(custom, "contractAddressField"), "0xe7f1725E7734CE288F8367e1Bb143E90bb3F0512")
            wait(600)  // at rest
            shoot("e2e_wallet_custom_token", true)
            mouseClick(findChild(custom, "addCustomTokenButton"))
            tryVerify(function() { return shownInWindow("addCustomTokenPage") === null }, 15000, "added and closed")
            home = settled("myAssetsPage")
            tryVerify(function() { return findChild(home, "tokenRow_DTK") !== null }, 15000, "the custom token listed")

            // The picker of the token to send: one network, its tokens.
            EndToEnd.openLocation("/wallet-choose-network?pop-to-exit-page=false")
            const picker = settled("walletChooseNetworkPage")
            tryVerify(function() { return findChild(picker, "pickerTokenList").model.state === "data" }, 15000)
            tryVerify(function() { return findChild(picker, "tokenRow_ETH") !== null }, 10000)
            wait(600)  // at rest
            shoot("e2e_wallet_picker", true)
            DialogHost.popRoute(picker)
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return EndToEnd.location().indexOf("/channels/") === 0 }, 10000)
        }

        // The import page's scanner in its result mode: a picture of the public test phrase fills the field,
        // laid out four words a line.
        function test_09zzzk_walletScannedPhrase() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const phrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about"
            const settled = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width + "," + item.height
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            const code = Qt.createQmlObject('import QtQuick; import Korvella.Design; AppQrImage { width: 300; height: 300; '
                + 'size: 300; quietZone: 24; background: "white"; finderStyle: ({ color: "black" }); '
                + 'moduleStyle: ({ color: "black" }) }', window.Window.window.contentItem)
            code.qrData = phrase
            waitForRendering(code)
            const picture = EndToEnd.screenshot("e2e_09zzzk_phrase_code")
            let saved = false
            code.grabToImage(function(r) { saved = r.saveToFile(picture) })
            tryVerify(function() { return saved }, 10000)
            code.destroy()

            WalletScreens.showImportWalletSheet(false)
            settled("actionSheetList")
            mouseClick(settled("actionRow_1"))
            const importPage = settled("importWalletPage")
            const secret = findChild(importPage, "importSecretField")
            compare(secret.text, "")
            mouseClick(findChild(importPage, "importScan"))
            const scanner = settled("scanQrCodePage")
            EndToEnd.answerImagePickWith(picture)
            mouseClick(findChild(scanner, "scanPhoto"))
            tryVerify(function() { return shownInWindow("scanQrCodePage") === null }, 10000, "the scanner closed with the code")
            tryCompare(secret, "text", "abandon abandon abandon abandon\nabandon abandon abandon abandon\n"
                                       + "abandon abandon abandon about", 10000)
            tryVerify(function() { return Math.abs(importPage.mapToItem(null, 0, 0).x) < 1 }, 10000, "slid in")
            wait(300)
            shoot("e2e_09zzzk_wallet_scanned_phrase", true)
            DialogHost.popRoute(importPage)
            tryVerify(function() { return shownInWindow("importWalletPage") === null }, 10000)

            // The network chooser's sheet: each network with its picture, the Bitcoin rows with their kind.
            const badge = Qt.createQmlObject(
                'import Korvella.Web3Wallet; BlockchainNetworkBadge { network: "all"; visible: false }',
                window.Window.window.contentItem)
            const chosen = badge.open()
            const bitcoin = settled("choiceOption_5")
            verify(findChild(settled("choiceOption_1"), "choicePicture").visible)
            verify(findChild(bitcoin, "choiceSubtitle").visible)
            wait(300)
            shoot("e2e_09zzzk_wallet_network_sheet", true)
            mouseClick(settled("choiceOption_1"))
            tryVerify(function() { return chosen.done }, 10000)
            compare(chosen.value, "ethereum")
            badge.destroy()
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return EndToEnd.location().indexOf("/channels/") === 0 }, 10000)
        }

        function test_09zzzr_communityPrefsAndSettings() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            const pane = find("channelListPane")
            pane.headerOpensMenu = false
            click("communityTitle")
            tryVerify(function() { return find("communityMenuSheet") !== null }, 10000)
            const sheet = find("communityMenuSheet")
            tryVerify(function() { return sheet.menus.found }, 10000)
            const notification = function() { return findChild(find("communityMenuSheet"), "communityOperation_1") }
            clickUntil(notification, function() { return find("communityNotificationSettingsPage") !== null })
            pane.headerOpensMenu = Qt.binding(function() { return !DialogHost.mobileBrowser })
            let page = find("communityNotificationSettingsPage")
            // the demo's muted voice category and "showcase" with a level of its own
            tryVerify(function() { return page.overrides.count === 2 }, 10000)
            const muteSwitch = findChild(page, "muteSwitch")
            clickUntil(function() { return findChild(muteSwitch, "switch") },
                       function() { return page.form.muted })
            verify(findChild(page, "levelSection").disabled)
            click("communityNotificationSave")
            tryVerify(function() { return find("communityNotificationSettingsPage") === null }, 10000)
            const sent = EndToEnd.requestCount("PATCH", "/v1/users/settings")
            verify(sent > 0)

            EndToEnd.openLocation("/community-notification-settings-page?community-id=" + community)
            tryVerify(function() { return find("communityNotificationSettingsPage") !== null }, 10000)
            page = find("communityNotificationSettingsPage")
            verify(page.form.muted, "the stored mute shows again")
            wait(300)
            shoot("e2e_09zzzr_community_notification", true)
            // Leave the community as it was for the steps after this one.
            page.form.setMuted(false)
            click("communityNotificationSave")
            tryVerify(function() { return find("communityNotificationSettingsPage") === null }, 10000)

            // The category page has no button: its link in "general" reaches it.
            openGeneral()
            const prefix = "Category notification page"
            // Earlier steps may have posted in "general": the link can lie past the first page.
            tryVerify(function() {
                for (let i = 0; i < view().count; ++i)
                    if (String(row(i).content).indexOf(prefix) === 0) return true
                // Not loaded yet: scrolling to the oldest row loads the page before it.
                view().positionViewAtEnd()
                return false
            }, 15000, prefix)
            clickLinkIn(prefix, "https://korvella.app/category-notification-settings-page")
            tryVerify(function() { return find("categoryNotificationSettingsPage") !== null }, 10000)
            wait(300)
            shoot("e2e_09zzzr_category_notification")
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return EndToEnd.location().indexOf("/channels/") === 0 }, 10000)
        }

        // The hub's "Channel Settings" opens the channels manager; a channel row opens its settings, a category's
        // "Edit" its settings; the reorder sheet switches to dragging text channels.
        function test_09zzzn_channelsManagerAndPermissions() {
            const still = function(name, within) {
                let item = null, last = ""
                tryVerify(function() {
                    item = within ? findChild(within, name) : shownInWindow(name)
                    if (item === null || !item.visible || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            try {
                EndToEnd.openLocation("/community-settings-page?community-id=" + community)
                const hub = still("communitySettingsPage")
                mouseClick(scrollHubToRow(hub, "channelSettings"))
                const page = still("channelsManagerPage")
                const manager = page.manager
                tryVerify(function() { return manager.rowCount() > 2 && manager.canManage }, 10000)
                let channelRow = -1, categoryRow = -1
                for (let i = 0; i < manager.rowCount(); ++i) {
                    const r = manager.row(i)
                    if (r.header && categoryRow < 0) categoryRow = i
                    if (!r.header && r.type === 0 && channelRow < 0) channelRow = i
                }
                verify(channelRow >= 0 && categoryRow >= 0, "a text channel and a category")
                wait(400)  // the page has slid in
                shoot("e2e_09zzzn_channels_manager", true)
                const channel = manager.row(channelRow)
                mouseClick(still("managerRow_" + channel.channelId, page))
                const settings = still("channelSettingsPage")
                tryVerify(function() { return settings.settings.found && settings.settings.channelId === channel.channelId }, 10000)
                still("section_name", settings)
                wait(400)
                shoot("e2e_09zzzn_channel_settings", true)
                // Its permissions: the everyone role denied "Send Message", kept after reopening, then put back.
                mouseClick(still("permissionRow", settings))
                const access = still("channelPermissionPage")
                tryVerify(function() { return access.permissions.found }, 10000)
                wait(400)
                shoot("e2e_09zzzn_channel_permission", true)
                const sendContent = 10
                const editEveryone = function(state) {
                    mouseClick(still("everyoneRow", access))
                    const editor = still("channelOverwritePage")
                    tryVerify(function() { return editor.editor.found }, 10000)
                    const before = editor.editor.stateOf(sendContent)
                    if (state !== before) {
                        editor.editor.choose(sendContent, state)
                        mouseClick(findChild(editor, "pageAction"))
                    } else {
                        mouseClick(findChild(editor, "pageBack"))
                    }
                    tryVerify(function() { return find("channelOverwritePage") === null }, 10000)
                    return before
                }
                editEveryone(1)
                compare(editEveryone(2), 1, "the denial stayed")
                mouseClick(findChild(access, "pageBack"))
                tryVerify(function() { return find("channelPermissionPage") === null }, 10000)
                mouseClick(findChild(settings, "pageBack"))
                tryVerify(function() { return find("channelSettingsPage") === null }, 10000)
                const category = manager.row(categoryRow)
                mouseClick(findChild(still("managerRow_" + category.channelId, page), "categoryEdit"))
                const categoryPage = still("categorySettingsPage")
                tryVerify(function() { return categoryPage.category.storedName === category.name }, 10000)
                wait(400)
                shoot("e2e_09zzzn_category_settings", true)
                mouseClick(findChild(categoryPage, "pageBack"))
                tryVerify(function() { return find("categorySettingsPage") === null }, 10000)
                mouseClick(findChild(page, "pageAction"))
                mouseClick(still("sheetRow_0"))
                tryVerify(function() { return manager.editing }, 10000)
                wait(400)
                shoot("e2e_09zzzn_channels_reorder", true)
                mouseClick(findChild(page, "pageAction"))
                tryVerify(function() { return !manager.editing }, 10000)
            } finally {
                EndToEnd.openLocation("/channels/" + community)
            }
        }

        // The circle home's "Publish Post" → "Post": the upload dialog, a scripted pick of one picture, a title in
        // the editor dialog, "Publish"; the banner follows the publication and the post leads "Newest".
        function test_09zzzp_circlePublishAndDetail() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const popups = UiHost.layer.popupLayer
            const resting = function(item) {
                let last = null
                tryVerify(function() {
                    if (!item || !item.visible || item.width <= 0) return false
                    const at = item.mapToItem(null, 0, 0)
                    const still = last !== null && last.x === at.x && last.y === at.y
                    last = at
                    return still
                }, 10000)
                return item
            }
            const menuEntry = function(label) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label === label) found = c
                        else walk(c)
                    }
                }
                walk(popups)
                return found
            }
            const pictures = EndToEnd.useDemoPictures()
            verify(pictures !== "", "the demo pictures")
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            // From a text channel: an earlier step may leave the guild on its event page.
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            clickUntil(function() { return shownInWindow("channelRow_" + welcome) },
                       function() { return EndToEnd.selectedChannel() === welcome })
            let home = null
            clickUntil(function() { return shownInWindow("circleRow") },
                       function() { home = shownInWindow("circleHomePage"); return home !== null })
            const publish = resting(findChild(home, "publishPostButton"))
            tryVerify(function() {
                if (menuEntry("Post") === null) mouseClick(publish)
                return menuEntry("Post") !== null
            }, 15000)
            tryVerify(function() { return laidOutInMenu(menuEntry("Post")) }, 10000)
            mouseMove(menuEntry("Post"))
            mouseClick(resting(menuEntry("Post")))
            let page = null
            tryVerify(function() { page = shownInWindow("circlePublishMediaPage"); return page !== null }, 10000, "the media editor")
            const zone = resting(findChild(page, "circleUploadZone"))
            EndToEnd.answerOpenFilesWith([pictures + "/sunrise.png"])
            mouseClick(zone)
            tryVerify(function() { return findChild(page, "circleEditorDialog") !== null }, 10000, "the editor dialog")
            EndToEnd.answerOpenFilesWith([])
            const title = findChild(page, "circleTitleInput")
            mouseClick(title)
            for (const ch of "A sunrise over the hills") keyClick(ch)
            tryCompare(page.editor, "title", "A sunrise over the hills", 10000)
            resting(findChild(page, "circleEditorDialog"))
            shoot("e2e_circle_media_editor", true)
            mouseClick(findChild(findChild(page, "circleEditorDialog"), "dialogOkButton"))
            tryVerify(function() { return shownInWindow("circlePublishMediaPage") === null }, 10000, "the editor closes")
            const banner = findChild(home, "circleHomeBanner")
            tryVerify(function() { return banner.visible }, 10000, "the banner")
            tryVerify(function() { return findChild(banner, "publishCover").visible }, 10000, "the banner's cover")
            shoot("e2e_circle_publish_banner", true)
            tryVerify(function() { return findChild(banner, "publishText").text === "Published successfully!" }, 20000)
            const newest = function() {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "circleItem" && c.visible && c.title === "A sunrise over the hills") found = c
                        else walk(c)
                    }
                }
                walk(home)
                return found
            }
            tryVerify(function() { return newest() !== null }, 15000, "the post in Newest")
            tryVerify(function() { return !banner.visible }, 10000)
            // The new post's card opens its detail page.
            mouseClick(resting(newest()))
            let detail = null
            tryVerify(function() { detail = shownInWindow("circleDetailWebPage"); return detail !== null }, 10000, "the post page")
            tryVerify(function() { return detail.detail.view === "post" }, 15000, "the post shown")
            resting(detail)
            shoot("e2e_circle_published_detail", true)
            DialogHost.popRoute(detail)
            tryVerify(function() { return shownInWindow("circleDetailWebPage") === null }, 10000)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return shownInWindow("circleHomePage") === null }, 10000)
        }

        // "Korvella Demo"'s sheet → "App Integration": search the store for "dice", open Dice, add it to "Korvella
        // Guild" with the rights it asks for, then the success dialog's "Go to Korvella Guild".
        function test_09zzzo_settingsDialog() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            verify(guild !== "")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            click("communityTitle")
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            tryVerify(function() { return overlay() !== null }, 10000)
            find("communityHeaderMenu").items.find(e => e.label === "Community Settings").onTap()
            tryVerify(function() { return overlay() === null }, 10000)
            // The community sheet's "App Integration" opens the settings dialog on that page.
            tryVerify(function() { const e = find("communityMenuItem_3"); return e !== null && e.visible }, 10000)
            settleHubItem(find("communityMenuItem_3"))
            clickUntil(function() { return find("communityMenuItem_3") },
                       function() { return find("appIntegrationWebPage") !== null })
            const page = find("appIntegrationWebPage")
            tryVerify(function() { return !page.model.loading && page.model.count > 0 }, 10000)
            const search = findChild(page, "appStoreSearch")
            clickUntil(function() { return findChild(search, "searchInput") }, function() { return search.fieldFocus })
            for (const key of [Qt.Key_D, Qt.Key_I, Qt.Key_C, Qt.Key_E]) keyClick(key)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return !page.model.loading && page.model.count === 1 }, 10000, "only Dice matches")
            tryVerify(function() { const c = findChild(page, "appCard_Dice"); return c !== null && c.visible }, 10000)
            mouseClick(findChild(page, "appCard_Dice"), 40, 40)
            tryVerify(function() { return findChild(page, "appDetailCard") !== null }, 10000)
            tryVerify(function() { return page.model.features.length > 0 }, 10000, "Dice's commands")
            shoot("e2e_09zzzo_dice_detail", true)
            mouseClick(findChild(page, "appDetailAdd"))
            tryVerify(function() { const d = find("addAppIntegrationDialog"); return d !== null && d.model.groups.length > 0 }, 10000)
            const add = find("addAppIntegrationDialog")
            verify(add.model.communities.some(c => c.value === guild), "the guild is offered")
            compare(add.model.groups[add.model.groups.length - 1].key, "advanced", "managing bots is shown, not sent unseen")
            add.model.choose(guild)
            compare(add.model.communityId, guild)
            mouseClick(findChild(add, "addAppAuthorize"))
            tryVerify(function() { return find("appSuccessDialog") !== null }, 10000)
            compare(findChild(find("appSuccessDialog"), "successGoTo").label, "Go to Korvella Guild")
            waitForRendering(client)
            shoot("e2e_09zzzo_dice_added", true)
            mouseClick(findChild(find("appSuccessDialog"), "successGoTo"))
            tryVerify(function() { return find("appSuccessDialog") === null }, 10000)
            tryVerify(function() { return find("channelListPane").communityId === guild }, 10000, "the guild is open")
            // The settings stay over it until closed.
            if (find("userSettingsDialog") !== null) keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return find("channelListPane").communityId === community }, 10000)
        }

        // A phone's browser: the featured question with 25 answers, its rows (pictures, replies, "OP", "View more
        // comments"), the next answers near the end, and its share sheet.
        function test_09zzzq_answersAndDesktopQa() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const channel = EndToEnd.channelIdByName(guild, "Questions")
            const layer = window.Window.window.contentItem
            EndToEnd.useLayout("mobile-browser")
            let page = null, detail = null
            try {
                EndToEnd.openLocation("/channel/qa/" + guild + "/" + channel)
                tryVerify(function() { page = findChild(layer, "questionHomePage"); return page !== null && page.visible }, 10000)
                tryVerify(function() { const l = findChild(page, "questionListPage0"); return l !== null && !l.model.loading && l.model.count === 20 },
                          10000, "the portrait home's questions")
                wait(300)
                clickUntil(function() { return findChild(page, "customTab1") }, function() { return page.state.currentIndex === 1 })
                let cards = null
                tryVerify(function() {
                    const l = findChild(page, "questionListPage1")
                    cards = l ? findChild(l, "questionList") : null
                    return l !== null && !l.model.loading && l.model.count > 0 && cards !== null
                }, 10000, "the featured questions")
                let card = null
                tryVerify(function() {
                    for (let i = 0; i < cards.count; ++i) {
                        cards.positionViewAtIndex(i, ListView.Contain)
                        const c = cards.itemAtIndex(i)
                        if (c && c.title === "How do I mute one channel only?") { card = c; return true }
                    }
                    return false
                }, 10000, "the question answered at length")
                clickUntil(function() { return card },
                           function() { detail = findChild(layer, "questionDetailPage"); return detail !== null && detail.visible })
                tryVerify(function() { return detail.detail.view === "question" && detail.detail.count >= 20 }, 15000,
                          "the first answers")
                const list = detail.list
                let first = null
                tryVerify(function() { first = list.itemAtIndex(0); return first !== null }, 10000)
                compare(first.imagesMore, 2)
                let more = null
                tryVerify(function() {
                    for (let i = 1; i < 5; ++i) {
                        const r = list.itemAtIndex(i)
                        if (r && r.hasMore) { more = r; return true }
                    }
                    return false
                }, 10000, "the last loaded reply with more")
                verify(list.itemAtIndex(1).isReply && list.itemAtIndex(1).isOp, "the asker's reply")
                wait(300)
                shoot("e2e_09zzzq_question_answers_phone", true)
                list.positionViewAtEnd()
                tryVerify(function() { list.positionViewAtEnd(); return detail.detail.listEnd === "noMore" }, 15000, "the next answers")
                // 25 answers, the newest one's first three replies and the two of the question's first answer.
                compare(detail.detail.count, 25 + 3 + 2)
                detail.openMore()
                tryVerify(function() { return findChild(layer, "sharedWidget") !== null }, 10000, "the share sheet")
                wait(300)
                shoot("e2e_09zzzq_question_share_phone", true)
                DialogHost.popRoute(findChild(layer, "sharedWidget"))
            } finally {
                if (detail) DialogHost.popRoute(detail)
                if (page) DialogHost.popRoute(page)
                EndToEnd.useLayout("")
            }
            tryVerify(function() { return findChild(layer, "questionHomePage") === null && findChild(layer, "questionDetailPage") === null }, 10000)
        }

        // The send road from the assets home: "Send" → the picker → ETH → the send page; the address book gives
        // the first saved contact, 0.5 ETH goes to the demo chain behind the wallet password.
        function test_09zzzs_walletSendAndReceive() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const phraseId = "9b15219d8a265bea595193c611ad3e71"
            const phrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about"
            const settled = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width + "," + item.height
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            const typeIn = function(field, text) {
                mouseClick(findChild(field, "input") || field)
                for (let i = 0; i < text.length; ++i)
                    keyClick(text[i])
            }
            const closeReminder = function() {
                if (shownInWindow("actionSheetList") === null) return
                DialogHost.popRoutes(1)
                tryVerify(function() { return shownInWindow("actionSheetList") === null }, 10000)
            }
            // The phrase's wallet (imported here unless it already is), chosen on the home.
            WalletScreens.showImportWalletSheet(false)
            mouseClick(settled("actionRow_1"))
            const importPage = settled("importWalletPage")
            typeIn(findChild(importPage, "importSecretField"), phrase)
            typeIn(findChild(importPage, "importPasswordField"), "wallet1")
            typeIn(findChild(importPage, "importConfirmField"), "wallet1")
            mouseClick(findChild(importPage, "importSubmit"))
            tryVerify(function() { return shownInWindow("importWalletPage") === null
                                          || (Toast.current !== null && Toast.current.text === "Wallet already exists") },
                      15000, "imported or present")
            if (shownInWindow("importWalletPage") !== null) {
                DialogHost.popRoute(importPage)
                tryVerify(function() { return shownInWindow("importWalletPage") === null }, 10000)
                click("userBarAssets")
            }
            let home = settled("myAssetsPage")
            wait(1000)
            closeReminder()
            clickUntil(function() { return findChild(home, "walletTitle") },
                       function() { return shownInWindow("walletCard_" + phraseId) !== null })
            const card = settled("walletCard_" + phraseId)
            wait(600)
            mouseClick(card, 20, card.height / 2)
            tryVerify(function() { return shownInWindow("walletListSheet") === null }, 10000, "the sheet closed")
            wait(500)
            closeReminder()

            // The ETH the chain holds before the send, as the home lists it.
            const etherOnHome = function() {
                const row = findChild(home, "tokenRow_ETH")
                return row === null ? NaN : parseFloat(row.quantityText.replace(/,/g, ""))
            }
            tryVerify(function() { return etherOnHome() > 0.5 }, 20000, "the ETH row with its balance")
            const etherBefore = etherOnHome()

            // "Send" → the picker in its start-of-a-transfer mode → ETH → the send page.
            mouseClick(findChild(home, "transfer_send"))
            const picker = settled("walletChooseNetworkPage")
            tryVerify(function() { return findChild(picker, "tokenRow_ETH") !== null }, 20000, "the ETH row")
            mouseClick(findChild(picker, "tokenRow_ETH"))
            const page = settled("walletSendTokenPage")
            tryVerify(function() { return shownInWindow("walletChooseNetworkPage") === null }, 10000, "replaced")
            tryVerify(function() { return findChild(page, "sendTokenName").text !== "" }, 10000, "the token shown")
            const send = findChild(page, "sendTokenButton")
            verify(!send.enabled, "no address yet")

            // The address book: its first contact fills the field.
            mouseClick(findChild(page, "addressBookButton"))
            const book = settled("recentlyContactPage")
            tryVerify(function() { return findChild(book, "contactRow_0") !== null }, 10000, "the saved contacts")
            wait(300)
            shoot("e2e_09zzzs_wallet_address_book", true)
            mouseClick(findChild(book, "contactRow_0"))
            tryVerify(function() { return shownInWindow("recentlyContactPage") === null }, 10000, "the book closed")
            const field = findChild(page, "sendAddressField")
            tryCompare(field, "text", "0x2CfF890f0378a11913B6129B2E97417a2c302680", 10000)
            tryVerify(function() { return send.enabled }, 10000, "a valid address enables Send")
            tryVerify(function() { return findChild(page, "sendBalance").text !== "Balance: 0.00" }, 15000, "the balance")
            typeIn(findChild(page, "sendQuantityField"), "0.5")
            tryVerify(function() { return findChild(page, "sendFee").visible }, 20000, "the fee from the chain")
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(200)
                shoot(dark ? "e2e_09zzzs_wallet_send_dark" : "e2e_09zzzs_wallet_send_light", true)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)

            mouseClick(send)
            const dialog = settled("walletPasswordDialog")
            typeIn(findChild(dialog, "walletPasswordInput"), "wallet1")
            mouseClick(findChild(dialog, "walletPasswordOk"))
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Sending" }, 30000, "sent")
            tryVerify(function() { return shownInWindow("walletSendTokenPage") === null }, 10000, "the page closed")
            home = settled("myAssetsPage")
            // The balance reload a few seconds later: the chain's lower balance, by the amount and its fee.
            tryVerify(function() { const now = etherOnHome(); return now <= etherBefore - 0.5 && now > etherBefore - 0.51 },
                      20000, "the lower ETH balance from the chain, was " + etherBefore)

            // The ETH sheet's "Receive": the address as a QR code, then its share card.
            mouseClick(findChild(home, "tokenRow_ETH"))
            const sheet = settled("walletTokenSheet")
            mouseClick(findChild(sheet, "transfer_receive"))
            tryVerify(function() { return shownInWindow("walletTokenSheet") === null }, 10000, "the sheet closed first")
            const receive = settled("walletReceiveTokenPage")
            compare(findChild(receive, "receiveAddress").text, "0x9858EfFD232B4033E47d90003D41EC34EcaEda94")
            compare(findChild(receive, "receiveQr").qrData, "0x9858EfFD232B4033E47d90003D41EC34EcaEda94")
            verify(findChild(receive, "receiveNotice").text.indexOf("Ethereum") >= 0, "the warning names the network")
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(200)
                shoot(dark ? "e2e_09zzzs_wallet_receive_dark" : "e2e_09zzzs_wallet_receive_light", true)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
            mouseClick(findChild(receive, "receiveCopyAddress"))
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Copied" }, 10000, "copied")
            mouseClick(findChild(receive, "receiveFilled"))
            const share = settled("walletShareDialog")
            wait(300)
            shoot("e2e_09zzzs_wallet_share", true)
            DialogHost.popRoute(share)
            tryVerify(function() { return shownInWindow("walletShareDialog") === null }, 10000)
            DialogHost.popRoute(receive)
            home = settled("myAssetsPage")

            // "Details": the history by network. On Ethereum the send above is mined at the top; its details.
            mouseClick(findChild(home, "transfer_details"))
            const history = settled("walletTransactionHistoryPage")
            tryVerify(function() { return findChild(history, "historyNetworkBadge").network === "ethereum" }, 10000,
                      "the history opens on Ethereum")
            tryVerify(function() { return findChild(history, "historyRow_token_0") !== null }, 20000, "the mined transfers")
            wait(300)
            shoot("e2e_09zzzs_wallet_history_eth", true)
            mouseClick(findChild(history, "historyRow_token_0"))
            const sentDetails = settled("walletTransactionDetailsPage")
            compare(findChild(sentDetails, "detailsOutcomeText").text, "Successful transaction")
            verify(findChild(sentDetails, "detailsAmount").text.indexOf("0.5") >= 0, findChild(sentDetails, "detailsAmount").text)
            compare(findChild(sentDetails, "detailsTo").text.toLowerCase(), "0x2cff890f0378a11913b6129b2e97417a2c302680")
            verify(findChild(sentDetails, "detailsFee").visible, "the fee block")
            wait(300)
            shoot("e2e_09zzzs_wallet_eth_transfer_details", true)
            DialogHost.popRoute(sentDetails)
            settled("walletTransactionHistoryPage")

            // On Solana the wallet service's two transfers of the phrase's address.
            mouseClick(findChild(history, "historyNetworkBadge"))
            mouseClick(settled("choiceOption_1"))
            tryVerify(function() { return findChild(history, "historyNetworkBadge").network === "solana" }, 10000)
            tryVerify(function() { return findChild(history, "historyRow_token_1") !== null }, 20000, "the Solana transfers")
            wait(300)
            shoot("e2e_09zzzs_wallet_history_solana", true)

            // A legacy Bitcoin transfer of the demo explorer and its details.
            mouseClick(findChild(history, "historyNetworkBadge"))
            mouseClick(settled("choiceOption_4"))
            tryVerify(function() { return findChild(history, "historyNetworkBadge").network === "bitcoinLegacy" }, 10000)
            tryVerify(function() { return findChild(history, "historyRow_token_0") !== null }, 20000, "the legacy transfers")
            wait(300)
            shoot("e2e_09zzzs_wallet_history", true)
            mouseClick(findChild(history, "historyRow_token_0"))
            const details = settled("walletTransactionDetailsPage")
            verify(findChild(details, "detailsTo").text !== "", "the receiving address")
            wait(300)
            shoot("e2e_09zzzs_wallet_transfer_details", true)
            DialogHost.popRoute(details)
            DialogHost.popRoute(settled("walletTransactionHistoryPage"))
            home = settled("myAssetsPage")
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return EndToEnd.location().indexOf("/channels/") === 0 }, 10000)
        }

        // `cards`: the link cards the row waits for (1 unless told).
        function restingLink(index, link, cards) {
            const drawnText = function(item) {
                if (!item || !item.visible) return null
                if (item.objectName === "messageText" && item.width > 0) return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = drawnText(item.children[i])
                    if (found) return found
                }
                return null
            }
            const text = drawnText(restingRow(index, cards === undefined ? 1 : cards).item)
            verify(text !== null, "the row's text")
            // A row taller than the view may hold its text above it.
            const top = function() { return text.mapToItem(view(), 0, 0).y }
            if (top() < 0) view().contentY += top() - 20
            tryVerify(function() { return top() >= 0 && !find("messageList").scrolling }, 10000, "the text in view")
            let at = null
            for (let y = 2; y < text.height && at === null; y += 5)
                for (let x = 2; x < text.width && at === null; x += 4)
                    if (text.linkAt(x, y) === link) at = Qt.point(x, y)
            verify(at !== null, "the link is drawn")
            return { text: text, at: at }
        }

        // Links in "general" carry their cards under the text: the open house's invitation; Mira's web page, post,
        // studio invitation and friend invitation; none under a message that asked for none. "Go to Community" on
        // the studio's card opens its chat.
        function test_09zzzl_linkCardsUnderMessages() {
            const openGeneral = function() {
                mouseClick(findChild(find("railList"), "railItem_" + community))
                const pane = find("channelListPane")
                tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
                mouseClick(findChild(pane, "channelRow_" + general))
                tryVerify(function() { return EndToEnd.selectedChannel() === general && view() !== null &&
                                              view().count > 0 }, 10000)
            }
            const indexOf = function(prefix) {
                let at = -1
                tryVerify(function() {
                    for (let i = 0; i < Math.min(view().count, 60) && at < 0; ++i)
                        if (String(row(i).content).indexOf(prefix) === 0) at = i
                    // Not loaded yet: scrolling to the oldest row loads the page before it.
                    if (at < 0 && view().count < 60) view().positionViewAtEnd()
                    return at >= 0
                }, 15000, prefix)
                return at
            }
            const cardsOf = function(prefix, count) { return restingRow(indexOf(prefix), count).cards }
            const cardIn = function(cards, test) {
                for (let i = 0; i < cards.children.length; ++i) {
                    const card = findChild(cards.children[i], "linkPreviewCard")
                    if (card && test(card)) return card
                }
                return null
            }
            openGeneral()
            const invite = cardsOf("Come and visit the open house", 1)
            compare(findChild(invite, "serviceCardTitle").text, "Demo Open House")
            verify(findChild(invite, "linkPreviewCard").width <= 354)

            const plainAt = indexOf("No card for this one")
            verify((row(plainAt).flags & 2) !== 0)
            let plain = null
            tryVerify(function() {
                view().positionViewAtIndex(plainAt, ListView.Center)
                plain = view().itemAtIndex(plainAt)
                return plain !== null
            }, 10000)
            const none = findChild(plain, "linkPreview")
            verify(none === null || !none.visible || none.count === 0, "no card under a message that asked for none")

            const mira = cardsOf("Four things for the weekend", 4)
            verify(cardIn(mira, function(c) { const t = findChild(c, "linkTitle"); return t && t.text === "The harbour guide" }))
            verify(cardIn(mira, function(c) { return c.width === 220 }), "the post's card")
            const studio = cardIn(mira, function(c) {
                const b = findChild(c, "linkCardButton")
                const t = findChild(c, "serviceCardTitle")
                return t && t.text === "Demo Studio" && b && b.visible && b.label === "Go to Community"
            })
            verify(studio !== null, "the studio's invitation")
            // The row is taller than the view: the studio's card is brought into it.
            const top = function() { return studio.mapToItem(view(), 0, 0).y }
            tryVerify(function() {
                const y = top()
                if (y < 0 || y + studio.height > view().height) {
                    view().contentY += y - 40
                    return false
                }
                return !find("messageList").scrolling
            }, 10000, "the studio's card in view")
            shoot("link_cards", false)
            const go = findChild(studio, "linkCardButton")
            mouseMove(go)
            mouseClick(go)
            tryVerify(function() { return EndToEnd.selectedChannel() === EndToEnd.demoId("studioChat") }, 10000,
                      "the studio's chat")
            openGeneral()
        }

        // "/radar" of the Weather Bot opens the in-app web page over the radar the service serves; its link
        // makes the left button a back button and "Copy Link" still copies the address it was opened with.
        function test_09zzzu_miniProgramPages() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            const before = EndToEnd.location()
            const radar = EndToEnd.miniProgramUrl("/web-pages/radar")
            const editor = findChild(findChild(find("composerSlot"), "composerField"), "textInput")
            editor.forceActiveFocus()
            editor.text = ""
            const typed = "/radar"
            for (let i = 0; i < typed.length; ++i)
                keyClick(typed[i])
            const composer = find("composerLoader") ? find("composerLoader").item : null
            tryVerify(function() {
                const panel = composer ? composer.commandListPanel : null
                return panel !== null && panel.open && panel.model.count > 0
            }, 10000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return find("webPage") !== null }, 10000, EndToEnd.location())
            const page = find("webPage")
            compare(page.model.webUrl, radar)
            tryVerify(function() {
                return page.browser !== null && !page.browser.loading && page.browser.title === "Rain radar"
            }, 30000, "the radar loaded")
            compare(page.model.leadingButton, "close")
            wait(500)
            shoot("e2e_09zzzu_web_page")
            // A pressed link, as a user's: the engine keeps no history of links followed by a script alone.
            let box = null
            page.browser.runJavaScript("(function(){const r=document.getElementById('map').getBoundingClientRect();"
                                       + "return [r.x + r.width / 2, r.y + r.height / 2]})()", function(r) { box = r })
            tryVerify(function() { return box !== null }, 10000)
            mouseClick(page.browser, box[0], box[1])
            tryVerify(function() { return page.browser.title === "Radar map" && !page.browser.loading }, 20000)
            tryCompare(page.model, "leadingButton", "back", 10000)
            mouseClick(findChild(page, "appBarIcon"))
            tryVerify(function() { return page.sheetOpen }, 10000)
            const copy = findChild(page, "webPageCopyLink")
            tryVerify(function() { return copy.visible && copy.width > 0 }, 10000)
            mouseClick(copy)
            tryVerify(function() { return !page.sheetOpen }, 10000)
            compare(EndToEnd.clipboardText(), radar)
            mouseClick(findChild(page, "webPageLeading"))
            tryCompare(page.model, "leadingButton", "close", 20000)
            mouseClick(findChild(page, "webPageLeading"))
            tryVerify(function() { return find("webPage") === null }, 10000)
            tryVerify(function() { return EndToEnd.location() === before }, 10000, EndToEnd.location())
            editor.text = ""

            // The web site's sign-in link in "general" asks to confirm; agreeing signs the site in.
            const start = "Sign in to the Weather Site"
            const link = "https://korvella.app/open-platform/login?c=demo-login-qr&g=demo&site_name=Weather%20Site"
            let index = -1
            tryVerify(function() {
                for (let i = 0; i < Math.min(view().count, 40) && index < 0; ++i)
                    if (String(row(i).content).indexOf(start) === 0) index = i
                return index >= 0
            }, 15000, start)
            const drawnText = function(item) {
                if (!item || !item.visible) return null
                if (item.objectName === "messageText" && item.width > 0) return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = drawnText(item.children[i])
                    if (found) return found
                }
                return null
            }
            let text = null
            let last = null
            tryVerify(function() {
                view().positionViewAtIndex(index, ListView.Center)
                text = drawnText(view().itemAtIndex(index))
                if (!text) return false
                const now = text.mapToItem(null, 0, 0)
                const rest = last !== null && now.x === last.x && now.y === last.y
                last = now
                return rest
            }, 10000)
            let at = null
            for (let y = 2; y < text.height && !at; y += 5)
                for (let x = 2; x < text.width && !at; x += 4)
                    if (text.linkAt(x, y) === link) at = Qt.point(x, y)
            verify(at !== null, "the sign-in link is drawn")
            mouseClick(text, at.x, at.y)
            tryVerify(function() { return find("openPlatformLoginPage") !== null }, 10000, EndToEnd.location())
            const login = find("openPlatformLoginPage")
            tryCompare(login.login, "view", "confirmation", 10000)
            compare(login.login.siteName, "Weather Site")
            const agree = findChild(login, "openPlatformLoginAgree")
            last = null
            tryVerify(function() {
                const now = agree.mapToItem(null, 0, 0)
                const rest = last !== null && now.x === last.x && now.y === last.y && agree.visible
                last = now
                return rest
            }, 10000)
            shoot("e2e_09zzzu_sign_in_confirmation")
            mouseClick(agree)
            tryCompare(login.login, "view", "success", 10000)
            const ok = findChild(login, "openPlatformLoginSuccessOk")
            tryVerify(function() { return ok.visible && ok.width > 0 }, 10000)
            mouseClick(ok)
            tryVerify(function() { return find("openPlatformLoginPage") === null }, 10000)
        }

        // The owner's sticker management from the hub: two stickers become the new group "party", which is saved
        // and shown again, in the chosen order, when the page is opened anew.
        function test_09zzzt_stickers() {
            walkStickerPages()
        }

        function walkStickerPages() {
            const shown = function(name) {
                const page = find(name)
                return page !== null && page.visible ? page : null
            }
            const openPage = function() {
                const hub = openSettingsHub()
                mouseClick(scrollHubToRow(hub, "emojiManagement"))
                tryVerify(function() { return shown("communityStickerManagementPage") !== null }, 10000)
                const page = find("communityStickerManagementPage")
                tryVerify(function() { return page.model.loaded }, 10000)
                return { hub: hub, page: page }
            }
            // The ids of the rows of the group titled `title`, in order.
            const groupIds = function(page, title) {
                const rows = page.model.rows
                const out = []
                let inside = false
                for (let i = 0; i < rows.rowCount(); ++i) {
                    const kind = rows.data(rows.index(i, 0), 257)
                    if (kind === "title") inside = rows.data(rows.index(i, 0), 259) === title
                    else if (inside && kind === "sticker") out.push(rows.data(rows.index(i, 0), 258))
                }
                return out
            }
            let opened = openPage()
            const page = opened.page
            // The shots show the pictures, not the broken tile.
            const rows = page.model.rows
            let firstSticker = ""
            for (let i = 0; i < rows.rowCount() && firstSticker === ""; ++i)
                if (rows.data(rows.index(i, 0), 257) === "sticker") firstSticker = rows.data(rows.index(i, 0), 258)
            verify(firstSticker !== "")
            tryVerify(function() {
                const picture = findChild(page, "stickerImage_" + firstSticker)
                return picture !== null && picture.status === Image.Ready
            }, 10000, "the first sticker's picture")
            wait(300)
            shootLightAndDark("e2e_09zzzt_sticker_management")
            clickUntil(function() { return findChild(page, "stickerModeAction") }, function() { return page.model.editMode })
            const party = groupIds(page, "Party")
            verify(party.length >= 2)
            const chosen = [party[0], party[1]]
            const stickerList = findChild(page, "stickerList")
            for (const id of chosen) {
                // The ungrouped stickers come first: the group's rows may lie below the fold.
                for (let i = 0; i < page.model.rows.rowCount(); ++i)
                    if (page.model.rows.data(page.model.rows.index(i, 0), 258) === id)
                        stickerList.positionViewAtIndex(i, ListView.Center)
                tryVerify(function() { return findChild(page, "stickerCheck_" + id) !== null }, 10000, id)
                wait(100)
                const check = findChild(page, "stickerCheck_" + id)
                verify(check !== null, id)
                mouseClick(check)
            }
            compare(page.model.selection, chosen)
            wait(200)
            shootLightAndDark("e2e_09zzzt_sticker_management_edit")
            click("stickerEmojiGroups")
            tryVerify(function() { return find("stickerCreateGroup") !== null && find("stickerCreateGroup").visible }, 10000)
            wait(300)
            shootLightAndDark("e2e_09zzzt_sticker_groups_sheet", true)
            clickUntil(function() { return find("stickerCreateGroup") },
                       function() { return find("stickerNewGroupName") !== null && find("stickerNewGroupName").visible })
            const field = find("stickerNewGroupName")
            mouseClick(field)
            for (const ch of "party") keyClick(ch)
            clickUntil(function() { return find("stickerNewGroupSave") },
                       function() { return page.model.groupChoices().some(g => g.name === "party") })
            compare(groupIds(page, "party"), chosen)
            // Both sort pages from "Sort Management"; back without a change leaves at once.
            for (const [option, name] of [[0, "e2e_09zzzt_group_sort"], [1, "e2e_09zzzt_sticker_sort"]]) {
                clickUntil(function() { return findChild(page, "stickerSortManagement") },
                           function() { return shownInWindow("actionRow_" + option) !== null })
                clickUntil(function() { return shownInWindow("actionRow_" + option) },
                           function() { return shown("communityStickerSortPage") !== null })
                const sort = find("communityStickerSortPage")
                tryVerify(function() { return sort.model.count > 0 }, 10000)
                wait(300)
                shootLightAndDark(name)
                clickUntil(function() { return findChild(sort, "conditionalBackButton") },
                           function() { return find("communityStickerSortPage") === null })
            }
            compare(groupIds(page, "party"), chosen)
            const puts = EndToEnd.requestCount("PUT", "/v1/communities/" + community + "/stickers")
            clickUntil(function() { return findChild(page, "stickerModeAction") }, function() { return !page.model.editMode })
            compare(EndToEnd.requestCount("PUT", "/v1/communities/" + community + "/stickers"), puts + 1)
            mouseClick(findChild(page, "conditionalBackButton"))
            tryVerify(function() { return find("communityStickerManagementPage") === null }, 10000)
            mouseClick(findChild(opened.hub, "conditionalBackButton"))
            tryVerify(function() { return find("communitySettingsPage") === null }, 10000)

            // Opened anew after a fresh load: the saved group in the chosen order.
            opened = openPage()
            compare(groupIds(opened.page, "party"), chosen)
            mouseClick(findChild(opened.page, "conditionalBackButton"))
            tryVerify(function() { return find("communityStickerManagementPage") === null }, 10000)
            mouseClick(findChild(opened.hub, "conditionalBackButton"))
            tryVerify(function() { return find("communitySettingsPage") === null }, 10000)

            // The saved stickers through the link in "general": two chosen carry 1 and 2.
            openGeneral()
            clickLinkIn("Your saved emojis", "https://korvella.app/my-stickers")
            tryVerify(function() { return shown("myStickersPage") !== null && find("myStickersPage").model.loaded }, 10000)
            const mine = find("myStickersPage")
            verify(mine.model.count >= 2)
            clickUntil(function() { return findChild(mine, "myStickersModeAction") }, function() { return mine.model.editMode })
            const grid = findChild(mine, "myStickersGrid")
            const first = grid.model.data(grid.model.index(1, 0), 257), second = grid.model.data(grid.model.index(2, 0), 257)
            // The page may still be sliding in: a press is repeated until it is taken.
            for (const id of [second, first])
                clickUntil(function() { return findChild(mine, "myStickerCell_" + id) },
                           function() { return mine.model.selection.indexOf(id) >= 0 })
            compare(mine.model.selection, [second, first])
            tryVerify(function() {
                const picture = findChild(mine, "myStickerImage_" + first)
                return picture !== null && picture.status === Image.Ready
            }, 10000, "a saved sticker's picture")
            wait(200)
            shootLightAndDark("e2e_09zzzt_my_stickers")
            EndToEnd.openLocation("/channels/" + community)
            tryVerify(function() { return EndToEnd.location().indexOf("/channels/") === 0 }, 10000)
        }

        // The hub's "Management log": the demo's entries, the operation sheet's "Ban Member" and one entry's details.
        function test_09zzzw_managementLog() {
            try {
                EndToEnd.openLocation("/community-settings-page?community-id=" + community)
                tryVerify(function() { const h = shownInWindow("communitySettingsPage"); return h !== null && h.model.found }, 10000)
                const hub = shownInWindow("communitySettingsPage")
                const row = scrollHubToRow(hub, "managementLog")
                clickUntil(function() { return row }, function() { return shownInWindow("managementLogPage") !== null })
                const page = shownInWindow("managementLogPage")
                tryVerify(function() { return page.log.count === 20 && page.log.status === "hasMore" }, 10000, "the first page")
                tryVerify(function() { return page.log.memberGroupCount === 3 }, 10000, "the operators")
                wait(400)
                shoot("e2e_09zzzw_management_log", true)

                clickUntil(function() { return findChild(page, "operationFilterButton") },
                           function() { return shownInWindow("operationFilterSheet") !== null })
                let sheet = shownInWindow("operationFilterSheet")
                tryVerify(function() { return findChild(sheet, "filterRows").count > 20 }, 10000)
                settleHubItem(sheet)
                shoot("e2e_09zzzw_operation_filter", true)
                // The row lies below the sheet's fold: the search brings it up, alone in its group.
                findChild(sheet, "filterSearch").text = "ban"
                const ban = function() { return findChild(sheet, "filterRow_Ban Member") }
                tryVerify(function() { return ban() !== null && findChild(sheet, "filterRows").count === 3 }, 10000)
                clickUntil(ban, function() { return shownInWindow("operationFilterSheet") === null })
                compare(page.log.operationLabel, "Ban Member")
                tryVerify(function() { return page.log.status === "noMore" && page.log.count > 0 }, 10000, "the bans")

                clickUntil(function() { return findChild(page, "memberFilterButton") },
                           function() { return shownInWindow("memberFilterSheet") !== null })
                sheet = shownInWindow("memberFilterSheet")
                // "All members", then three groups of one operator each (the third without a name)
                tryVerify(function() { return findChild(sheet, "filterRows").count === 7 }, 10000)
                settleHubItem(sheet)
                shoot("e2e_09zzzw_member_filter", true)
                DialogHost.popRoute(sheet)
                tryVerify(function() { return shownInWindow("memberFilterSheet") === null }, 10000)
                compare(page.log.memberLabel, "All members")

                const list = findChild(page, "logList")
                const first = list.itemAtIndex(0)
                verify(first !== null)
                clickUntil(function() { return first }, function() { return first.expanded })
                tryVerify(function() { return findChild(first, "logEntryDetails").height > 0 }, 10000)
                wait(300)
                shoot("e2e_09zzzw_management_log_entry", true)

                // A channel's quick commands: "general" carries 18 of the demo's; "add command" opens the dialog.
                EndToEnd.openLocation("/command-management-page?community-id=" + community + "&channel-id=" + general)
                tryVerify(function() { const p = shownInWindow("commandManagementPage")
                                       return p !== null && p.content.commands.count === 18 }, 10000, "the set commands")
                const commandsPage = shownInWindow("commandManagementPage")
                wait(300)
                shoot("e2e_09zzzw_quick_commands", true)
                clickUntil(function() { return findChild(commandsPage, "addCommandButton") },
                           function() { return shownInWindow("commandAddDialog") !== null })
                const add = shownInWindow("commandAddDialog")
                tryVerify(function() { return !add.form.botsLoading && add.form.bots.length > 0
                                              && add.form.commands.length > 0 }, 10000, "the bots and their commands")
                verify(!findChild(add, "commandAddSave").enabled, "nothing ticked: Save waits")
                add.form.toggle(0)
                tryVerify(function() { return findChild(add, "commandAddSave").enabled }, 10000)
                wait(300)
                shoot("e2e_09zzzw_add_quick_command", true)
                add.form.toggle(0)
                DialogHost.popRoute(add)
                tryVerify(function() { return shownInWindow("commandAddDialog") === null }, 10000)
            } finally {
                EndToEnd.openLocation("/channels/" + community)
            }
        }

        // The owner's community overview from the settings hub: the banner page and back, then a new
        // introduction saved as the one changed field; then the open settings make the community public.
        function test_09zzzv_communitySettingsPages() {
            const top = function(name) {
                const page = find(name)
                return page !== null && page.visible ? page : null
            }
            const hub = openSettingsHub()
            mouseClick(scrollHubToRow(hub, "overview"))
            tryVerify(function() { return top("communityOverviewPage") !== null }, 10000)
            const overview = find("communityOverviewPage")
            tryVerify(function() { return overview.model.found }, 10000)
            settleHubItem(findChild(overview, "bannerRow"))
            mouseClick(findChild(overview, "bannerRow"))
            tryVerify(function() { return top("communityBannerSettingsPage") !== null }, 10000)
            const banner = find("communityBannerSettingsPage")
            settleHubItem(findChild(banner, "customBannerOption"))
            shoot("e2e_09zzzv_community_banner")
            mouseClick(findChild(banner, "conditionalBackButton"))
            tryVerify(function() { return top("communityBannerSettingsPage") === null }, 10000)
            const before = EndToEnd.requestCount("PATCH", "/v1/communities/" + community)
            overview.formState.setFieldValue("description", "Where the Korvella demo lives.")
            settleHubItem(findChild(overview, "overviewSave"))
            shoot("e2e_09zzzv_community_overview")
            mouseClick(findChild(overview, "overviewSave"))
            tryVerify(function() { return top("communityOverviewPage") === null }, 10000)
            compare(EndToEnd.requestCount("PATCH", "/v1/communities/" + community), before + 1)
            // "Community Open Settings": the demo community made public.
            mouseClick(scrollHubToRow(hub, "openSettings"))
            tryVerify(function() { return top("publicCommunitySettingsPage") !== null }, 10000)
            const open = find("publicCommunitySettingsPage")
            tryVerify(function() { return open.model.found && open.model.fetched }, 10000)
            if (!open.model.isPublic) open.model.setPublic(true)
            tryVerify(function() { return open.model.isPublic }, 10000)
            // The pushed page slides in: shot once it has come to rest at its place.
            settleHubItem(open, function() { return open.mapToItem(null, 0, 0).x === hub.mapToItem(null, 0, 0).x })
            settleHubItem(findChild(open, "channelsRow"))
            shoot("e2e_09zzzv_community_open_settings")
            mouseClick(findChild(open, "conditionalBackButton"))
            tryVerify(function() { return top("publicCommunitySettingsPage") === null }, 10000)
            mouseClick(findChild(hub, "conditionalBackButton"))
            tryVerify(function() { return find("communitySettingsPage") === null }, 10000)
        }

        // The long question's newest answer opened from its row: the answer, its pictures and its comment thread.
        function test_09zzzx_answerDetail() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const channel = EndToEnd.channelIdByName(guild, "Questions")
            const layer = window.Window.window.contentItem
            EndToEnd.useLayout("mobile-browser")
            let page = null, detail = null, answer = null
            try {
                EndToEnd.openLocation("/channel/qa/" + guild + "/" + channel)
                tryVerify(function() { page = findChild(layer, "questionHomePage"); return page !== null && page.visible }, 10000)
                tryVerify(function() { const l = findChild(page, "questionListPage0"); return l !== null && !l.model.loading && l.model.count > 0 },
                          10000, "the portrait home's questions")
                wait(300)
                clickUntil(function() { return findChild(page, "customTab1") }, function() { return page.state.currentIndex === 1 })
                let cards = null
                tryVerify(function() {
                    const l = findChild(page, "questionListPage1")
                    cards = l ? findChild(l, "questionList") : null
                    return l !== null && !l.model.loading && l.model.count > 0 && cards !== null
                }, 10000, "the featured questions")
                let card = null
                tryVerify(function() {
                    for (let i = 0; i < cards.count; ++i) {
                        cards.positionViewAtIndex(i, ListView.Contain)
                        const c = cards.itemAtIndex(i)
                        if (c && c.title === "How do I mute one channel only?") { card = c; return true }
                    }
                    return false
                }, 10000, "the question answered at length")
                clickUntil(function() { return card },
                           function() { detail = findChild(layer, "questionDetailPage"); return detail !== null && detail.visible })
                tryVerify(function() { return detail.detail.view === "question" && detail.detail.count > 0 }, 15000, "the answers")
                let row = null
                tryVerify(function() { detail.list.positionViewAtBeginning(); row = detail.list.itemAtIndex(0); return row !== null }, 10000)
                // The row's own tap, once the page has settled: a press while it slides in reaches the screen below.
                wait(500)
                compare(detail.detail.tap(row.index), "open")
                tryVerify(function() { answer = findChild(layer, "answerDetailPage"); return answer !== null && answer.visible }, 15000,
                          "the answer page")
                tryVerify(function() { return answer.detail.view === "answer" && answer.detail.listEnd !== "loading" }, 15000,
                          "the answer and its comments")
                compare(answer.detail.title, "How do I mute one channel only?")
                compare(answer.detail.images.length, 5)
                // The asker's reply comes first in its thread.
                tryVerify(function() { return answer.list.itemAtIndex(0) !== null }, 10000)
                verify(answer.detail.count >= 5)
                compare(answer.list.itemAtIndex(0).userId, detail.detail.authorId)
                // Opened from the row with the input shown; a tap above it closes it.
                if (answer.inputShown) answer.closeInput()
                tryVerify(function() { return !answer.inputShown }, 10000)
                wait(300)
                shoot("e2e_09zzzx_answer_detail_phone", true)
            } finally {
                if (answer) DialogHost.popRoute(answer)
                if (detail) DialogHost.popRoute(detail)
                if (page) DialogHost.popRoute(page)
                EndToEnd.useLayout("")
            }
            tryVerify(function() { return findChild(layer, "answerDetailPage") === null && findChild(layer, "questionHomePage") === null }, 10000)
        }

        // The composer opened again takes the editor page its last closing left loading out of sight: ready at once.
        function test_09zzzz_hoverAndComposer() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const channels = find("channelListPane")
            tryVerify(function() { return findChild(channels, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(channels, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            function toggleComposer(open) {
                if (!open) {
                    mouseClick(findChild(find("chatPane").panelItem, "bottomPanelClose"))
                    tryVerify(function() { return find("richTextInputPage") === null }, 10000)
                    return null
                }
                let expand = null
                tryVerify(function() {
                    const tool = find("composerSlot") ? findChild(find("composerSlot"), "expandTool") : null
                    expand = tool ? findChild(tool, "toolButtonIcon") : null
                    return expand !== null && expand.visible
                }, 10000)
                mouseClick(expand)
                let page = null
                tryVerify(function() {
                    page = find("richTextInputPage")
                    return page !== null && page.pageState.webReady && page.pageState.draftLoaded
                }, 30000)
                return page
            }
            toggleComposer(true)
            toggleComposer(false)
            // The spare loads after the close; a user does not come back within its load.
            let page = null
            for (let i = 0; i < 5 && !(page && page.editorView.surface.openedOnSpare); ++i) {
                if (page) toggleComposer(false)
                wait(1500)
                page = toggleComposer(true)
            }
            verify(page.editorView.surface.openedOnSpare, "an opening after a close takes the spare page")
            tryVerify(function() { return find("chatPane").factor === 1 && page.toolbar.visible }, 10000)
            shoot("e2e_09zzzz_composer_on_spare")
            toggleComposer(false)
        }

        // The desktop channel settings of "Korvella Demo": the private "staff" channel's permissions, a role given
        // access through "Add members or roles", and the community's channel list with "random" moved into VOICE
        // and back to its place.
        function test_09zzzm_desktopChannelSettings() {
            const staff = EndToEnd.demoValue("staff")
            const random = EndToEnd.demoValue("random")
            const showcase = EndToEnd.channelIdByName(community, "showcase")
            const hangout = EndToEnd.channelIdByName(community, "Hangout")
            const voiceCategory = EndToEnd.channelIdByName(community, "VOICE")
            const chat = EndToEnd.channelIdByName(community, "CHAT")
            verify(staff !== "" && random !== "" && hangout !== "")
            const layer = window.Window.window.contentItem
            // The picker is a dialog route: over the client or in the host layer.
            const pickerDialogNow = function() {
                return find("addMemberAndRoleDialog") || findChild(UiHost.layer, "addMemberAndRoleDialog")
                       || findChild(layer, "addMemberAndRoleDialog")
            }
            const resting = function(item) {
                let last = ""
                tryVerify(function() {
                    if (!item || !item.visible || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const still = now === last
                    last = now
                    return still
                }, 10000)
                return item
            }
            const entryOf = function(dialog, label) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && !found; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === label) found = c
                        else walk(c)
                    }
                }
                walk(findChild(dialog, "settingsSideBar").contentItem)
                return found
            }
            // The row's "Edit Channel", as 09i presses it: the menu is opened again when it closed too early.
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + staff) !== null }, 10000)
            const row = resting(findChild(find("channelListPane"), "channelRow_" + staff))
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            const editEntry = function() {
                let edit = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && !edit; ++i) {
                        const c = item.children[i]
                        if (c.text === "Edit Channel" && c.visible) edit = c
                        else walk(c)
                    }
                }
                if (overlay() !== null) walk(overlay())
                return edit
            }
            let lastTry = 0
            tryVerify(function() {
                if (find("userSettingsDialog") !== null) return true
                if (Date.now() - lastTry < 1500) return false
                lastTry = Date.now()
                const edit = editEntry()
                if (edit === null && overlay() === null) mouseClick(row, 60, row.height / 2, Qt.RightButton)
                else if (edit !== null) mouseClick(edit)
                return find("userSettingsDialog") !== null
            }, 20000, "the owner may edit staff")
            tryVerify(function() { return overlay() === null }, 10000)
            let dialog = resting(find("userSettingsDialog"))
            resting(entryOf(dialog, "Channel Permissions"))
            clickUntil(function() { return entryOf(dialog, "Channel Permissions") },
                       function() { return findChild(dialog, "channelPermissionsWebPage") !== null })
            const page = findChild(dialog, "channelPermissionsWebPage")
            tryVerify(function() { return page.permissions.found && page.permissions.isPrivate }, 10000, "staff is private")
            tryVerify(function() { return page.access.members.length >= 2 }, 10000, "Mira and the owner")
            shoot("e2e_09zzzm_staff_permissions", true)

            const add = resting(findChild(page, "addMembersOrRoles"))
            clickUntil(function() { return add }, function() { return pickerDialogNow() !== null })
            const pickerDialog = pickerDialogNow()
            const picker = pickerDialog.picker
            tryVerify(function() { return picker.roles.some(r => r.name === "Artists") }, 10000)
            const artists = picker.roles.find(r => r.name === "Artists")
            verify(!artists.selected, "Artists cannot see staff yet")
            // The roles head the member list once its page has come.
            tryVerify(function() { return pickerDialog.members.loaded && pickerDialog.members.count > 0 }, 10000)
            const roleRow = function() { return findChild(pickerDialog, "pickRole_" + artists.id) }
            tryVerify(function() { return roleRow() !== null && roleRow().visible }, 10000)
            resting(roleRow())
            clickUntil(roleRow, function() { return picker.pendingCount === 1 })
            shoot("e2e_09zzzm_staff_picker", true)
            const puts = EndToEnd.requestCount("PUT", "/v1/channels/" + staff + "/permissions")
            const ok = resting(findChild(pickerDialog, "accessOk"))
            clickUntil(function() { return ok }, function() { return pickerDialogNow() === null })
            compare(EndToEnd.requestCount("PUT", "/v1/channels/" + staff + "/permissions"), puts + 1)
            tryVerify(function() { return page.access.roles.some(r => r.id === artists.id) }, 10000, "Artists listed")
            shoot("e2e_09zzzm_staff_artists_added", true)
            mouseClick(findChild(dialog, "settingsClose"))
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)

            // The community sheet's "App Integration" opens the community's settings; its "Channel Settings".
            click("communityTitle")
            tryVerify(function() { return overlay() !== null }, 10000)
            find("communityHeaderMenu").items.find(e => e.label === "Community Settings").onTap()
            tryVerify(function() { return overlay() === null }, 10000)
            tryVerify(function() { const e = find("communityMenuItem_3"); return e !== null && e.visible }, 10000)
            settleHubItem(find("communityMenuItem_3"))
            clickUntil(function() { return find("communityMenuItem_3") },
                       function() { return find("userSettingsDialog") !== null })
            dialog = resting(find("userSettingsDialog"))
            resting(entryOf(dialog, "Channel Settings"))
            clickUntil(function() { return entryOf(dialog, "Channel Settings") },
                       function() { return findChild(dialog, "communityChannelSettingsWebPage") !== null })
            const editor = findChild(dialog, "communityChannelSettingsWebPage").editor
            tryVerify(function() { return editor.canManage && editor.rowOf(random) >= 0 }, 10000)
            shoot("e2e_09zzzm_channel_list", true)
            // "random" dropped over a voice row of VOICE: the end of VOICE's text channels.
            const patches = EndToEnd.requestCount("PATCH", "/v1/communities/batch/position/" + community)
            editor.dropChannel(random, editor.rowOf(hangout))
            tryVerify(function() {
                return EndToEnd.requestCount("PATCH", "/v1/communities/batch/position/" + community) === patches + 1
            }, 10000)
            const moved = JSON.parse(EndToEnd.lastRequestBody("PATCH", "/v1/communities/batch/position/" + community))
            compare(moved.channels.find(c => c.channel_id === random).parent_id, voiceCategory)
            tryVerify(function() { return editor.rowOf(random) > editor.rowOf(voiceCategory) }, 10000)
            waitForRendering(client)
            shoot("e2e_09zzzm_random_in_voice", true)
            // Back before "showcase", where the later steps expect it.
            editor.dropChannel(random, editor.rowOf(showcase))
            tryVerify(function() {
                return EndToEnd.requestCount("PATCH", "/v1/communities/batch/position/" + community) === patches + 2
            }, 10000)
            tryVerify(function() { return editor.rowOf(random) === editor.rowOf(showcase) - 1 }, 10000)
            const back = JSON.parse(EndToEnd.lastRequestBody("PATCH", "/v1/communities/batch/position/" + community))
            compare(back.channels.find(c => c.channel_id === random).parent_id, chat)
            mouseClick(findChild(dialog, "settingsClose"))
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
        }

        // Claim roles: the open house's banner opens its questions, answered and submitted, and the banner goes;
        // the owner's "Claim role Settings" of the demo guild, a new question with a role, the ranking, and the
        // role picker of the phone layout.
        function test_09zzzh_claimRoles() {
            const house = EndToEnd.communityIdByName("Demo Open House")
            const layer = window.Window.window.contentItem
            const banner = function() {
                const p = shownInWindow("claimRolePanel", function(c) { return c.communityId === house })
                return p !== null && p.shown ? findChild(p, "claimRoleBanner") : null
            }
            try {
                if (house.length > 0 && findChild(find("railList"), "railItem_" + house) !== null) {
                    // The rail may hold the open house below its fold: opened by its address.
                    EndToEnd.openLocation("/channels/" + house)
                    tryVerify(function() { return banner() !== null }, 10000, "the claim-role banner")
                    settleHubItem(banner())
                    shoot("e2e_09zzzh_claim_role_banner")
                    clickUntil(banner, function() { return shownInWindow("claimRoleSubmitDialog") !== null })
                    const dialog = shownInWindow("claimRoleSubmitDialog")
                    tryVerify(function() { return dialog.form.questions.length === 3 }, 10000, "the three questions")
                    const submit = findChild(dialog, "claimRoleSubmit")
                    verify(!submit.enabled, "Submit waits for every answer")
                    const pick = function(name) {
                        tryVerify(function() { return findChild(dialog, name) !== null && findChild(dialog, name).height > 0 }, 10000, name)
                        mouseClick(findChild(dialog, name))
                    }
                    pick("question_0_option_0")
                    pick("question_1_option_0")
                    pick("question_1_option_1")
                    pick("question_2_option_1")
                    tryVerify(function() { return submit.enabled }, 10000)
                    wait(300)
                    shoot("e2e_09zzzh_claim_role_dialog", true)
                    mouseClick(submit)
                    tryVerify(function() { return shownInWindow("claimRoleSubmitDialog") === null }, 10000)
                    compare(EndToEnd.requestCount("POST", "/v1/form-items/role/submit"), 1)
                    tryVerify(function() { return banner() === null }, 10000, "the banner goes")
                }

                EndToEnd.openLocation("/community-settings-page?community-id=" + community)
                tryVerify(function() { const h = shownInWindow("communitySettingsPage"); return h !== null && h.model.found }, 10000)
                const row = scrollHubToRow(shownInWindow("communitySettingsPage"), "claimRoles")
                clickUntil(function() { return row }, function() { return shownInWindow("claimRolesSettingPage") !== null })
                const page = shownInWindow("claimRolesSettingPage")
                const settings = page.content.settings
                tryVerify(function() { return settings.status === "hasMore" && settings.count === 2 }, 10000, "two questions")
                wait(300)
                shoot("e2e_09zzzh_claim_role_settings", true)

                clickUntil(function() { return findChild(page, "claimRoleAddButton") },
                           function() { return shownInWindow("questionTypeDialog") !== null })
                const types = shownInWindow("questionTypeDialog")
                mouseClick(findChild(types, "questionTypeTile_0"))
                clickUntil(function() { return findChild(types, "questionTypeConfirm") },
                           function() { return shownInWindow("claimRolesSetQuestionPage") !== null })
                const editorPage = shownInWindow("claimRolesSetQuestionPage")
                const editor = editorPage.editor
                tryVerify(function() { return editor.optionCount === 1 && !editor.multipleChoice }, 10000)
                const typeIn = function(field, text) {
                    const input = findChild(field, "input") || field
                    settleHubItem(input)
                    mouseClick(input)
                    tryVerify(function() { return input.activeFocus || field.focused }, 10000, "focused")
                    for (let i = 0; i < text.length; ++i) keyClick(text[i])
                }
                typeIn(findChild(editorPage, "questionTitle"), "Which role suits you?")
                tryVerify(function() { return editor.title === "Which role suits you?" }, 10000, "the title")
                const option = findChild(editorPage, "claimRoleOption_0")
                typeIn(findChild(option, "optionText"), "The helpful one")
                tryVerify(function() { return editor.options[0].content === "The helpful one" }, 10000, "the option")
                clickUntil(function() { return findChild(option, "addRoleButton") },
                           function() { return findChild(UiHost.layer.modalLayer, "checkBoxMenu") !== null })
                const menu = findChild(UiHost.layer.modalLayer, "checkBoxMenu")
                tryVerify(function() { return findChild(menu, "checkBoxMenuRow_1") !== null }, 10000)
                settleHubItem(findChild(menu, "checkBoxMenuRow_1"))
                mouseMove(findChild(menu, "checkBoxMenuRow_1"))
                // Pressed again until ticked: a press while the menu still opens is lost, and "Complete" stays off.
                clickUntil(function() { return findChild(menu, "checkBoxMenuRow_1") },
                           function() { const r = findChild(menu, "checkBoxMenuRow_1"); return r !== null && r.ticked })
                clickUntil(function() { return findChild(menu, "checkBoxMenuComplete") },
                           function() { return editor.options[0].roles.length === 1 })
                wait(300)
                shoot("e2e_09zzzh_claim_role_editor", true)
                mouseClick(findChild(editorPage, "setQuestionSave"))
                tryVerify(function() { return shownInWindow("claimRolesSetQuestionPage") === null }, 10000)
                compare(EndToEnd.requestCount("POST", "/v1/form-items/role"), 1)
                tryVerify(function() { return settings.count === 3 }, 10000, "reloaded with the new question")

                clickUntil(function() { return findChild(page, "claimRoleSortButton") },
                           function() { return shownInWindow("claimRolesSortPage") !== null })
                const sortPage = shownInWindow("claimRolesSortPage")
                tryVerify(function() { return sortPage.sorter.questions.length === 3 }, 10000)
                verify(!findChild(sortPage, "sortSave").enabled, "nothing moved yet")
                sortPage.sorter.move(2, 0)
                wait(300)
                shoot("e2e_09zzzh_claim_role_ranking", true)
                mouseClick(findChild(sortPage, "sortSave"))
                tryVerify(function() { return shownInWindow("claimRolesSortPage") === null }, 10000)
                compare(EndToEnd.requestCount("POST", "/v1/form-items/role/sort"), 1)
                tryVerify(function() { return settings.questions[0].title === "Which role suits you?" }, 10000)

                // The phone layout picks an option's roles in the sheet "Selected assigned roles".
                EndToEnd.usePhoneLayout(true)
                settings.edit(0)
                tryVerify(function() { return shownInWindow("claimRolesSetQuestionPage") !== null }, 10000)
                const phoneEditor = shownInWindow("claimRolesSetQuestionPage")
                const phoneOption = findChild(phoneEditor, "claimRoleOption_0")
                tryVerify(function() { return phoneOption !== null && findChild(phoneOption, "addRoleIcon") !== null }, 10000)
                clickUntil(function() { return findChild(phoneOption, "addRoleIcon") },
                           function() { return shownInWindow("selectRolesPage") !== null })
                const picker = shownInWindow("selectRolesPage")
                // Earlier steps may have added roles to the guild: the search narrows whatever is there.
                tryVerify(function() { return picker.picker.count >= 3 }, 10000, "the guild's roles")
                const all = picker.picker.count
                picker.picker.search = "MOD"
                tryVerify(function() { return picker.picker.count >= 1 && picker.picker.count < all }, 10000, "Moderators")
                wait(400)
                shoot("e2e_09zzzh_role_picker_phone", true)
                DialogHost.popRoute(picker)
                tryVerify(function() { return shownInWindow("selectRolesPage") === null }, 10000)
                DialogHost.popRoute(phoneEditor)
                tryVerify(function() { return shownInWindow("claimRolesSetQuestionPage") === null }, 10000)
            } finally {
                EndToEnd.usePhoneLayout(false)
                EndToEnd.openLocation("/channels/" + community)
            }
        }

        // "Korvella Demo"'s settings → "Role": the lowest role dropped on the top row (the list shot), still first
        // after reopening; its "Edit", one permission switched and saved (the editor shot), switched back; then the
        // old order.
        function test_09zzzj_desktopRoles() {
            // The item once it is shown and has stopped moving.
            const resting = function(item) {
                let last = ""
                tryVerify(function() {
                    if (!item || !item.visible || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width + "," + item.height
                    const still = now === last
                    last = now
                    return still
                }, 10000, item ? item.objectName : "no item")
                return item
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            const openDialog = function() {
                click("communityTitle")
                const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
                tryVerify(function() { return overlay() !== null }, 10000)
                find("communityHeaderMenu").items.find(e => e.label === "Community Settings").onTap()
                tryVerify(function() { return overlay() === null }, 10000)
                tryVerify(function() { const e = find("communityMenuItem_3"); return e !== null && e.visible }, 10000)
                settleHubItem(find("communityMenuItem_3"))
                clickUntil(function() { return find("communityMenuItem_3") },
                           function() { return find("userSettingsDialog") !== null })
                const dialog = resting(find("userSettingsDialog"))
                let entry = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && !entry; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === "Role") entry = c
                        else walk(c)
                    }
                }
                const bar = findChild(dialog, "settingsSideBar")
                walk(bar.contentItem)
                verify(entry !== null, "the Role entry")
                bar.contentY = Math.max(0, Math.min(bar.contentHeight - bar.height, entry.mapToItem(bar.contentItem, 0, 0).y))
                clickUntil(function() { return entry }, function() { return find("communityIdentityGroupListWebPage") !== null })
                const list = resting(find("communityIdentityGroupListWebPage"))
                tryVerify(function() { return list.model.count >= 3 }, 10000)
                return list
            }
            const ids = function(list) {
                const out = []
                for (let i = 0; i < list.model.count; ++i) out.push(list.model.data(list.model.index(i, 0), 257))
                return out
            }
            const closeDialog = function() {
                if (find("userSettingsDialog") === null) return
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
            }
            const positions = "/v1/communities/" + community + "/roles/positions"
            closeDialog()
            let list = openDialog()
            const before = ids(list)
            const lowest = before[before.length - 1]
            // The drop of the lowest row on the top one.
            const sentBefore = EndToEnd.requestCount("PATCH", positions)
            list.model.move(lowest, before[0])
            tryVerify(function() { return ids(list)[0] === lowest }, 10000)
            tryVerify(function() { return EndToEnd.requestCount("PATCH", positions) > sentBefore }, 10000)
            waitForRendering(client)
            shoot("e2e_09zzzj_role_list", true)
            try {
                // Kept: first again once the dialog is opened anew.
                closeDialog()
                list = openDialog()
                tryVerify(function() { return ids(list)[0] === lowest }, 10000, "the new order was kept")
                const name = list.model.data(list.model.index(0, 0), 258)
                const row = resting(findChild(list, "roleRow_" + name))
                resting(findChild(row, "roleEdit"))
                clickUntil(function() { return findChild(row, "roleEdit") },
                           function() { return find("editRolesWebPage") !== null })
                const editorPage = resting(find("editRolesWebPage"))
                tryVerify(function() { return editorPage.editor.selectedId === lowest }, 10000)
                resting(findChild(editorPage, "roleTab_1"))
                clickUntil(function() { return findChild(editorPage, "roleTab_1") },
                           function() { return editorPage.editor.tab === 1 })
                // A save restarts the tab: its rows are found afresh each time.
                const tab = function() { return findChild(editorPage, "rolePermissionsWebTab") }
                tryVerify(function() { return tab() !== null && tab().visible && tab().content.groups.length > 0 }, 10000)
                // The first switch the owner may move.
                let switchName = ""
                const walk = function(it, test) {
                    for (let i = 0; i < it.children.length; ++i) {
                        const c = it.children[i]
                        if (test(c)) return c
                        const found = walk(c, test)
                        if (found) return found
                    }
                    return null
                }
                tryVerify(function() {
                    const row = walk(tab(), function(c) {
                        return String(c.objectName).indexOf("permission_") === 0 && c.visible && !c.disabled
                    })
                    if (row) switchName = row.objectName
                    return row !== null
                }, 10000, "a switch to move")
                const toggle = function() {
                    const t = tab()
                    const row = t ? walk(t, function(c) { return c.objectName === switchName && c.visible }) : null
                    return row ? findChild(row, "switch") : null
                }
                const rolePath = "/v1/communities/" + community + "/roles/" + lowest
                const saves = EndToEnd.requestCount("PATCH", rolePath)
                const flip = function(expected) {
                    tryVerify(function() { return toggle() !== null }, 10000, "the switch")
                    resting(toggle())
                    clickUntil(toggle, function() { return editorPage.panel.hasChanges })
                    if (expected === 1) {
                        waitForRendering(client)
                        shoot("e2e_09zzzj_role_editor", true)
                    }
                    tryVerify(function() { return find("bottomPanelSave") !== null }, 10000, "the bar's Save")
                    resting(find("bottomPanelSave"))
                    clickUntil(function() { return find("bottomPanelSave") },
                               function() { return EndToEnd.requestCount("PATCH", rolePath) >= saves + expected })
                    tryVerify(function() { return !editorPage.panel.hasChanges }, 10000, "saved")
                    compare(JSON.stringify(Object.keys(JSON.parse(EndToEnd.lastRequestBody("PATCH", rolePath)))),
                            JSON.stringify(["permissions"]))
                }
                flip(1)
                // Switched back, as the later steps found it.
                flip(2)
                resting(findChild(editorPage, "roleEditorBack"))
                clickUntil(function() { return findChild(editorPage, "roleEditorBack") },
                           function() { return find("communityIdentityGroupListWebPage") !== null })
                list = resting(find("communityIdentityGroupListWebPage"))
                tryVerify(function() { return list.model.count === before.length }, 10000)
            } finally {
                // Put back: the old order.
                if (find("communityIdentityGroupListWebPage") === null) {
                    closeDialog()
                    list = openDialog()
                }
                const sent = EndToEnd.requestCount("PATCH", positions)
                list.model.move(lowest, "")
                tryVerify(function() { const now = ids(list); return now[now.length - 1] === lowest }, 10000)
                tryVerify(function() { return EndToEnd.requestCount("PATCH", positions) > sent }, 10000)
                closeDialog()
            }
        }

        // The owner's "Administrator View" of an author in "general": a right click on one of their avatars in view.
        function adminViewOf(userId) {
            mouseClick(findChild(find("channelListPane"), "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 0 }, 10000)
            const shownAvatar = function() {
                const rows = view().contentItem.children
                for (let i = 0; i < rows.length; ++i) {
                    const a = findChild(rows[i], "authorAvatar")
                    if (a === null || !a.visible || a.userId !== userId) continue
                    const at = a.mapToItem(view(), 0, 0)
                    if (at.y >= 0 && at.y + a.height <= view().height) return a
                }
                return null
            }
            // Their newest message may follow another of theirs and show no avatar (a peer may have posted in an
            // earlier step): try each of theirs in turn.
            let avatar = null
            for (let i = 0; i < Math.min(view().count, 60) && avatar === null; ++i) {
                if (row(i).author !== userId) continue
                view().positionViewAtIndex(i, ListView.Center)
                waitForRendering(view())
                avatar = shownAvatar()
            }
            tryVerify(function() { if (avatar === null) avatar = shownAvatar(); return avatar !== null }, 10000)
            return adminViewFrom(avatar, avatar.width / 2, avatar.height / 2)
        }

        // "Korvella Demo"'s settings dialog (the sheet's "App Integration", then the side bar's "Community Overview"):
        // a new notification level alone is saved and closes the dialog; then Mira's "Administrator View" in the
        // side panel, which Escape closes.
        function test_09zzzb_desktopCommunitySettings() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            click("communityTitle")
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            tryVerify(function() { return overlay() !== null }, 10000)
            find("communityHeaderMenu").items.find(e => e.label === "Community Settings").onTap()
            tryVerify(function() { return overlay() === null }, 10000)
            tryVerify(function() { const e = find("communityMenuItem_3"); return e !== null && e.visible }, 10000)
            settleHubItem(find("communityMenuItem_3"))
            clickUntil(function() { return find("communityMenuItem_3") }, function() { return find("userSettingsDialog") !== null })
            const dialog = find("userSettingsDialog")
            const sideEntry = function(label) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && !found; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === label && c.visible) found = c
                        else walk(c)
                    }
                }
                walk(dialog)
                return found
            }
            tryVerify(function() { return sideEntry("Community Overview") !== null }, 10000)
            // The dialog has come to rest and its first page has loaded before its side bar is used.
            tryVerify(function() { return find("appIntegrationWebPage") !== null }, 10000)
            let last = ""
            tryVerify(function() {
                const p = dialog.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y + "," + dialog.width + "," + dialog.height
                const still = now === last
                last = now
                return still
            }, 10000)
            let lastClick = 0
            tryVerify(function() {
                if (dialog.model.pageFile === "CommunitySettingsWebPage.qml") return true
                if (Date.now() - lastClick > 1000) {
                    lastClick = Date.now()
                    mouseClick(sideEntry("Community Overview"))
                }
                return dialog.model.pageFile === "CommunitySettingsWebPage.qml"
            }, 15000, "the side bar's overview entry: " + dialog.model.pageFile + ", closeable " + dialog.guard.closeable)
            let page = null
            tryVerify(function() {
                page = findChild(dialog, "communitySettingsWebPage")
                return page !== null && page.model.found
            }, 10000, "the overview page of " + dialog.model.communityId)
            const level = page.formState.getFieldValue("community_notification")
            const choice = level === 1 ? 2 : 1
            let radio = null
            const radios = function(item) {
                for (let i = 0; i < item.children.length && radio === null; ++i) {
                    const c = item.children[i]
                    if (c.value === choice && c.objectName !== "radio" && c.title !== undefined) radio = c
                    else radios(c)
                }
            }
            radios(find("notificationLevelField"))
            verify(radio !== null, "the notification level's choices")
            const scroll = page.primaryScroll
            scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height)
            wait(300)
            const indicator = findChild(radio, "radio")
            if (indicator !== null) radio = indicator
            // Into the middle of the window.
            scroll.contentY += radio.mapToItem(null, 0, 0).y - window.height / 2
            settleHubItem(radio)
            clickUntil(function() { return radio }, function() { return page.formState.getFieldValue("community_notification") === choice })
            let save = null
            tryVerify(function() { save = shownInWindow("bottomPanelSave"); return save !== null }, 10000)
            // The unsaved-changes bar has slid fully in.
            tryVerify(function() { const bar = shownInWindow("bottomPanelBar"); return bar !== null && bar.y === 0 }, 10000)
            settleHubItem(save)
            shoot("e2e_09zzzb_community_overview", true)
            const prefsSent = EndToEnd.requestCount("PATCH", "/v1/users/settings")
            const communitySent = EndToEnd.requestCount("PATCH", "/v1/communities/" + community)
            clickUntil(function() { return shownInWindow("bottomPanelSave") }, function() { return find("userSettingsDialog") === null })
            // The level alone: the member's preferences, and no community update.
            compare(EndToEnd.requestCount("PATCH", "/v1/users/settings"), prefsSent + 1)
            compare(EndToEnd.requestCount("PATCH", "/v1/communities/" + community), communitySent)

            // Mira's name in "general": the owner's "Administrator View".
            const mira = EndToEnd.demoValue("friend")
            const panel = adminViewOf(mira)
            verify(findChild(panel, "adminViewAllPermissions").text.startsWith("all permissions-"))
            shoot("e2e_09zzzb_admin_member_view", true)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return shownInWindow("adminMemberViewPanel") === null }, 10000)

            // The header menu's "Privacy Settings": "Save" sends the member's switch and closes the dialog.
            click("communityTitle")
            tryVerify(function() { return overlay() !== null }, 10000)
            find("communityHeaderMenu").items.find(e => e.label === "Privacy Settings").onTap()
            tryVerify(function() { return overlay() === null }, 10000)
            let privacy = null
            tryVerify(function() { privacy = shownInWindow("communityPrivacySettingsDialog"); return privacy !== null }, 10000)
            settleHubItem(privacy)
            shoot("e2e_09zzzb_privacy_settings", true)
            const allowDmSent = EndToEnd.requestCount("PATCH", "/v1/users/settings")
            clickUntil(function() { return shownInWindow("privacySettingsSave") },
                       function() { return shownInWindow("communityPrivacySettingsDialog") === null })
            tryVerify(function() { return EndToEnd.requestCount("PATCH", "/v1/users/settings") === allowDmSent + 1 }, 10000)
        }

        // Desktop "Community Emoji Management": the community's settings dialog, the page by group (light and
        // dark), a picture uploaded into "Nature" through the upload dialog's cropper, its row after the reload,
        // and both sorting dialogs closed without a save.
        function test_09zzzd_desktopEmoji() {
            try {
                mouseClick(findChild(find("railList"), "railItem_" + community))
                tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
                click("communityTitle")
                const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
                tryVerify(function() { return overlay() !== null }, 10000)
                find("communityHeaderMenu").items.find(e => e.label === "Community Settings").onTap()
                tryVerify(function() { return overlay() === null }, 10000)
                tryVerify(function() { const e = find("communityMenuItem_3"); return e !== null && e.visible }, 10000)
                settleHubItem(find("communityMenuItem_3"))
                clickUntil(function() { return find("communityMenuItem_3") }, function() { return find("userSettingsDialog") !== null })
                const dialog = find("userSettingsDialog")
                let entry = null
                tryVerify(function() {
                    entry = null
                    const walk = function(item) {
                        for (let i = 0; i < item.children.length && !entry; ++i) {
                            const c = item.children[i]
                            if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === "Community Emoji Management")
                                entry = c
                            else walk(c)
                        }
                    }
                    walk(findChild(dialog, "settingsSideBar"))
                    return entry !== null
                }, 10000)
                clickUntil(function() { return entry }, function() { return find("communityStickerManagementWebPage") !== null })
                const page = find("communityStickerManagementWebPage")
                tryVerify(function() { return page.model.status === "data" && page.model.rows.rowCount() > 0 }, 10000)
                verify(page.model.canManage)
                compare(page.model.groupCount, 3)
                for (const dark of [false, true]) {
                    ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                    tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                    wait(300)
                    shoot(dark ? "e2e_09zzzd_emoji_page_dark" : "e2e_09zzzd_emoji_page_light", true)
                }
                ThemeSwitcher.mode = ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)

                // The rows of "Nature" as the page shows them.
                const natureRows = function() {
                    const rows = page.model.rows, out = []
                    let inside = false
                    for (let i = 0; i < rows.rowCount(); ++i) {
                        const at = rows.index(i, 0)
                        if (rows.data(at, 257) === "heading") inside = rows.data(at, 259) === "Nature"
                        else if (inside) out.push(rows.data(at, 259))
                    }
                    return out
                }
                const natureId = page.model.openStickerDialog("").groups.find(g => g.label === "Nature").value
                const before = natureRows().length
                // The picture to upload: the page itself, drawn to a PNG.
                const picture = EndToEnd.screenshot("e2e_09zzzd_upload_source")
                let saved = false
                page.grabToImage(function(r) { saved = r.saveToFile(picture) }, Qt.size(400, 400))
                tryVerify(function() { return saved }, 10000)
                EndToEnd.answerImagePickWith(picture)
                click("stickerWebUpload")
                tryVerify(function() { const d = find("stickerUploadDialog"); return d !== null && d.visible }, 10000)
                const upload = find("stickerUploadDialog")
                tryVerify(function() { const v = find("desktopImageCropperView"); return v !== null && v.editor.ready }, 20000)
                findChild(upload, "stickerGroupPicker").selected(natureId)
                compare(upload.groupId, natureId)
                wait(400)
                shoot("e2e_09zzzd_upload_dialog", true)
                const posts = EndToEnd.requestCount("POST", "/v2/communities/" + community + "/stickers")
                click("stickerUploadSave")
                tryVerify(function() { return find("stickerUploadDialog") === null }, 15000)
                compare(EndToEnd.requestCount("POST", "/v2/communities/" + community + "/stickers"), posts + 1)
                tryVerify(function() { return page.model.status === "data" && natureRows().length === before + 1 }, 15000)
                wait(300)
                shoot("e2e_09zzzd_emoji_page_uploaded", true)

                // Both sorting dialogs, closed again: nothing is sent.
                const puts = EndToEnd.requestCount("PUT", "/v1/communities/" + community + "/stickers")
                for (const which of [{ label: "Emoji Sorting", name: "stickerSortingDialog", cancel: "stickerSortCancel" },
                                     { label: "Group Sorting", name: "stickerGroupSortingDialog", cancel: "stickerGroupSortCancel" }]) {
                    clickUntil(function() { return find("stickerWebSortMenuButton") },
                               function() { const m = find("stickerWebSortMenu"); return m !== null && m.effectiveOpen })
                    // The entry's own action, the menu closed first as a press on the entry closes it.
                    const menu = find("stickerWebSortMenu")
                    const action = menu.items.find(e => e.label === which.label).onTap
                    menu.close()
                    tryVerify(function() { return !menu.effectiveOpen }, 10000)
                    action()
                    tryVerify(function() { const d = find(which.name); return d !== null && d.visible }, 10000)
                    wait(300)
                    shoot("e2e_09zzzd_" + which.name, true)
                    click(which.cancel)
                    tryVerify(function() { return find(which.name) === null }, 10000)
                }
                compare(EndToEnd.requestCount("PUT", "/v1/communities/" + community + "/stickers"), puts)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return find("userSettingsDialog") === null }, 10000)

                // The hub's emoji page in edit mode: its two sort pages, each answering its edit copy with "OK".
                const hub = openSettingsHub()
                mouseClick(scrollHubToRow(hub, "emojiManagement"))
                tryVerify(function() { const p = find("communityStickerManagementPage"); return p !== null && p.visible && p.model.loaded }, 10000)
                const phone = find("communityStickerManagementPage")
                clickUntil(function() { return findChild(phone, "stickerModeAction") }, function() { return phone.model.editMode })
                phone.model.openSort("stickers")
                tryVerify(function() { const p = find("communityStickerSortPage"); return p !== null && p.visible && p.model.count > 0 }, 10000)
                let sorting = find("communityStickerSortPage")
                // The last ungrouped sticker to the very top.
                const rows = sorting.model
                let last = 1
                while (rows.data(rows.index(last + 1, 0), 257) === "sticker") ++last
                const moved = rows.data(rows.index(last, 0), 258)
                compare(sorting.model.move(last, 0), "")
                wait(300)
                shoot("e2e_09zzzd_phone_emoji_sorting", true)
                click("stickerSortOk")
                tryVerify(function() { return find("communityStickerSortPage") === null }, 10000)
                tryVerify(function() { return phone.model.rows.data(phone.model.rows.index(1, 0), 258) === moved }, 10000)
                phone.model.openSort("groups")
                tryVerify(function() { const p = find("communityStickerSortPage"); return p !== null && p.visible && p.groups }, 10000)
                wait(300)
                shoot("e2e_09zzzd_phone_group_sorting", true)
                click("stickerSortOk")
                tryVerify(function() { return find("communityStickerSortPage") === null }, 10000)
                // Nothing was saved: the edit copy goes.
                phone.model.discardEdits()
                mouseClick(findChild(phone, "conditionalBackButton"))
                tryVerify(function() { return find("communityStickerManagementPage") === null }, 10000)
                mouseClick(findChild(hub, "conditionalBackButton"))
                tryVerify(function() { return find("communitySettingsPage") === null }, 10000)
            } finally {
                // A failed step leaves nothing open for the next: dialogs and pushed pages go.
                for (let i = 0; i < 8; ++i) {
                    const back = find("communityStickerSortPage") || find("communityStickerManagementPage")
                        || find("communitySettingsPage")
                    if (find("stickerUploadDialog") || find("stickerSortingDialog") || find("stickerGroupSortingDialog")
                            || find("stickerCreateGroupDialog") || find("userSettingsDialog"))
                        keyClick(Qt.Key_Escape)
                    else if (back && findChild(back, "conditionalBackButton"))
                        mouseClick(findChild(back, "conditionalBackButton"))
                    else
                        break
                    wait(400)
                }
            }
        }

        // "Korvella Guild"'s circle: "Publish Post" → "Long article", a cover, a title and a body in the web-page
        // editor, "Publish Long article"; the banner follows and the article leads "Newest".
        function test_09zzzzc_longArticle() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const popups = UiHost.layer.popupLayer
            const resting = function(item) {
                let last = null
                tryVerify(function() {
                    if (!item || !item.visible || item.width <= 0) return false
                    const at = item.mapToItem(null, 0, 0)
                    const still = last !== null && last.x === at.x && last.y === at.y
                    last = at
                    return still
                }, 10000)
                return item
            }
            const menuEntry = function(label) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label === label) found = c
                        else walk(c)
                    }
                }
                walk(popups)
                return found
            }
            const pictures = EndToEnd.useDemoPictures()
            verify(pictures !== "", "the demo pictures")
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            clickUntil(function() { return shownInWindow("channelRow_" + welcome) },
                       function() { return EndToEnd.selectedChannel() === welcome })
            let home = null
            clickUntil(function() { return shownInWindow("circleRow") },
                       function() { home = shownInWindow("circleHomePage"); return home !== null })
            const publish = resting(findChild(home, "publishPostButton"))
            tryVerify(function() {
                if (menuEntry("Long article") === null) mouseClick(publish)
                return menuEntry("Long article") !== null
            }, 15000)
            tryVerify(function() { return laidOutInMenu(menuEntry("Long article")) }, 10000)
            mouseMove(menuEntry("Long article"))
            mouseClick(resting(menuEntry("Long article")))
            let page = null
            tryVerify(function() { page = shownInWindow("circlePublishRichTextPage"); return page !== null }, 10000, "the editor")
            tryVerify(function() { return page.editor.webReady && page.editorView !== null }, 30000, "the editor page")
            resting(page)
            shoot("e2e_circle_long_article_empty", true)
            const publishButton = findChild(page, "circleRichTextPublish")
            verify(!publishButton.enabled, "no cover, no title")
            EndToEnd.answerOpenFilesWith([pictures + "/sunrise.png"])
            mouseClick(resting(findChild(page, "circleRichTextAddCover")))
            tryVerify(function() { return page.editor.coverList.length === 1 }, 10000, "the cover")
            EndToEnd.answerOpenFilesWith([])
            const surface = page.editorView.surface
            verify(EndToEnd.runInEditor(surface, "var t = document.querySelector('.qv-webview-title-input'); t.focus();"
                                        + "t.value = 'Harbour notes'; t.dispatchEvent(new Event('input'));"))
            verify(EndToEnd.runInEditor(surface, "var e = document.querySelector('.ql-editor'); e.focus();"
                                        + "document.execCommand('insertText', false, 'Boats came in at dawn with ');"))
            verify(EndToEnd.runInEditor(surface, "var e = document.querySelector('.ql-editor'); e.focus();"
                                        + "document.execCommand('insertText', false, '@');"))
            // The "@" opens the member menu at the body's caret; a member picked goes in as a mention.
            tryVerify(function() { return findChild(page, "desktopWebTriggerMenu") !== null }, 15000, "the member menu")
            let mentions = null
            tryVerify(function() { mentions = findChild(page, "mentionList"); return mentions !== null && mentions.count > 0 }, 15000)
            let member = null, lastAt = ""
            tryVerify(function() {
                member = null
                for (let i = 0; i < mentions.count && member === null; ++i) {
                    const row = findChild(page, "mentionRow_" + i)
                    if (row && row.selectable && findChild(row, "mentionRowName")) member = row
                }
                const p = member ? member.mapToItem(mentions, 0, 0) : null
                const now = p ? p.x + "," + p.y : ""
                const steady = p !== null && now === lastAt && p.y >= 0 && p.y + member.height <= mentions.height
                lastAt = now
                return steady
            }, 15000, "a member to mention")
            mouseClick(member)
            tryVerify(function() { return EndToEnd.editorDocument(surface).indexOf("\"mention\"") >= 0 }, 15000,
                      EndToEnd.editorDocument(surface))
            tryVerify(function() { return findChild(page, "desktopWebTriggerMenu") === null }, 10000, "the menu closes")
            tryCompare(page.editor, "title", "Harbour notes", 10000)
            // The body's own emoji action opens the emoji panel at the caret; the emoji picked goes in there.
            const emojiMenu = findChild(page, "circleRichTextEmojiMenu")
            const firstEmoji = function() {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName.indexOf("emoji_") === 0 && c.visible && c.width > 0) found = c
                        else walk(c)
                    }
                }
                if (emojiMenu.panel) walk(emojiMenu.panel)
                return found
            }
            const emojiOps = function() { return EndToEnd.editorDocument(surface).split("\"emoji\"").length - 1 }
            const emojiBefore = emojiOps()
            verify(EndToEnd.runInEditor(surface, "document.querySelector('[data-action=emoji]').click();"))
            tryVerify(function() { return emojiMenu.isOpen && firstEmoji() !== null }, 15000, "the emoji panel")
            wait(400)  // the popover's opening animation
            shoot("e2e_circle_long_article_emoji_panel", true)
            mouseClick(firstEmoji())
            tryVerify(function() { return !emojiMenu.isOpen }, 10000, "the panel closes")
            tryVerify(function() { return emojiOps() > emojiBefore }, 15000, EndToEnd.editorDocument(surface))
            // The body's image action: the picture picked goes in at the caret (and up with the article).
            const imageOps = function() { return EndToEnd.editorDocument(surface).split("\"image\"").length - 1 }
            const imagesBefore = imageOps()
            // A picked file that cannot be read says so and puts nothing in.
            EndToEnd.answerOpenFilesWith([pictures + "/no-such-picture.png"])
            verify(EndToEnd.runInEditor(surface, "document.querySelector('[data-action=image]').click();"))
            tryVerify(function() { return Toast.current !== null && Toast.current.text === "Failed to open file" },
                      15000, "the unreadable file's toast")
            compare(imageOps(), imagesBefore)
            EndToEnd.answerOpenFilesWith([pictures + "/sunrise.png"])
            verify(EndToEnd.runInEditor(surface, "document.querySelector('[data-action=image]').click();"))
            tryVerify(function() { return imageOps() > imagesBefore }, 15000, EndToEnd.editorDocument(surface))
            EndToEnd.answerOpenFilesWith([])
            tryVerify(function() { return publishButton.enabled }, 10000)
            resting(page)
            shoot("e2e_circle_long_article_editor", true)
            ThemeSwitcher.mode = ThemeSwitcher.Dark
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
            wait(300)
            shoot("e2e_circle_long_article_editor_dark", true)
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
            // Closing a changed edit asks whether to keep it; the prompt's own close leaves the editor as it was.
            const prompt = function() {
                return shownInWindow("dialogSubtitleText", function(c) { return c.text === "Do you want to keep this editing" })
            }
            clickUntil(function() { return findChild(page, "circleRichTextClose") }, function() { return prompt() !== null })
            wait(300)
            shoot("e2e_circle_long_article_prompt", true)
            const promptClose = shownInWindow("dialogCloseButton")
            if (promptClose) mouseClick(promptClose)
            else keyClick(Qt.Key_Escape)
            tryVerify(function() { return prompt() === null }, 10000, "the prompt goes")
            verify(shownInWindow("circlePublishRichTextPage") === page, "the editor stays")
            tryVerify(function() { return publishButton.enabled }, 10000)
            mouseClick(publishButton)
            tryVerify(function() { return shownInWindow("circlePublishRichTextPage") === null }, 10000, "the editor closes")
            const banner = findChild(home, "circleHomeBanner")
            tryVerify(function() { return banner.visible }, 10000, "the banner")
            tryVerify(function() { return findChild(banner, "publishText").text === "Published successfully!" }, 20000)
            const newest = function() {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "circleItem" && c.visible && c.title === "Harbour notes") found = c
                        else walk(c)
                    }
                }
                walk(home)
                return found
            }
            tryVerify(function() { return newest() !== null }, 15000, "the article in Newest")
            tryVerify(function() { return !banner.visible }, 10000)
            shoot("e2e_circle_long_article_published", true)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return shownInWindow("circleHomePage") === null }, 10000)
        }

        // The desktop question home: the question answered at length beside the list, its answers paged to the
        // end, one answer in its dialog with a comment sent from there. Left on "welcome".
        function test_09zzzzb_desktopQa() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const channel = EndToEnd.channelIdByName(guild, "Questions")
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            const layer = window.Window.window.contentItem
            // By its address: after the earlier steps a click on the channel's row is not always taken.
            EndToEnd.openLocation("/channels/" + guild + "/" + channel)
            let home = null, answer = null
            tryVerify(function() { home = find("landscapeQuestionHomePage"); return home !== null && home.visible }, 15000,
                      "the desktop question home")
            try {
                clickUntil(function() { return findChild(home.listHome, "customTab1") }, function() { return home.listHome.state.currentIndex === 1 })
                let cards = null
                tryVerify(function() {
                    const l = findChild(home.listHome, "questionListPage1")
                    cards = l ? findChild(l, "questionList") : null
                    return l !== null && !l.model.loading && l.model.count > 0 && cards !== null
                }, 10000, "the featured questions")
                let card = null
                tryVerify(function() {
                    for (let i = 0; i < cards.count; ++i) {
                        cards.positionViewAtIndex(i, ListView.Contain)
                        const c = cards.itemAtIndex(i)
                        if (c && c.title === "How do I mute one channel only?") { card = c; return true }
                    }
                    return false
                }, 10000, "the question answered at length")
                wait(300)
                shoot("e2e_09zzzzb_question_home")
                clickUntil(function() { return card }, function() { return home.selectedId !== "" && home.detailPage !== null })
                const detail = home.detailPage
                // Beside the list or over it, by the pane's width after the earlier steps (both are in the page's tests).
                tryVerify(function() { return detail.detail.view === "question" && detail.detail.count >= 20 }, 15000, "the first answers")
                wait(300)
                shoot("e2e_09zzzzb_question_beside_list")
                tryVerify(function() { detail.list.positionViewAtEnd(); return detail.detail.listEnd === "noMore" }, 15000, "the next answers")
                compare(detail.detail.count, 25 + 3 + 2)
                let row = null
                tryVerify(function() { detail.list.positionViewAtBeginning(); row = detail.list.itemAtIndex(0); return row !== null }, 10000)
                wait(300)
                compare(detail.detail.tap(row.index), "open")
                tryVerify(function() { answer = findChild(layer, "answerDetailPage"); return answer !== null && answer.visible }, 15000,
                          "the answer dialog")
                tryVerify(function() { return answer.detail.view === "answer" && answer.detail.listEnd !== "loading" }, 15000,
                          "the answer and its comments")
                wait(300)
                shoot("e2e_09zzzzb_answer_dialog")
                const before = answer.detail.count
                answer.detail.sendComment("Muting the channel worked for me too.")
                tryVerify(function() { return answer.detail.count === before + 1 }, 10000, "the comment")
            } finally {
                if (answer) DialogHost.popRoute(answer)
                if (home) home.closeDetail()
                EndToEnd.openLocation("/channels/" + guild + "/" + welcome)
                tryVerify(function() { return find("landscapeQuestionHomePage") === null }, 10000)
            }
        }

        // The phone's app market of "Korvella Demo": twelve added apps (ten in the strip, all in "View All"), then
        // "Add" on "Reminder" opens the add page, which adds it to "Korvella Guild" and then reads "Added"; "Poll
        // Maker" asks for the user's information, so its "Add" offers the choice, and the install page installs it.
        function test_09zzzzg_appMarket() {
            const still = function(name, within) {
                let item = null, last = ""
                tryVerify(function() {
                    item = within ? findChild(within, name) : shownInWindow(name)
                    if (item === null || !item.visible || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const same = now === last
                    last = now
                    return same
                }, 15000, name)
                return item
            }
            // A page at rest fills the window from its left edge.
            const settled = function(page) {
                tryVerify(function() { return Math.abs(page.mapToItem(null, 0, 0).x) < 1 }, 15000, page.objectName)
                return page
            }
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.openLocation("/app-Integration-page?community-id=" + community)
                const page = settled(still("appIntegrationPage"))
                tryVerify(function() { return !page.market.loading && page.market.count >= 10 }, 15000, "the catalogue")
                tryVerify(function() { return page.market.showAdded }, 10000)
                compare(page.market.addedCount, 2)
                still("appMarketStripItem_Dice", page)
                shoot("e2e_09zzzzg_app_market", true)

                const list = findChild(page, "appMarketList")
                let reminder = null
                tryVerify(function() {
                    reminder = findChild(list, "appStoreAllItem_Reminder")
                    return reminder !== null && reminder.visible && !reminder.added
                }, 15000, "Reminder in the catalogue")
                clickUntil(function() { return findChild(reminder, "appStoreAdd") },
                           function() { return shownInWindow("appAddPage") !== null })
                const add = settled(still("appAddPage"))
                tryVerify(function() { return add.hasApp && add.model.groups.length > 0 }, 15000, "the app and its groups")
                verify(add.model.communities.some(c => c.value === guild), "the guild is offered")
                compare(add.model.communityId, community, "the market's community is chosen at first")
                add.model.choose(guild)
                compare(add.model.communityId, guild)
                const authorize = findChild(add, "addAuthorize")
                compare(authorize.label, "Authorize & Add")
                shoot("e2e_09zzzzg_add_page", true)
                clickUntil(function() { return authorize }, function() { return shownInWindow("addRobotSuccessSheet") !== null })
                const success = still("addRobotSuccessSheet")
                compare(findChild(success, "successGoTo").label, "Go to Korvella Guild")
                wait(400)  // the mark's animation
                shoot("e2e_09zzzzg_add_success", true)
                tryCompare(authorize, "label", "Added", 10000)
                verify(!authorize.enabled)
                DialogHost.popRoute(success)
                tryVerify(function() { return shownInWindow("addRobotSuccessSheet") === null }, 10000)
                DialogHost.popRoute(add)
                tryVerify(function() { return shownInWindow("appAddPage") === null }, 10000)

                // "Poll Maker" asks for the user's information: the choice first, then the install into the account.
                let poll = null
                tryVerify(function() {
                    poll = findChild(list, "appStoreAllItem_Poll Maker")
                    return poll !== null && poll.visible
                }, 15000, "Poll Maker in the catalogue")
                clickUntil(function() { return findChild(poll, "appStoreAdd") },
                           function() { return shownInWindow("appAuthorizationOptionsPage") !== null })
                const options = settled(still("appAuthorizationOptionsPage"))
                still("optionInstall", options)
                shoot("e2e_09zzzzg_authorization_options", true)
                clickUntil(function() { return findChild(options, "optionInstall") },
                           function() { return shownInWindow("appInstallPage") !== null })
                const install = settled(still("appInstallPage"))
                still("installAdd", install)
                shoot("e2e_09zzzzg_install_page", true)
                clickUntil(function() { return findChild(install, "installAdd") },
                           function() { return shownInWindow("installAppSuccessSheet") !== null })
                wait(450)  // the mark's check draws itself; the sheet closes itself at 1200 ms
                shoot("e2e_09zzzzg_install_success", true)
                // The sheet closes itself, then the home screen opens the conversation with the bot.
                tryVerify(function() { return shownInWindow("installAppSuccessSheet") === null
                                              && shownInWindow("appIntegrationPage") === null }, 15000)
                tryVerify(function() { return EndToEnd.location().startsWith("/dm/") }, 10000, EndToEnd.location())
            } finally {
                for (const name of ["installAppSuccessSheet", "addRobotSuccessSheet", "robotMarketViewAllSheet", "appInstallPage",
                                    "appAuthorizationOptionsPage", "appAddPage", "appIntegrationPage"]) {
                    const open = shownInWindow(name)
                    if (open) DialogHost.popRoute(open)
                    tryVerify(function() { return shownInWindow(name) === null }, 10000, name + " closed")
                }
                EndToEnd.usePhoneLayout(false)
            }
            // The install left the conversation with the bot open: the demo community again.
            clickUntil(function() { return findChild(find("railList"), "railItem_" + community) },
                       function() { const pane = find("channelListPane"); return pane !== null && pane.communityId === community })
        }

        // The manager's menu open over the Activity Center's detail; then, in a phone's browser, an event created on
        // the phone form, ended and deleted from its page.
        function test_09zzzzj_activities() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const eventChannel = EndToEnd.channelIdByName(guild, "Events")
            // A desktop menu's entry, or a tile of the phone's share sheet, by what it reads.
            const withLabel = function(label) {
                return shownInWindow("menuEntry", function(c) { return c.entry.label === label && c.width > 0 })
                    || shownInWindow("", function(c) { return c.label === label && c.glyph !== undefined && c.width > 0 })
            }
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            // Straight from whatever the guild shows (its circle home after the circle steps).
            let home = null
            clickUntil(function() { return shownInWindow("eventRow") },
                       function() { home = find("landscapeActivityHomePage"); return home !== null && home.visible })
            compare(EndToEnd.selectedChannel(), eventChannel)
            const latest = findChild(home.layout.listItem, "activityListTab0")
            tryVerify(function() { return latest.model.count > 0 }, 15000, "the latest cards")
            latest.listView.positionViewAtBeginning()
            let card = null
            tryVerify(function() {
                const item = latest.listView.itemAtIndex(0)
                card = item ? findChild(item, "activityCard") : null
                return card !== null && card.visible
            }, 10000)
            clickUntil(function() { return findChild(card, "activityTitle") },
                       function() { return home.layout.sideDetailItem !== null || home.layout.overlayDetailItem !== null })
            const detail = home.layout.sideDetailItem || home.layout.overlayDetailItem
            const state = findChild(detail, "activityDetailContent").view
            tryVerify(function() { return state.phase === "shown" }, 10000)
            tryVerify(function() { return findChild(detail, "activityDetailContent").opacity === 1 }, 10000, "the detail faded in")
            const menu = findChild(detail, "activityDetailMenu")
            const button = findChild(menu, "activityDetailMenuButton")
            // The open menu's panel: earlier steps' closed panels may still lie in the layer.
            const openPanel = function() {
                const walk = function(item) {
                    for (let i = 0; i < item.children.length; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuPanel" && c.visible && c.height > 0) return c
                        const inner = walk(c)
                        if (inner) return inner
                    }
                    return null
                }
                return walk(UiHost.layer.popupLayer)
            }
            try {
                mouseMove(button)
                clickUntil(function() { return button }, function() { return openPanel() !== null })
                tryVerify(function() { return withLabel("End Activity") !== null && withLabel("Delete") !== null }, 10000,
                          "the guild owner's entries")
                verify(withLabel("Favorite") !== null || withLabel("Unfavorite") !== null)
                shoot("e2e_activity_detail_menu", true)
            } finally {
                findChild(menu, "activityDetailMenuPopup").close()
            }
            tryVerify(function() { return openPanel() === null }, 10000, "the menu closed")

            EndToEnd.useLayout("mobile-browser")
            EndToEnd.useMobileBrowserAgent(true)
            let list = null
            try {
                clickUntil(function() { return shownInWindow("eventRow") },
                           function() {
                               list = shownInWindow("activityListPage", function(c) { return !c.desktop })
                               return list !== null
                           })
                const phoneLatest = findChild(list, "activityListTab0")
                tryVerify(function() { return phoneLatest.model.count > 0 }, 15000, "the phone list's cards")

                // The phone form: a title and an address, published.
                // The phone form is the page with the channel row (hidden while "Offline" is chosen).
                let form = null
                clickUntil(function() { return findChild(list, "activityListCreate") },
                           function() {
                               form = shownInWindow("activityCreatePage", function(c) { return findChild(c, "activityCreateChannelBox") !== null })
                               return form !== null
                           })
                tryVerify(function() { return form.form.ready && form.filled }, 10000, "the phone form")
                // At rest at the window's edge, not shifted beside a swipe page.
                let last = ""
                tryVerify(function() {
                    const p = form.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y
                    const still = now === last
                    last = now
                    return still && Math.abs(p.x) < 1
                }, 20000, "the form slid in")
                // In a window this wide the 16:9 cover fills the view: the fields lie below it.
                const scroll = findChild(form, "activityCreateScroll")
                const reveal = function(item) {
                    const y = item.mapToItem(scroll.contentItem, 0, 0).y
                    scroll.contentY = Math.max(0, Math.min(y - 16, scroll.contentHeight - scroll.height))
                }
                const title = findChild(form, "activityCreateName")
                reveal(title)
                mouseClick(title)
                tryVerify(function() { return title.editor.activeFocus }, 10000)
                for (const c of "Phone meetup") keyClick(c)
                const where = findChild(form, "activityCreateLocation")
                reveal(where)
                mouseClick(where)
                tryVerify(function() { return where.editor.activeFocus }, 10000)
                for (const c of "Quay 4") keyClick(c)
                tryCompare(form.form, "title", "Phone meetup", 10000)
                // Away from the left edge: there a tap in the page's scrolled body reaches the desktop rail under it.
                const label = findChild(form, "activityLocationLabel")
                mouseClick(label, form.width / 2, label.height / 2)
                tryVerify(function() { return !where.editor.activeFocus }, 10000, "a tap beside the field hides the keyboard")
                shoot("e2e_activity_create_phone", true)
                const publish = findChild(form, "activityPublish")
                tryVerify(function() { return publish.enabled }, 10000)
                mouseClick(publish)
                tryVerify(function() { return shownInWindow("activityCreatePage", function(c) { return c === form }) === null }, 10000,
                          "the form closes once published")

                // Its card opens its page; the owner ends it, then deletes it.
                let row = -1
                tryVerify(function() {
                    for (let i = 0; i < phoneLatest.model.count; ++i)
                        if (phoneLatest.model.activity(i).title === "Phone meetup") { row = i; return true }
                    if (phoneLatest.model.hasMore && !phoneLatest.model.loadingMore) phoneLatest.model.loadMore()
                    return false
                }, 20000, "the new card on the phone list")
                let phoneCard = null
                tryVerify(function() {
                    phoneLatest.listView.positionViewAtIndex(row, ListView.Contain)
                    const item = phoneLatest.listView.itemAtIndex(row)
                    phoneCard = item ? findChild(item, "activityCard") : null
                    return phoneCard !== null && phoneCard.visible
                }, 10000)
                let page = null
                clickUntil(function() { return findChild(phoneCard, "activityTitle") },
                           function() { page = find("activityDetailPage"); return page !== null && page.visible })
                tryVerify(function() { return page.detail.phase === "shown" && page.detail.title === "Phone meetup" }, 10000)
                const answer = function(entry, titleText) {
                    clickUntil(function() { return findChild(page, "activityDetailPageMore") },
                               function() { return withLabel(entry) !== null })
                    // A phone's browser asks in the confirmation sheet, other layouts in the dialog.
                    const asked = function() {
                        return shownInWindow("confirmationSheet") || shownInWindow("confirmationDialog")
                    }
                    clickUntil(function() { return withLabel(entry) }, function() { return asked() !== null })
                    const dialog = asked()
                    compare(dialog.fields.title, titleText)
                    const ok = findChild(dialog, "dialogOkButton")
                    // The sheet rises from below the window: pressed while it rises, OK may not be under the press.
                    tryVerify(function() {
                        const at = ok.mapToItem(null, 0, ok.height)
                        return ok.visible && ok.width > 0 && at.y <= ok.Window.height && !risingSheet(ok)
                    }, 10000)
                    mouseClick(ok)
                }
                answer("End Activity", "Tips")
                tryVerify(function() { return Toast.current !== null && Toast.current.text === "Ended" }, 15000, "ended")
                tryCompare(page.detail, "bar", "none", 10000)
                shoot("e2e_activity_detail_phone_ended")
                answer("Delete", "Delete")
                tryVerify(function() { return find("activityDetailPage") === null }, 15000, "the page closes once deleted")
                tryVerify(function() {
                    for (let i = 0; i < phoneLatest.model.count; ++i)
                        if (phoneLatest.model.activity(i).title === "Phone meetup") return false
                    return true
                }, 15000, "the deleted card leaves the list")
            } finally {
                // Whatever a failed check left over the phone list: the page, a prompt of the form, the form.
                for (const name of ["activityDetailPage", "confirmationSheet", "confirmationDialog", "activityCreatePage"]) {
                    const open = shownInWindow(name)
                    if (open) DialogHost.popRoute(open)
                }
                if (list && shownInWindow("activityListPage", function(c) { return c === list }))
                    DialogHost.popRoute(list)
                EndToEnd.useMobileBrowserAgent(false)
                EndToEnd.useLayout("")
            }
            tryVerify(function() { return shownInWindow("activityListPage", function(c) { return !c.desktop }) === null }, 10000)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return find("landscapeActivityHomePage") === null }, 10000)
        }

        // A circle's topics from its settings: "Set recommended topics" lists them, "Add topic" adds one that shows
        // last and as a new tab on the circle home; then the home's search finds a loaded post by a word of its title.
        function test_09zzzze_circleTopics() {
            if (find("userSettingsDialog")) keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            let home = null
            clickUntil(function() { return shownInWindow("circleRow") },
                       function() { home = find("circleHomePage"); return home !== null && home.visible })
            clickUntil(function() { return findChild(home, "circleHomeSettings") },
                       function() { return find("userSettingsDialog") !== null })
            let entry = null
            tryVerify(function() {
                entry = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && !entry; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "sideBarEntry" && c.modelData && c.modelData.label === "Set recommended topics")
                            entry = c
                        else walk(c)
                    }
                }
                const dialog = find("userSettingsDialog")
                if (dialog) walk(findChild(dialog, "settingsSideBar"))
                return entry !== null
            }, 10000, "the circle's topics entry")
            let page = null
            clickUntil(function() { return entry },
                       function() { page = find("recommendedTopicsPage"); return page !== null && page.topics.view === "ready" })
            const before = page.topics.count
            verify(before >= 3, "the demo circle's topics")
            shoot("e2e_circle_topics_settings", true)

            clickUntil(function() { return findChild(page, "topicsAdd") }, function() { return find("createTopicDialog") !== null })
            const create = find("createTopicsPage")
            const input = findChild(create, "textInput")
            tryVerify(function() { return input !== null && input.visible }, 10000)
            clickUntil(function() { return input }, function() { return input.activeFocus })
            for (const ch of "Hiking") keyClick(ch)
            tryCompare(input, "text", "Hiking", 10000)
            tryCompare(create.form, "name", "Hiking", 10000)
            shoot("e2e_circle_create_topic", true)
            mouseClick(findChild(create, "dialogOkButton"))
            tryVerify(function() { return find("createTopicsPage") === null }, 15000, "the dialog closes after the save")
            tryVerify(function() {
                return page.topics.count === before + 1
                    && page.topics.data(page.topics.index(before, 0), Qt.UserRole + 2) === "Hiking"
            }, 15000, "the new topic shows last")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
            tryVerify(function() { return home.state.tabs.some(function(t) { return t.title === "#Hiking#" }) }, 15000,
                      "a tab of the new topic")
            shoot("e2e_circle_home_new_topic")

            // A word of a loaded card's title finds that post.
            const word = loadedCardWord(home)
            clickUntil(function() { return findChild(home, "circleHomeSearch") },
                       function() { return find("circleSearchPage") !== null })
            const search = find("circleSearchPage")
            const field = findChild(findChild(search, "postSearchField"), "searchInput")
            tryVerify(function() { return field !== null && field.visible }, 10000)
            clickUntil(function() { return field }, function() { return field.activeFocus })
            for (const ch of word) keyClick(ch)
            tryVerify(function() { return search.results.postCount > 0 && search.results.keyword === word }, 15000,
                      "results for " + word)
            shoot("e2e_circle_search")
            clickUntil(function() { return findChild(search, "postSearchBack") },
                       function() { return find("circleSearchPage") === null })
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return find("circleHomePage") === null }, 10000)
        }

        // The guild's circle feed: a post card opens the desktop post dialog (the pictures beside the post and its
        // comments); the comments page on near their end and the post takes a like (taken back after). Then the
        // rail's explore button: the explore landing page.
        function test_09zzzzd_desktopCirclePost() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const atRest = function(pick) {
                let last = null
                let item = null
                tryVerify(function() {
                    item = pick()
                    if (!item || !item.visible || item.width <= 0) { last = null; return false }
                    const now = item.mapToItem(null, 0, 0)
                    const still = last !== null && now.x === last.x && now.y === last.y
                    last = now
                    return still
                }, 10000)
                return item
            }
            const cardOf = function(item, title) {
                if (!item || !item.visible) return null
                if (item.objectName === "circleItem" && item.title === title) return item
                for (let i = 0; i < item.children.length; ++i) {
                    const found = cardOf(item.children[i], title)
                    if (found) return found
                }
                return null
            }
            let page = shownInWindow("circleDetailWebPage")
            if (page) DialogHost.popRoute(page)
            page = null
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            const pane = find("channelListPane")
            mouseClick(atRest(function() { return findChild(pane, "circleRow") }))
            let home = null
            tryVerify(function() { home = find("circleHomePage"); return home !== null && home.visible }, 10000, "the circle home")
            try {
                // The demo's newest post, first of its title under "Newest": more comments than a page.
                clickUntil(function() { return findChild(home, "circleTab_1") }, function() { return home.state.currentIndex === 1 })
                atRest(function() { return cardOf(home, "Soup for a cold evening") })
                clickUntil(function() { return cardOf(home, "Soup for a cold evening") },
                           function() { page = shownInWindow("circleDetailWebPage"); return page !== null })
                tryCompare(page.detail, "view", "post", 15000)
                compare(page.detail.postId, EndToEnd.demoId("circlePost"))
                tryVerify(function() { return page.comments.count >= 20 && page.comments.listEnd !== "loading" }, 15000,
                          "the first page of comments")
                atRest(function() { return findChild(page, "postLike") })
                wait(300)
                shoot("e2e_09zzzzd_circle_post", true)
                const first = page.comments.count
                tryVerify(function() { page.list.positionViewAtEnd(); return page.comments.count > first }, 15000,
                          "the next page of comments")
                page.list.positionViewAtBeginning()
                const like = atRest(function() { return findChild(page, "postLike") })
                const liked = page.detail.liked
                mouseClick(like)
                tryVerify(function() { return page.detail.liked !== liked }, 10000, "the like")
                mouseClick(like)
                tryVerify(function() { return page.detail.liked === liked }, 10000, "the like taken back")
            } finally {
                if (page) DialogHost.popRoute(page)
                tryVerify(function() { return shownInWindow("circleDetailWebPage") === null }, 10000)
            }
            click("railExplore")
            tryVerify(function() { return find("desktopExplorePage") !== null }, 10000)
            atRest(function() { return find("exploreSearchInput") })
            shoot("e2e_09zzzzd_explore")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return find("desktopExplorePage") === null && find("circleHomePage") === null }, 10000)
        }

        // Under the phone layout "/forecast" opens the demo mini program as a page in the sheet its "fullsize" mode
        // names, not in a window of its own; its close button returns to the chat.
        function test_09zzzzi_miniProgramPage() {
            const openPage = function() { return shownInWindow("miniProgramWebviewPage") }
            const closeLeft = function() {
                const left = openPage()
                if (left) left.close()
            }
            closeLeft()
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            const url = EndToEnd.miniProgramUrl("/mini-programs/forecast?mode=fullsize")
            const editor = findChild(findChild(find("composerSlot"), "composerField"), "textInput")
            editor.forceActiveFocus()
            editor.text = ""
            const typed = "/forecast"
            for (let i = 0; i < typed.length; ++i)
                keyClick(typed[i])
            const composer = find("composerLoader") ? find("composerLoader").item : null
            tryVerify(function() {
                const panel = composer ? composer.commandListPanel : null
                return panel !== null && panel.open && panel.model.count > 0
            }, 10000)
            EndToEnd.usePhoneLayout(true)
            try {
                keyClick(Qt.Key_Return)
                let page = null
                tryVerify(function() { page = openPage(); return page !== null }, 10000, EndToEnd.location())
                compare(page.model.url, url)
                compare(page.model.mode, "fullsize")
                verify(EndToEnd.miniProgramWindows() === 0, "no window of its own")
                tryVerify(function() { return page.model.ready }, 30000, "the forecast loaded")
                // The runtime's "ready" came through the bridge: the header took the forecast's colour.
                tryVerify(function() { return page.model.hasHeaderColor }, 15000)
                tryVerify(function() { return page.model.viewportHeight !== undefined }, 10000)
                wait(500)
                shoot("e2e_09zzzzi_mini_program_sheet")
                mouseClick(findChild(page, "miniProgramClose"))
                tryVerify(function() { return openPage() === null }, 10000)
            } finally {
                closeLeft()
                editor.text = ""
                EndToEnd.usePhoneLayout(false)
            }
        }

        // Collectibles: the phrase's wallet on the assets home, its "NFT" tab with the six demo collectibles in
        // the three picture forms, one's detail (in a dialog here), then "Asset Card" from the top bar.
        function test_09zzzzh_collectibles() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const phraseId = "9b15219d8a265bea595193c611ad3e71"
            const phrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about"
            const settled = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width + "," + item.height
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            const typeIn = function(field, text) {
                mouseClick(findChild(field, "input") || field)
                for (let i = 0; i < text.length; ++i)
                    keyClick(text[i])
            }
            const closeReminder = function() {
                if (shownInWindow("actionSheetList") === null) return
                DialogHost.popRoutes(1)
                tryVerify(function() { return shownInWindow("actionSheetList") === null }, 10000)
            }
            const leave = function() {
                for (const name of ["walletPasswordDialog", "walletSendNftPage", "nftAssetManagementPage",
                                    "nftCollectionDetailPage"]) {
                    const page = shownInWindow(name)
                    if (page !== null) DialogHost.popRoute(page)
                }
                EndToEnd.openLocation("/channels/" + community)
                tryVerify(function() { return EndToEnd.location().indexOf("/channels/") === 0 }, 10000)
            }
            try {
                WalletScreens.showImportWalletSheet(false)
                mouseClick(settled("actionRow_1"))
                const importPage = settled("importWalletPage")
                typeIn(findChild(importPage, "importSecretField"), phrase)
                typeIn(findChild(importPage, "importPasswordField"), "wallet1")
                typeIn(findChild(importPage, "importConfirmField"), "wallet1")
                mouseClick(findChild(importPage, "importSubmit"))
                tryVerify(function() { return shownInWindow("importWalletPage") === null
                                              || (Toast.current !== null && Toast.current.text === "Wallet already exists") },
                          15000, "imported or present")
                if (shownInWindow("importWalletPage") !== null) {
                    DialogHost.popRoute(importPage)
                    tryVerify(function() { return shownInWindow("importWalletPage") === null }, 10000)
                    click("userBarAssets")
                }
                let home = settled("myAssetsPage")
                wait(1000)
                closeReminder()
                clickUntil(function() { return findChild(home, "walletTitle") },
                           function() { return shownInWindow("walletCard_" + phraseId) !== null })
                const card = settled("walletCard_" + phraseId)
                wait(600)
                mouseClick(card, 20, card.height / 2)
                tryVerify(function() { return shownInWindow("walletListSheet") === null }, 10000, "the sheet closed")
                wait(500)
                closeReminder()

                // The "NFT" tab on Ethereum: the six collectibles.
                home.homeAssets.chooseNetwork("ethereum")
                const tabs = findChild(home, "assetsTabs")
                clickUntil(function() { return findChild(tabs, "tab1") || tabs },
                           function() { return findChild(home, "assetsNftTab") !== null })
                const grid = findChild(home, "assetsNftTab")
                tryVerify(function() { return grid.model.count === 6 }, 20000, "the six collectibles")
                tryVerify(function() { const t = findChild(home, "nftTile_1"); return t !== null
                                       && findChild(t, "nftSvg") !== null && findChild(t, "nftSvg").ready }, 20000,
                          "the inline SVG drawn")
                tryVerify(function() { const t = findChild(home, "nftTile_2"); return t !== null
                                       && findChild(t, "nftSvg") !== null && findChild(t, "nftSvg").ready }, 20000,
                          "the SVG file drawn")
                findChild(home, "myAssetsScroller").contentY = 200
                wait(500)
                for (const dark of [false, true]) {
                    ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                    tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                    wait(300)
                    shoot(dark ? "e2e_09zzzzh_nft_grid_dark" : "e2e_09zzzzh_nft_grid_light", true)
                }
                ThemeSwitcher.mode = ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)

                // A tile's detail: the ERC-721 with its copy rows and "Send".
                mouseClick(findChild(home, "nftTile_0"))
                const detail = settled("nftCollectionDetailPage")
                tryVerify(function() { return findChild(detail, "nftDetailTitle").text === "Harbour Key #1" }, 10000)
                verify(findChild(detail, "nftSendButton").visible, "the assets home's detail sends")
                // The rows below the picture, scrolled into view first.
                const holder = findChild(detail, "nftDetailRow_0")
                const scroller = findChild(detail, "nftDetailScroller")
                scroller.contentY = Math.max(0, holder.mapToItem(scroller.contentItem, 0, 0).y - 40)
                tryVerify(function() { const y = holder.mapToItem(scroller, 0, 0).y
                                       return y >= 0 && y + holder.height <= scroller.height - 80 }, 10000, "the row in view")
                mouseClick(holder)
                tryVerify(function() { return Toast.current !== null && Toast.current.text === "Copied" }, 10000, "copied")
                wait(500)
                shoot("e2e_09zzzzh_nft_detail", true)

                // "Send": the detail gives way to the collectible's send page, whose transfer moves it on the chain.
                mouseClick(findChild(detail, "nftSendButton"))
                tryVerify(function() { return shownInWindow("nftCollectionDetailPage") === null }, 10000, "the detail closed")
                const sendPage = settled("walletSendNftPage")
                typeIn(findChild(sendPage, "sendNftAddressField"), "0x2CfF890f0378a11913B6129B2E97417a2c302680")
                wait(300)
                shoot("e2e_09zzzzh_nft_send", true)
                mouseClick(findChild(sendPage, "sendNftConfirm"))
                const password = settled("walletPasswordDialog")
                typeIn(findChild(password, "walletPasswordInput"), "wallet1")
                mouseClick(findChild(password, "walletPasswordOk"))
                tryVerify(function() { return Toast.current !== null && Toast.current.text === "Successful transaction" },
                          30000, "the collectible sent")
                tryVerify(function() { return shownInWindow("walletSendNftPage") === null }, 10000, "the send page closed")
                tryVerify(function() { return EndToEnd.location().indexOf("/my-assets") === 0 }, 10000,
                          "the assets home, not the detail again")
                home = settled("myAssetsPage")

                // "Asset Card": the display switch, the card and the six rows.
                clickUntil(function() { return findChild(home, "collectibleSettingsButton") },
                           function() { return shownInWindow("nftAssetManagementPage") !== null })
                const manage = settled("nftAssetManagementPage")
                tryVerify(function() { return findChild(manage, "assetCardRow_5") !== null }, 20000, "the six rows")
                const cards = findChild(manage, "assetCardSection")
                verify(cards.visible, "display is on for the demo")
                tryVerify(function() { return Toast.current === null }, 15000, "the send's toast gone")
                wait(300)
                shoot("e2e_09zzzzh_asset_card", true)

                // "Edit card": a full card gives up its first entry, then a collectible not on it is added and saved.
                const save = findChild(manage, "assetCardSave")
                clickUntil(function() { return findChild(manage, "assetCardEditToggle") },
                           function() { return save.visible })
                verify(!save.enabled, "nothing to save before a change")
                const remove0 = findChild(manage, "assetCardRemove_0")
                if (findChild(manage, "assetCardSlot_3").filled) {
                    mouseClick(remove0)
                    tryVerify(function() { return !findChild(manage, "assetCardSlot_3").filled }, 10000, "a slot freed")
                }
                const list = findChild(manage, "assetCardList")
                let added = -1
                for (let i = 0; i < 6 && added < 0; ++i) {
                    list.positionViewAtIndex(i, ListView.Contain)
                    const row = findChild(manage, "assetCardRow_" + i)
                    const add = row === null ? null : findChild(row, "assetCardAdd")
                    if (add === null || !add.visible || !add.enabled) continue
                    tryVerify(function() { const y = row.mapToItem(list, 0, 0).y
                                           return y >= 0 && y + row.height <= list.height }, 10000, "the row in view")
                    mouseClick(add)
                    // The rows are made again for the changed card: find this one again.
                    tryVerify(function() { const again = findChild(manage, "assetCardRow_" + i)
                                           const mark = again === null ? null : findChild(again, "assetCardAdded")
                                           return mark !== null && mark.visible }, 10000, "added to the card")
                    added = i
                }
                verify(added >= 0, "a collectible to add")
                tryVerify(function() { return save.enabled }, 10000, "a change to save")
                wait(300)
                shoot("e2e_09zzzzh_asset_card_edit", true)
                mouseClick(save)
                tryVerify(function() { return !save.visible }, 15000, "saved, edit mode left")
                verify(findChild(manage, "assetCardSlot_0").filled, "the card keeps its entries")
                DialogHost.popRoute(manage)
                tryVerify(function() { return shownInWindow("nftAssetManagementPage") === null }, 10000)
            } finally {
                ThemeSwitcher.mode = ThemeSwitcher.Light
                leave()
            }
        }

        // The question editor from "Publish Question" (a title, a mention, a picture), the question first in "All",
        // then "Write Answer" on it and the answer in its list. Left on "welcome".
        function test_09zzzzf_qaEditors() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const channel = EndToEnd.channelIdByName(guild, "Questions")
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            const layer = window.Window.window.contentItem
            const title = "Which tide suits the harbour walk best?"
            EndToEnd.openLocation("/channels/" + guild + "/" + channel)
            let home = null, editor = null, answerEditor = null
            tryVerify(function() { home = find("landscapeQuestionHomePage"); return home !== null && home.visible }, 15000,
                      "the desktop question home")
            try {
                home.closeDetail()
                clickUntil(function() { return findChild(home.listHome, "customTab0") }, function() { return home.listHome.state.currentIndex === 0 })
                const ask = findChild(home.listHome, "questionHomeAsk")
                tryVerify(function() { return ask.visible }, 10000, "the ask button")
                clickUntil(function() { return ask }, function() { editor = findChild(layer, "questionPublishPage"); return editor !== null && editor.visible })
                tryVerify(function() { return editor.frame.body !== null }, 10000, "the question dialog")
                editor.editor.title = title
                const body = editor.frame.body
                body.field.forceActiveFocus()
                body.field.text = "Asking "
                body.field.cursorPosition = body.field.length
                body.insertMention("@Bot", "@{!" + EndToEnd.demoId("bot") + "}")
                wait(200)
                verify(!body.mentionPicker.busy, "a mention put in opens no picker")
                body.field.insert(body.field.length, "and everyone who walks it")
                tryVerify(function() { return editor.editor.content.indexOf("@{!") >= 0 }, 10000, "the mention")
                const picture = EndToEnd.screenshot("e2e_09zzzzf_question_picture")
                let saved = false
                home.grabToImage(function(r) { saved = r.saveToFile(picture) }, Qt.size(240, 160))
                tryVerify(function() { return saved }, 10000)
                EndToEnd.answerOpenFilesWith([picture])
                editor.editor.addMedia()
                tryVerify(function() { return editor.editor.mediaLength === 1 }, 10000, "the picture")
                EndToEnd.answerOpenFilesWith([])
                wait(300)
                shoot("e2e_09zzzzf_question_dialog", true)
                // Leaving a changed question asks to keep it; "retain" keeps the draft, the ask button shows its dot
                // and restores it.
                editor.editor.leave()
                const retain = function() {
                    return shownInWindow("dialogOkButton", function(b) { return b.label === "retain" })
                }
                tryVerify(function() { return retain() !== null }, 10000, "the keep-or-drop prompt")
                wait(300)
                shoot("e2e_09zzzzf_keep_prompt", true)
                clickUntil(retain, function() { return retain() === null })
                tryVerify(function() { return findChild(layer, "questionPublishPage") === null }, 10000, "the editor closed")
                editor = null
                tryVerify(function() { return findChild(ask, "questionHomeAskDot").visible }, 10000, "the draft dot")
                clickUntil(function() { return ask }, function() { editor = findChild(layer, "questionPublishPage"); return editor !== null && editor.visible })
                tryVerify(function() { return editor.editor.title === title && editor.editor.mediaLength === 1 }, 10000, "the draft restored")
                verify(editor.editor.content.indexOf("@{!") >= 0)
                verify(editor.editor.canPublish)
                editor.editor.publish()
                tryVerify(function() { return findChild(layer, "questionPublishPage") === null }, 10000, "the dialog closed")
                editor = null
                let card = null
                tryVerify(function() {
                    const l = findChild(home.listHome, "questionListPage0")
                    const cards = l ? findChild(l, "questionList") : null
                    if (!cards || cards.count === 0) return false
                    cards.positionViewAtBeginning()
                    // First after the pinned ones.
                    for (let i = 0; i < Math.min(cards.count, 4) && card === null; ++i) {
                        const c = cards.itemAtIndex(i)
                        if (c && c.title === title) card = c
                    }
                    return card !== null
                }, 20000, "the question first in All")
                // The new question beside the list, then "Write Answer" on it: text, "Publish", the answer in its list.
                // The list scrolls to its top after the new question: the card is pressed once it rests, and again
                // should a press land on the card that stood there before.
                const wanted = card.postId
                let last = ""
                tryVerify(function() {
                    const p = card.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y
                    const still = now === last
                    last = now
                    return still && card.visible && p.y >= 0
                }, 10000, "the new card at rest")
                clickUntil(function() { return card }, function() { return home.detailPage !== null && home.selectedId === wanted })
                const pane = home.detailPage
                tryVerify(function() { return pane.detail.view === "question" && pane.detail.title === title }, 20000,
                          "the new question beside the list")
                tryVerify(function() { return pane.detail.listEnd === "empty" }, 15000, "no answers yet")
                const write = findChild(pane, "questionDetailWriteAnswer")
                clickUntil(function() { return write }, function() {
                    answerEditor = findChild(layer, "answerPublishPage")
                    return answerEditor !== null && answerEditor.visible
                })
                tryVerify(function() { return answerEditor.frame !== null && answerEditor.frame.body !== null }, 15000,
                          "the answer dialog")
                compare(answerEditor.editor.questionTitle, title)
                verify(!answerEditor.editor.canPublish, "nothing to publish yet")
                const answerText = "The morning ebb, before the boats go out."
                answerEditor.frame.body.field.forceActiveFocus()
                answerEditor.frame.body.field.text = answerText
                tryVerify(function() { return answerEditor.editor.canPublish }, 10000, "the answer's text")
                wait(300)
                shoot("e2e_09zzzzf_answer_dialog", true)
                answerEditor.editor.publish()
                tryVerify(function() { return findChild(layer, "answerPublishPage") === null }, 10000, "the answer dialog closed")
                answerEditor = null
                tryVerify(function() {
                    if (pane.detail.count < 1) return false
                    pane.list.positionViewAtBeginning()
                    const row = pane.list.itemAtIndex(0)
                    return row !== null && row.content.indexOf("morning ebb") >= 0 && row.status === "sent"
                }, 20000, "the answer in its list")
                wait(300)
                shoot("e2e_09zzzzf_answer_in_list")
            } finally {
                const prompt = shownInWindow("dialogOkButton", function(b) { return b.label === "retain" })
                if (prompt) DialogHost.popRoute(prompt)
                if (editor) DialogHost.popRoute(editor)
                if (answerEditor) DialogHost.popRoute(answerEditor)
                if (home) home.closeDetail()
                EndToEnd.openLocation("/channels/" + guild + "/" + welcome)
                tryVerify(function() { return find("landscapeQuestionHomePage") === null }, 10000)
            }
        }

        // The demo group chat's settings: "Invitation management" lists the group's own codes, without the
        // community's suspension.
        function test_09zzzzq_communitySettingsRest() {
            const layer = window.Window.window.contentItem
            const still = function(item) {
                let last = null
                tryVerify(function() {
                    if (!item || !item.visible || item.width <= 0) return false
                    const at = item.mapToItem(null, 0, 0)
                    const same = last !== null && last.x === at.x && last.y === at.y
                    last = at
                    return same
                }, 10000)
                return item
            }
            const entry = function() {
                return shownInWindow("menuEntry", c => c.entry && c.entry.label === "Group chat settings")
            }
            let dialog = findChild(layer, "userSettingsDialog")
            if (dialog) dialog.close()
            const group = EndToEnd.demoValue("group:Weekend Hikers")
            click("railItem_dm")
            const conversations = find("dmListView")
            const groupRow = function() {
                for (let i = 0; conversations !== null && i < conversations.count; ++i) {
                    const r = conversations.itemAtIndex(i)
                    if (r !== null && r.channelId === group) return r
                }
                return null
            }
            try {
                tryVerify(function() { return groupRow() !== null }, 10000)
                tryVerify(function() {
                    if (entry() === null) mouseClick(groupRow(), 120, 27, Qt.RightButton)
                    return entry() !== null
                }, 15000)
                tryVerify(function() { return laidOutInMenu(entry()) }, 10000)
                mouseClick(still(entry()))
                tryVerify(function() { dialog = findChild(layer, "userSettingsDialog"); return dialog !== null }, 10000)
                still(dialog)
                for (const g of dialog.model.groups)
                    for (const e of g.items)
                        if (e.label === "Invitation management") dialog.choose(e.value)
                let page = null
                tryVerify(function() { page = findChild(dialog, "communityInviteWebPage"); return page !== null }, 10000)
                tryVerify(function() { return page.table !== null && !page.table.pager.loading && !page.table.pager.firstLoad }, 15000)
                compare(findChild(page, "settingsHeading").text, "Invitation management")
                verify(page.groupPage)
                verify(EndToEnd.requestCount("GET", "/v1/groups/invites/list") > 0, "the group's codes asked for")
                still(findChild(page, "settingsHeading"))
                shoot("e2e_09zzzzq_group_invitations", true)
            } finally {
                dialog = findChild(layer, "userSettingsDialog")
                if (dialog) dialog.close()
                tryVerify(function() { return findChild(layer, "userSettingsDialog") === null }, 10000)
                mouseClick(findChild(find("railList"), "railItem_" + community))
                tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            }
        }

        // Under a phone's browser the portrait question home's ask button opens the question editor's page, and a
        // question's "Write Answer" the answer editor's page; both close untouched at once.
        function test_09zzzzn_questionsRest() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const channel = EndToEnd.channelIdByName(guild, "Questions")
            const layer = window.Window.window.contentItem
            EndToEnd.useLayout("mobile-browser")
            let page = null, editor = null, detail = null, answerEditor = null
            try {
                EndToEnd.openLocation("/channel/qa/" + guild + "/" + channel)
                tryVerify(function() { page = findChild(layer, "questionHomePage"); return page !== null && page.visible }, 15000,
                          "the portrait question home")
                const ask = findChild(page, "questionHomeAsk")
                tryVerify(function() { return ask.visible }, 10000, "the ask button")
                // A question an earlier step published may still be going up: the button refuses until it is done.
                clickUntil(function() { return ask }, function() {
                    editor = findChild(layer, "questionPublishPage")
                    return editor !== null && editor.visible
                }, 2000)
                tryVerify(function() { return findChild(editor, "publishEditorMobile") !== null && editor.frame.body !== null }, 15000,
                          "the question page")
                wait(300)
                shoot("e2e_09zzzzn_question_page_phone", true)
                editor.editor.leave()
                tryVerify(function() { return findChild(layer, "questionPublishPage") === null }, 10000, "the question page closed")
                editor = null

                clickUntil(function() { return findChild(page, "customTab1") }, function() { return page.state.currentIndex === 1 })
                let cards = null, card = null
                tryVerify(function() {
                    const l = findChild(page, "questionListPage1")
                    cards = l ? findChild(l, "questionList") : null
                    return l !== null && !l.model.loading && l.model.count > 0 && cards !== null
                }, 15000, "the featured questions")
                tryVerify(function() { card = cards.itemAtIndex(0); return card !== null && card.visible }, 10000)
                clickUntil(function() { return card }, function() {
                    detail = findChild(layer, "questionDetailPage")
                    return detail !== null && detail.visible
                })
                tryVerify(function() { return detail.detail.view === "question" && detail.visible }, 15000, "the question")
                wait(300)
                verify(findChild(layer, "circleDetailPage") === null, "only the question opened")
                const write = findChild(detail, "questionDetailWriteAnswer")
                tryVerify(function() { return write.visible }, 10000, "Write Answer")
                clickUntil(function() { return write }, function() {
                    answerEditor = findChild(layer, "answerPublishPage")
                    return answerEditor !== null && answerEditor.visible
                })
                tryVerify(function() { return answerEditor.frame !== null && findChild(answerEditor, "publishEditorMobile") !== null },
                          15000, "the answer page")
                compare(answerEditor.editor.questionTitle, detail.detail.title)
                wait(300)
                shoot("e2e_09zzzzn_answer_page_phone", true)
                answerEditor.editor.leave()
                tryVerify(function() { return findChild(layer, "answerPublishPage") === null }, 10000, "the answer page closed")
                answerEditor = null
            } finally {
                const prompt = shownInWindow("dialogOkButton", function(b) { return b.label === "retain" })
                if (prompt) DialogHost.popRoute(prompt)
                if (answerEditor) DialogHost.popRoute(answerEditor)
                if (editor) DialogHost.popRoute(editor)
                if (detail) DialogHost.popRoute(detail)
                if (page) DialogHost.popRoute(page)
                EndToEnd.useLayout("")
            }
            tryVerify(function() { return findChild(layer, "questionHomePage") === null && findChild(layer, "questionDetailPage") === null }, 10000)
        }

        // The receive page's QR code read back by the send page's scanner: the recipient field gets exactly the
        // address the code shows. Left on "welcome".
        function test_09zzzzp_walletRest() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const phraseId = "9b15219d8a265bea595193c611ad3e71"
            const phrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about"
            const address = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94"
            const settled = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width + "," + item.height
                    const same = now === last
                    last = now
                    return same
                }, 10000, name)
                return item
            }
            const typeIn = function(field, text) {
                mouseClick(findChild(field, "input") || field)
                for (let i = 0; i < text.length; ++i)
                    keyClick(text[i])
            }
            const closeReminder = function() {
                if (shownInWindow("actionSheetList") === null) return
                DialogHost.popRoutes(1)
                tryVerify(function() { return shownInWindow("actionSheetList") === null }, 10000)
            }
            try {
                WalletScreens.showImportWalletSheet(false)
                mouseClick(settled("actionRow_1"))
                const importPage = settled("importWalletPage")
                typeIn(findChild(importPage, "importSecretField"), phrase)
                typeIn(findChild(importPage, "importPasswordField"), "wallet1")
                typeIn(findChild(importPage, "importConfirmField"), "wallet1")
                mouseClick(findChild(importPage, "importSubmit"))
                tryVerify(function() { return shownInWindow("importWalletPage") === null
                                              || (Toast.current !== null && Toast.current.text === "Wallet already exists") },
                          15000, "imported or present")
                if (shownInWindow("importWalletPage") !== null) {
                    DialogHost.popRoute(importPage)
                    tryVerify(function() { return shownInWindow("importWalletPage") === null }, 10000)
                    click("userBarAssets")
                }
                let home = settled("myAssetsPage")
                wait(1000)
                closeReminder()
                clickUntil(function() { return findChild(home, "walletTitle") },
                           function() { return shownInWindow("walletCard_" + phraseId) !== null })
                const card = settled("walletCard_" + phraseId)
                wait(600)
                mouseClick(card, 20, card.height / 2)
                tryVerify(function() { return shownInWindow("walletListSheet") === null }, 10000, "the sheet closed")
                wait(500)
                closeReminder()
                home.homeAssets.chooseNetwork("all")

                // The ETH address's receive page: its code saved as a picture by "Save Image". The rows are made
                // again for the network chosen, so each press finds the row anew.
                const tabs = findChild(home, "assetsTabs")
                clickUntil(function() { return findChild(tabs, "tab0") || tabs },
                           function() { return findChild(home, "tokenRow_ETH") !== null })
                clickUntil(function() { return findChild(home, "tokenRow_ETH") },
                           function() { return shownInWindow("walletTokenSheet") !== null }, 3000)
                const sheet = settled("walletTokenSheet")
                mouseClick(findChild(sheet, "transfer_receive"))
                tryVerify(function() { return shownInWindow("walletTokenSheet") === null }, 10000, "the sheet closed")
                const receive = settled("walletReceiveTokenPage")
                tryCompare(findChild(receive, "receiveQr"), "qrData", address, 10000)
                const boundary = findChild(receive, "receiveQrBoundary")
                waitForRendering(boundary)
                const picture = EndToEnd.screenshot("e2e_09zzzzp_receive_code")
                EndToEnd.answerSaveDialogWith(picture)
                const saveButton = findChild(receive, "receiveOutlined")
                compare(saveButton.label, "Save Image")
                mouseClick(saveButton)
                tryVerify(function() { return Toast.current !== null && Toast.current.text === "Successfully saved" },
                          10000, "the code saved")
                EndToEnd.answerSaveDialogWith("")
                DialogHost.popRoute(receive)
                tryVerify(function() { return shownInWindow("walletReceiveTokenPage") === null }, 10000)

                // A receive link of that address opens its page again.
                EndToEnd.openSchemeLink("korvella://web3/wallet-receive-token?address=" + address)
                const linked = settled("walletReceiveTokenPage")
                tryCompare(findChild(linked, "receiveQr"), "qrData", address, 10000)
                DialogHost.popRoute(linked)
                tryVerify(function() { return shownInWindow("walletReceiveTokenPage") === null }, 10000)

                // The send page's scan icon reads that picture into the recipient field.
                home = settled("myAssetsPage")
                mouseClick(findChild(home, "transfer_send"))
                const picker = settled("walletChooseNetworkPage")
                tryVerify(function() { return findChild(picker, "tokenRow_ETH") !== null }, 20000, "the picker's ETH row")
                mouseClick(findChild(picker, "tokenRow_ETH"))
                const page = settled("walletSendTokenPage")
                const field = findChild(page, "sendAddressField")
                compare(field.text, "")
                mouseClick(findChild(field, "addressScanButton"))
                const scanner = settled("scanQrCodePage")
                EndToEnd.answerImagePickWith(picture)
                mouseClick(findChild(scanner, "scanPhoto"))
                tryVerify(function() { return shownInWindow("scanQrCodePage") === null }, 10000, "the scanner closed with the code")
                tryCompare(field, "text", address, 10000)
            } finally {
                for (const name of ["scanQrCodePage", "walletSendTokenPage", "walletChooseNetworkPage",
                                    "walletReceiveTokenPage", "walletTokenSheet"]) {
                    const open = shownInWindow(name)
                    if (open !== null) DialogHost.popRoute(open)
                }
                EndToEnd.openLocation("/channels/" + community)
                tryVerify(function() { return EndToEnd.location().indexOf("/channels/") === 0 }, 10000)
            }
        }

        // Mira shares the guild's media post into "general": its link card opens the post dialog with the clip and
        // the three pictures in the pane; the comments' next page loads at the end; a like is given and taken back.
        function test_09zzzzl_circleDialogRest() {
            let page = shownInWindow("circleDetailWebPage")
            if (page) DialogHost.popRoute(page)
            page = null
            const post = EndToEnd.demoId("circleMediaPost")
            const prefix = "A clip and three pictures from the pier: "
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general && view() !== null && view().count > 0 },
                      10000, "general")
            EndToEnd.pushPeerMessage(general, prefix + "https://share.korvella.app/circle/" + EndToEnd.demoId("circle")
                                              + "/post/" + post)
            let at = -1
            tryVerify(function() {
                for (let i = 0; i < Math.min(view().count, 5) && at < 0; ++i)
                    if (String(row(i).content).indexOf(prefix) === 0) at = i
                return at >= 0
            }, 15000, "Mira's message")
            const cards = restingRow(at, 1).cards
            let card = null
            tryVerify(function() {
                card = findChild(cards.children[0], "linkPreviewCard")
                return card !== null && card.visible && card.width === 220
            }, 10000, "the post's card")
            const top = function() { return card.mapToItem(view(), 0, 0).y }
            tryVerify(function() {
                const y = top()
                if (y < 0 || y + card.height > view().height) {
                    view().contentY += y - 40
                    return false
                }
                return !find("messageList").scrolling
            }, 10000, "the card in view")
            try {
                mouseMove(card)
                clickUntil(function() { return card },
                           function() { page = shownInWindow("circleDetailWebPage"); return page !== null })
                tryCompare(page.detail, "view", "post", 15000)
                compare(page.detail.postId, post)
                compare(page.detail.images.length, 4)
                verify(page.detail.images[0].isVideo, "the clip first")
                verify(findChild(page, "circleWebMediaPane") !== null, "the media pane")
                tryVerify(function() { return page.comments.count >= 20 && page.comments.listEnd !== "loading" }, 15000,
                          "the first page of comments")
                tryVerify(function() { return findChild(page, "postLike") !== null }, 10000)
                wait(500)
                shoot("e2e_09zzzzl_circle_media_post", true)
                tryVerify(function() { page.list.positionViewAtEnd(); return page.comments.count === 25 }, 15000,
                          "the next page of comments")
                page.list.positionViewAtBeginning()
                const like = findChild(page, "postLike")
                tryVerify(function() { return like.visible && like.mapToItem(page, 0, 0).y > 0 && !page.list.moving }, 10000)
                const liked = page.detail.liked
                mouseClick(like)
                tryVerify(function() { return page.detail.liked !== liked }, 10000, "the like")
                mouseClick(like)
                tryVerify(function() { return page.detail.liked === liked }, 10000, "the like taken back")
            } finally {
                if (page) DialogHost.popRoute(page)
                tryVerify(function() { return shownInWindow("circleDetailWebPage") === null }, 10000)
            }
        }

        // Under the phone layout the Me tab's "My Dynamics": the count of the user's own posts over their cards, the
        // community filter's sheet choosing a community, then "All communities" again. Then the long article editor
        // in a phone's browser.
        function test_09zzzzm_circleEditorAndLists() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const still = function(name) {
                let item = null, last = ""
                tryVerify(function() {
                    item = shownInWindow(name)
                    if (item === null || item.width <= 0) return false
                    const p = item.mapToItem(null, 0, 0)
                    const now = p.x + "," + p.y + "," + item.width
                    const same = now === last && p.x >= 0 && p.x + item.width <= window.Window.window.width + 0.5
                    last = now
                    return same
                }, 15000, name)
                return item
            }
            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.openLocation("/channels/" + community)
                mouseClick(still("homeTab_2"))
                const me = still("myProfileTab")
                tryVerify(function() { return me.header.ready }, 10000)
                // An earlier step may have left the tab scrolled to its end: the entry is at the top.
                const scroller = findChild(me, "myProfileScroller")
                scroller.contentY = scroller.originY
                const dynamics = still("mySettings_myDynamics")
                clickUntil(function() { return dynamics }, function() { return shownInWindow("circleMyPage") !== null })
                let page = null
                tryVerify(function() { page = shownInWindow("circleMyPage"); return page !== null && page.width > 0 }, 15000,
                          "My Dynamics")
                tryVerify(function() { return page.list.view === "ready" && page.list.total > 0 }, 15000,
                          "the own posts " + page.list.view + " " + page.list.total)
                const all = page.list.total
                verify(findChild(page, "circleMyTotal").text.indexOf(">" + all + "</font>") > 0)
                wait(300)
                shoot("e2e_circle_my_dynamics_phone", true)

                const guild = "circleCommunity_Korvella Guild"
                clickUntil(function() { return findChild(page, "circleMyFilter") },
                           function() { return shownInWindow(guild) !== null })
                const row = still(guild)
                shoot("e2e_circle_my_filter_sheet_phone", true)
                mouseClick(row)
                tryVerify(function() { return shownInWindow("circleCommunitiesSheet") === null }, 10000)
                tryCompare(findChild(page, "circleMyFilterName"), "text", "Korvella Guild", 10000)
                tryVerify(function() { return page.list.total >= 0 && page.list.total <= all && page.list.view !== "loading" },
                          15000, "the guild's own posts")
                clickUntil(function() { return findChild(page, "circleMyFilter") },
                           function() { return shownInWindow("circleCommunityAll") !== null })
                mouseClick(still("circleCommunityAll"))
                tryCompare(page.list, "communityId", "", 10000)
                tryCompare(page.list, "total", all, 15000)
                verify(DialogHost.popRoute(page))
                tryVerify(function() { return shownInWindow("circleMyPage") === null }, 10000)
                mouseClick(still("homeTab_0"))
                tryVerify(function() { return shownInWindow("myProfileTab") === null }, 10000)
            } finally {
                const sheet = shownInWindow("circleCommunitiesSheet")
                if (sheet) DialogHost.popRoute(sheet)
                const left = shownInWindow("circleMyPage")
                if (left) DialogHost.popRoute(left)
                EndToEnd.usePhoneLayout(false)
                EndToEnd.openLocation("/channels/" + community)
            }
            tryVerify(function() { return find("homeBottomNavigationBar") !== null && !find("homeBottomNavigationBar").visible },
                      10000)

            // In a phone's browser "Long article" opens the editor as a page of its own: the topic row under the
            // body and the full-width button; closed unchanged, it goes at once.
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const entry = function(label) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label === label) found = c
                        else walk(c)
                    }
                }
                walk(UiHost.layer.popupLayer)
                return found
            }
            // The circle home opens on the desktop; the editor made after the switch takes the phone browser's form.
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            clickUntil(function() { return shownInWindow("channelRow_" + welcome) },
                       function() { return EndToEnd.selectedChannel() === welcome })
            let home = null
            clickUntil(function() { return shownInWindow("circleRow") },
                       function() { home = shownInWindow("circleHomePage"); return home !== null })
            EndToEnd.useLayout("mobile-browser")
            EndToEnd.useMobileBrowserAgent(true)
            let article = null
            try {
                const publish = findChild(home, "publishPostButton")
                tryVerify(function() { return publish.visible && publish.width > 0 }, 10000)
                tryVerify(function() {
                    if (entry("Long article") === null) mouseClick(publish)
                    return entry("Long article") !== null
                }, 15000, "the type menu")
                tryVerify(function() { return laidOutInMenu(entry("Long article")) }, 10000)
                mouseMove(entry("Long article"))
                clickUntil(function() { return entry("Long article") },
                           function() { article = shownInWindow("circlePublishRichTextPage"); return article !== null })
                tryVerify(function() { return article.mobile && article.editor.webReady && article.editorView !== null }, 30000,
                          "the phone editor")
                const row = findChild(article, "circleTopicRow")
                tryVerify(function() { return row.visible && row.height > 0 }, 10000, "the topic row")
                const button = findChild(article, "circleRichTextPublish")
                verify(button.width > article.width - 40, "the full-width button")
                verify(!article.editor.isChanged)
                wait(300)
                shoot("e2e_circle_long_article_mobile", true)
                // Writing: the cover, topic and button make way for the end-editing action.
                mouseClick(findChild(article, "circleRichTextBox"))
                verify(EndToEnd.runInEditor(article.editorView.surface,
                                            "document.querySelector('.qv-webview-title-input').focus();"))
                tryVerify(function() { return article.editor.editing }, 15000, "the editing layout")
                const cover = findChild(article, "circleRichTextCoverArea")
                tryCompare(cover, "height", 0, 10000)
                wait(300)
                shoot("e2e_circle_long_article_mobile_editing", true)
                mouseClick(findChild(article, "circleRichTextDone"))
                tryVerify(function() { return !article.editor.editing && cover.height > 0 }, 10000, "editing ended")
                ThemeSwitcher.mode = ThemeSwitcher.Dark
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(300)
                shoot("e2e_circle_long_article_mobile_dark", true)
                ThemeSwitcher.mode = ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                mouseClick(findChild(article, "circleRichTextClose"))
                tryVerify(function() { return shownInWindow("circlePublishRichTextPage") === null }, 10000, "closed unchanged")
                article = null
            } finally {
                if (article) DialogHost.popRoute(article)
                ThemeSwitcher.mode = ThemeSwitcher.Light
                EndToEnd.useMobileBrowserAgent(false)
                EndToEnd.useLayout("")
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return shownInWindow("circleHomePage") === null }, 10000)
        }

        // The bots' rests: Dice's installation card in "general" opens the add page for it; then, in a phone's
        // layout, the crowd's market shows ten of its twelve added apps and "View All" lists all twelve.
        function test_09zzzzo_botsRest() {
            const crowd = EndToEnd.demoId("crowd")
            const closeAll = function() {
                for (const name of ["robotMarketViewAllSheet", "appAddPage", "appIntegrationPage"]) {
                    const open = shownInWindow(name)
                    if (open) DialogHost.popRoute(open)
                    tryVerify(function() { return shownInWindow(name) === null }, 10000, name + " closed")
                }
            }
            try {
                closeAll()
                clickUntil(function() { return findChild(find("railList"), "railItem_" + community) },
                           function() { const pane = find("channelListPane"); return pane !== null && pane.communityId === community })
                const pane = find("channelListPane")
                tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
                mouseClick(findChild(pane, "channelRow_" + general))
                tryVerify(function() { return EndToEnd.selectedChannel() === general && view() !== null &&
                                              view().count > 0 }, 10000)
                let at = -1
                tryVerify(function() {
                    for (let i = 0; i < Math.min(view().count, 60) && at < 0; ++i)
                        if (String(row(i).content).indexOf("Add Dice to your community") === 0) at = i
                    if (at < 0 && view().count < 60) view().positionViewAtEnd()
                    return at >= 0
                }, 15000, "the installation link")
                const cards = restingRow(at, 1).cards
                let card = null
                tryVerify(function() {
                    card = findChild(cards, "linkPreviewCard")
                    return card !== null && findChild(card, "serviceCardTitle").text === "Dice"
                }, 15000, "Dice's card")
                const top = function() { return card.mapToItem(view(), 0, 0).y }
                tryVerify(function() {
                    const y = top()
                    if (y < 0 || y + card.height > view().height) {
                        view().contentY += y - 40
                        return false
                    }
                    return !find("messageList").scrolling
                }, 10000, "the card in view")
                shoot("e2e_09zzzzo_dice_card", false)
                clickUntil(function() { return findChild(card, "linkCardButton") },
                           function() { return shownInWindow("appAddPage") !== null })
                const add = shownInWindow("appAddPage")
                tryVerify(function() { return add.hasApp && add.model.groups.length > 0 }, 15000, "Dice and its rights")
                compare(add.app.name, "Dice")
                compare(add.model.communityId, community, "the community the card was read in")
                DialogHost.popRoute(add)
                tryVerify(function() { return shownInWindow("appAddPage") === null }, 10000)

                EndToEnd.usePhoneLayout(true)
                EndToEnd.openLocation("/app-Integration-page?community-id=" + crowd)
                let page = null
                tryVerify(function() {
                    page = shownInWindow("appIntegrationPage")
                    return page !== null && Math.abs(page.mapToItem(null, 0, 0).x) < 1 && !page.market.loading
                           && page.market.showAdded && page.market.addedCount === 12
                }, 15000, "the crowd's market")
                compare(page.market.stripApps.length, 10)
                const more = findChild(page, "appMarketViewAll")
                tryVerify(function() { return more.visible && more.width > 0 }, 10000)
                shoot("e2e_09zzzzo_crowd_market", true)
                page.showViewAll()
                let sheet = null
                tryVerify(function() {
                    sheet = shownInWindow("robotMarketViewAllSheet")
                    return sheet !== null && sheet.apps.length === 12
                }, 15000, "all twelve in the sheet")
                wait(400)  // the sheet's slide
                shoot("e2e_09zzzzo_crowd_view_all", true)
            } finally {
                closeAll()
                EndToEnd.usePhoneLayout(false)
            }
            clickUntil(function() { return findChild(find("railList"), "railItem_" + community) },
                       function() { const pane = find("channelListPane"); return pane !== null && pane.communityId === community })
        }

        // The administrator's view from both sides: on oneself nothing may be done; on a member below the owner
        // "Kick" asks, sends the removal, and the pane closes.
        function test_09zzzzz_adminViewSelfAndKick() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            const me = EndToEnd.myUserId()
            let panel = adminViewOf(me)
            for (const name of ["adminViewKick", "adminViewBan", "adminViewMute"])
                verify(!findChild(panel, name).actionEnabled, name + " on oneself")
            shoot("e2e_09zzzzz_admin_view_self", true)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return shownInWindow("adminMemberViewPanel") === null }, 10000)

            const mira = EndToEnd.demoValue("friend")
            panel = adminViewOf(mira)
            const kick = findChild(panel, "adminViewKick")
            tryVerify(function() { return kick.actionEnabled }, 10000)
            settleHubItem(kick)
            const sent = EndToEnd.requestCount("DELETE", "/v1/communities/remove_member/" + community)
            const ok = function() { return shownInWindow("dialogOkButton") }
            clickUntil(function() { return kick }, function() { return ok() !== null })
            settleHubItem(ok())
            shoot("e2e_09zzzzz_admin_view_kick", true)
            compare(EndToEnd.requestCount("DELETE", "/v1/communities/remove_member/" + community), sent, "nothing before OK")
            clickUntil(ok, function() {
                return EndToEnd.requestCount("DELETE", "/v1/communities/remove_member/" + community) === sent + 1 })
            tryVerify(function() { return shownInWindow("adminMemberViewPanel") === null }, 10000)
        }

        // Mira's shown collectibles on the collection page (her card's tiles open it), then under the phone layout
        // a tile's detail as a page of its own.
        function test_09zzzzw_collectionPages() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const mira = EndToEnd.userIdByName("mira")
            verify(mira !== "", "Mira in the demo")
            const leave = function() {
                for (const name of ["nftCollectionDetailPage", "nftCollectionListPage"]) {
                    const page = shownInWindow(name)
                    if (page !== null) DialogHost.popRoute(page)
                }
            }
            const openCollection = function() {
                EndToEnd.openLocation("/nft-collection-list?user-id=" + mira + "&network=ethereum")
                tryVerify(function() { return shownInWindow("nftCollectionListPage") !== null }, 10000, "the collection page")
                const page = shownInWindow("nftCollectionListPage")
                const grid = findChild(page, "collectionGrid")
                tryVerify(function() { return grid.model.count > 0 }, 20000, "her collectibles")
                tryVerify(function() { return findChild(page, "nftTile_0") !== null }, 10000, "the first tile")
                return page
            }
            try {
                let page = openCollection()
                wait(800)
                shoot("e2e_09zzzzw_collection_page", true)
                leave()
                tryVerify(function() { return shownInWindow("nftCollectionListPage") === null }, 10000)

                EndToEnd.usePhoneLayout(true)
                page = openCollection()
                clickUntil(function() { return findChild(page, "nftTile_0") },
                           function() { return shownInWindow("nftCollectionDetailPage") !== null })
                const detail = shownInWindow("nftCollectionDetailPage")
                tryVerify(function() { return findChild(detail, "nftDetailTitle") !== null
                                       && findChild(detail, "nftDetailTitle").text !== "" }, 10000, "the detail's title")
                verify(!findChild(detail, "nftSendButton").visible, "another user's collectible is not sent")
                wait(800)
                shoot("e2e_09zzzzw_phone_detail", true)
            } finally {
                leave()
                EndToEnd.usePhoneLayout(false)
                EndToEnd.openLocation("/channels/" + community)
                tryVerify(function() { return EndToEnd.location().indexOf("/channels/") === 0 }, 10000)
            }
        }

        // The drawn text of row `index` at rest with its card, and the point of `link` in it.
        // The first word (over three letters) of a card's title the circle home has loaded.
        function loadedCardWord(home) {
            let word = ""
            tryVerify(function() {
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && word === ""; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "circleItem" && c.visible && c.title.split(" ")[0].length > 3)
                            word = c.title.split(" ")[0]
                        else walk(c)
                    }
                }
                walk(home)
                return word.length > 0
            }, 15000, "a loaded post")
            return word
        }

        // The circle's search from its link in "general": a word of a card the home has loaded finds that post, in
        // two columns of card width. Then, in a phone's browser, the circle's topics page and its create page.
        function test_09zzzzx_circleSearchLinkAndPhoneTopics() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const circle = EndToEnd.demoId("circle")
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            let home = null
            clickUntil(function() { return shownInWindow("circleRow") },
                       function() { home = find("circleHomePage"); return home !== null && home.visible })
            const word = loadedCardWord(home)

            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general && view() !== null && view().count > 20 },
                      15000)
            const link = "https://korvella.app/circle_search_page?circle-id=" + circle
            let index = -1
            tryVerify(function() {
                for (let i = 0; i < Math.min(view().count, 60) && index < 0; ++i)
                    if (String(row(i).content).indexOf("Look through the circle") === 0) index = i
                if (index < 0 && view().count < 60) view().positionViewAtEnd()
                return index >= 0
            }, 15000, "the search link")
            const shown = restingLink(index, link, 0)
            const text = shown.text, at = shown.at
            mouseMove(text, at.x, at.y)
            let pressed = 0
            tryVerify(function() {
                if (find("circleSearchPage") !== null) return true
                if (Date.now() - pressed > 1000) { pressed = Date.now(); mouseClick(text, at.x, at.y) }
                return find("circleSearchPage") !== null
            }, 15000, "the search from its link")
            const search = find("circleSearchPage")
            try {
                const field = findChild(findChild(search, "postSearchField"), "searchInput")
                tryVerify(function() { return field !== null && field.visible }, 10000)
                clickUntil(function() { return field }, function() { return field.activeFocus })
                for (const ch of word) keyClick(ch)
                tryVerify(function() { return search.results.postCount > 0 && search.results.keyword === word }, 15000,
                          "results for " + word)
                compare(search.results.columns, 2)
                verify(search.results.placedWidth <= 2 * 260 + 24, "columns of card width")
                wait(300)
                shoot("e2e_09zzzzx_circle_search_link")
            } finally {
                if (find("circleSearchPage")) DialogHost.popRoute(find("circleSearchPage"))
            }
            tryVerify(function() { return find("circleSearchPage") === null }, 10000)

            EndToEnd.useLayout("mobile-browser")
            try {
                EndToEnd.openLocation("/recommended-topics-page?circle-id=" + circle + "&community-id=" + guild)
                let topics = null
                tryVerify(function() {
                    topics = shownInWindow("recommendedTopicsPage")
                    return topics !== null && topics.mobile && topics.topics.view === "ready"
                           && Math.abs(topics.mapToItem(null, 0, 0).x) < 1
                }, 15000, "the phone topics page")
                verify(topics.topics.count >= 3, "the demo circle's topics")
                wait(300)
                shoot("e2e_09zzzzx_circle_topics_phone", true)
                clickUntil(function() { return shownInWindow("createTopicsPage") === null ? findChild(topics, "topicsAddMobile") : null },
                           function() { return shownInWindow("createTopicsPage") !== null })
                let create = null
                tryVerify(function() {
                    create = shownInWindow("createTopicsPage")
                    return create !== null && create.mobile && Math.abs(create.mapToItem(null, 0, 0).x) < 1
                }, 15000, "the phone create page")
                wait(300)
                shoot("e2e_09zzzzx_circle_create_topic_phone", true)
            } finally {
                for (const name of ["createTopicsPage", "recommendedTopicsPage"]) {
                    const open = shownInWindow(name)
                    if (open) DialogHost.popRoute(open)
                    tryVerify(function() { return shownInWindow(name) === null }, 10000, name + " closed")
                }
                EndToEnd.useLayout("")
            }
        }

        // The screen once light and once dark ("<name>_light", "<name>_dark"), left light.
        function shootLightAndDark(name, wholeWindow) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
                wait(300)
                shoot(name + (dark ? "_dark" : "_light"), wholeWindow)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(function() { return !ThemeSwitcher.switching }, 10000)
        }

        // Opens "general" of the demo community with its history loaded.
        function openGeneral() {
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return findChild(pane, "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            tryVerify(function() { return view() !== null && view().count > 20 }, 15000)
        }

        // The drawn one of the items named `name` below `item` (a row holds a hidden copy of its text too).
        function shownChild(item, name) {
            if (!item || !item.visible) return null
            if (item.objectName === name && item.width > 0) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = shownChild(item.children[i], name)
                if (found) return found
            }
            return null
        }

        // Clicks the link of the newest message that starts with `prefix`.
        function clickLinkIn(prefix, link) {
            let index = -1
            tryVerify(function() {
                for (let i = 0; i < view().count; ++i)
                    if (String(row(i).content).indexOf(prefix) === 0) { index = i; return true }
                return false
            }, 10000, prefix)
            // Found again on every poll, since a row moving out of view may be recycled under a held item:
            // the same drawn text at the same place on two polls.
            let text = null
            let last = null
            tryVerify(function() {
                view().positionViewAtIndex(index, ListView.Center)
                const now = shownChild(view().itemAtIndex(index), "messageText")
                if (now === null) { text = null; return false }
                const at = now.mapToItem(null, 0, 0)
                const still = now === text && last !== null && at.x === last.x && at.y === last.y
                text = now
                last = at
                return still
            }, 10000)
            // The link may wrap: any point of it will do.
            let at = null
            for (let y = 2; y < text.height && at === null; y += 5)
                for (let x = 2; x < text.width && at === null; x += 4)
                    if (text.linkAt(x, y) === link) at = Qt.point(x, y)
            verify(at !== null, "the link is drawn")
            mouseMove(text, at.x, at.y)
            mouseClick(text, at.x, at.y)
        }

        // The message input's emoji panel: its manage tab opens the community's settings on the emoji page.
        function test_09zzzzt_emojiPanelOpensEmojiManagement() {
            openGeneral()
            const button = findChild(find("composerSlot"), "fieldEmoji")
            verify(button !== null)
            clickUntil(function() { return button }, function() { return button.isOpen && button.panel !== null })
            const manage = function() { return button.panel ? findChild(button.panel, "reactionTab_manage") : null }
            tryVerify(function() { return manage() !== null && manage().visible }, 10000)
            wait(400)  // the popover's opening animation
            clickUntil(manage, function() { return find("communityStickerManagementWebPage") !== null })
            tryVerify(function() { return !button.isOpen }, 10000)
            const page = find("communityStickerManagementWebPage")
            tryVerify(function() { return page.model.status === "data" && page.model.rows.rowCount() > 0 }, 10000)
            wait(300)
            shoot("e2e_09zzzzt_emoji_management_from_input", true)
            mouseClick(findChild(find("userSettingsDialog"), "settingsClose"))
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
        }

        // In a phone's browser "Post" opens the full-screen media editor: writing folds the media away under the
        // keyboard tool bar, "@" in the text opens the member sheet and the pick goes in as a mention; a system
        // back on the changed post asks whether to keep it, and "not retain" closes it.
        function test_09zzzzze_circleMediaEditorPhone() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const entry = function(label) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label === label) found = c
                        else walk(c)
                    }
                }
                walk(UiHost.layer.popupLayer)
                return found
            }
            const firstUser = function(sheet) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName.indexOf("atListUser_") === 0 && c.visible && c.height > 0) found = c
                        else walk(c)
                    }
                }
                walk(sheet)
                return found
            }
            const pictures = EndToEnd.useDemoPictures()
            verify(pictures !== "", "the demo pictures")
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            clickUntil(function() { return shownInWindow("channelRow_" + welcome) },
                       function() { return EndToEnd.selectedChannel() === welcome })
            let home = null
            clickUntil(function() { return shownInWindow("circleRow") },
                       function() { home = shownInWindow("circleHomePage"); return home !== null })
            EndToEnd.useLayout("mobile-browser")
            EndToEnd.useMobileBrowserAgent(true)
            let page = null
            try {
                const publish = findChild(home, "publishPostButton")
                tryVerify(function() { return publish.visible && publish.width > 0 }, 10000)
                tryVerify(function() {
                    if (entry("Post") === null) mouseClick(publish)
                    return entry("Post") !== null
                }, 15000, "the type menu")
                tryVerify(function() { return laidOutInMenu(entry("Post")) }, 10000)
                EndToEnd.answerOpenFilesWith([pictures + "/sunrise.png"])
                mouseMove(entry("Post"))
                clickUntil(function() { return entry("Post") },
                           function() { page = shownInWindow("circlePublishMediaPage"); return page !== null })
                EndToEnd.answerOpenFilesWith([])
                let form = null
                tryVerify(function() {
                    form = page.form
                    return form !== null && form.objectName === "circlePublishMediaMobile" && page.editor.mediaLength === 1
                           && Math.abs(page.mapToItem(null, 0, 0).x) < 1
                }, 15000, "the phone editor with the picture")
                wait(300)
                shoot("e2e_09zzzzze_media_editor_phone", true)

                clickUntil(function() { return form.titleField }, function() { return form.titleField.activeFocus })
                for (const ch of "Morning walk") keyClick(ch)
                tryCompare(page.editor, "title", "Morning walk", 10000)
                tryVerify(function() { return form.menuVisible }, 10000, "the editing mode")
                clickUntil(function() { return form.contentField }, function() { return form.contentField.activeFocus })
                for (const ch of "With ") keyClick(ch)
                keyClick("@")
                const sheet = function() { return form.pickers.picker.membersSheet }
                tryVerify(function() { return sheet() !== null && sheet().opened }, 10000, "the member sheet")
                tryVerify(function() { return firstUser(sheet().contentItem) !== null }, 15000, "the members")
                wait(300)
                shoot("e2e_09zzzzze_media_member_sheet_phone", true)
                clickUntil(function() { return firstUser(sheet().contentItem) },
                           function() { const row = firstUser(sheet().contentItem); return row !== null && row.ticked })
                mouseClick(findChild(sheet().contentItem, "portraitSheetDone"))
                tryVerify(function() { return !sheet().opened }, 10000)
                tryVerify(function() { return page.editor.content.indexOf("@{!") > 0 }, 10000, "the mention's markup")
                tryVerify(function() { return !form.pickers.busy && form.menuVisible && form.contentFocused }, 10000)
                tryCompare(findChild(form, "circleMediaArea"), "height", 0, 10000)
                wait(300)
                shoot("e2e_09zzzzze_media_editor_phone_editing", true)

                mouseClick(findChild(form, "circlePublishDone"))
                tryVerify(function() { return !form.menuVisible }, 10000, "editing ended")
                keyClick(Qt.Key_Back)
                tryVerify(function() { return shownInWindow("keepNotRetain") !== null }, 10000, "back asks first")
                wait(300)
                shoot("e2e_09zzzzze_media_keep_sheet_phone", true)
                clickUntil(function() { return shownInWindow("keepNotRetain") },
                           function() { return shownInWindow("circlePublishMediaPage") === null })
                page = null
            } finally {
                EndToEnd.answerOpenFilesWith([])
                const sheet = shownInWindow("keepNotRetain")
                if (sheet) DialogHost.popRoute(sheet)
                if (page) DialogHost.popRoute(page)
                EndToEnd.useMobileBrowserAgent(false)
                EndToEnd.useLayout("")
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return shownInWindow("circleHomePage") === null }, 10000)
        }

        // The "Administrator View" of the user menu a right click at (x, y) of `target` opens, once the side panel
        // has slid in.
        function adminViewFrom(target, x, y) {
            const adminEntry = function() {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && !found; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label === "Administrator View") found = c
                        else walk(c)
                    }
                }
                walk(UiHost.layer.popupLayer)
                return found
            }
            tryVerify(function() {
                if (adminEntry() === null) mouseClick(target, x, y, Qt.RightButton)
                return adminEntry() !== null
            }, 15000)
            settleHubItem(adminEntry())
            mouseMove(adminEntry())
            clickUntil(adminEntry, function() { return shownInWindow("adminMemberViewPanel") !== null })
            const panel = shownInWindow("adminMemberViewPanel")
            tryVerify(function() { return panel.model.nickname !== "" }, 10000)
            // The side panel has slid fully in.
            tryVerify(function() { const host = shownInWindow("landscapeRightPaneHost"); return host !== null && host.t === 1 }, 10000)
            settleHubItem(panel)
            return panel
        }

        // Kai, who holds two roles, from the member list of "general": the administrator's view lists both roles
        // (asked from the service: the list's own record is not what it reads); Escape closes it.
        function test_09zzzzzg_adminViewOfAMemberWithTwoRoles() {
            const kai = EndToEnd.demoValue("kai")
            verify(kai !== "", "the demo's member with two roles")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + general) !== null }, 10000)
            mouseClick(findChild(find("channelListPane"), "channelRow_" + general))
            tryVerify(function() { return EndToEnd.selectedChannel() === general }, 10000)
            const listShown = find("homePage").memberListShown
            find("homePage").memberListShown = true
            try {
                let row = null
                tryVerify(function() {
                    const list = findChild(find("memberListPane"), "memberList")
                    for (let i = 0; list !== null && i < list.count && row === null; ++i) {
                        if (list.itemAtIndex(i) === null) list.positionViewAtIndex(i, ListView.Contain)
                        const r = list.itemAtIndex(i)
                        if (r !== null && r.kind === "member" && r.userId === kai) row = r
                    }
                    return row !== null
                }, 15000, "Kai in the member list")
                settleHubItem(row)
                const panel = adminViewFrom(row, 100, row.height / 2)
                tryVerify(function() { return panel.model.roles.length === 2 }, 10000, "Kai's roles")
                compare(panel.model.roles.map(r => r.name).sort(), ["Artists", "Helpers"])
                shoot("e2e_09zzzzzg_admin_view_two_roles", true)
                keyClick(Qt.Key_Escape)
                tryVerify(function() { return shownInWindow("adminMemberViewPanel") === null }, 10000)
            } finally {
                find("homePage").memberListShown = listShown
            }
        }

        // The circle home in a phone's browser: the circle route opens it as its own page with the tab strip and the
        // tiles; a topic tab, then a card's post, swiped back to the home.
        function test_09zzzzzf_circlePhoneHome() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const circle = EndToEnd.demoId("circle")
            const layer = window.Window.window.contentItem
            EndToEnd.useLayout("mobile-browser")
            let home = null, detail = null
            try {
                EndToEnd.openLocation("/channels/" + guild + "/circle/" + circle)
                tryVerify(function() {
                    home = shownInWindow("circleHomePage", function(h) { return h.mobileBrowser })
                    return home !== null && Math.abs(home.mapToItem(null, 0, 0).x) < 1
                }, 15000, "the phone circle home")
                tryVerify(function() { return home.state.tabs.length > 2 }, 15000, "the topic tabs")
                loadedCardWord(home)
                wait(300)
                shoot("e2e_09zzzzzf_circle_home_phone", true)
                const strip = findChild(home, "circleHomeTabStrip")
                clickUntil(function() { return findChild(strip, "circleHomeTab_2") },
                           function() { return home.state.currentIndex === 2 })
                const pages = findChild(home, "circleHomePages")
                tryVerify(function() { return Math.abs(pages.contentX - 2 * pages.width) < 1 }, 10000, "the topic feed")
                let card = null
                tryVerify(function() {
                    card = shownUnder(pages, "circleItem", function(c) {
                        const at = c.mapToItem(null, c.width / 2, 40)
                        return at.x > 0 && at.x < layer.width && at.y > 0 && at.y < layer.height
                    })
                    return card !== null
                }, 15000, "a card of the topic")
                wait(300)
                shoot("e2e_09zzzzzf_circle_topic_phone", true)
                clickUntil(function() { return card }, function() {
                    detail = shownInWindow("circleDetailPage")
                    return detail !== null
                })
                tryVerify(function() { return Math.abs(detail.mapToItem(null, 0, 0).x) < 1 }, 15000, "the post page in")
                wait(300)
                shoot("e2e_09zzzzzf_circle_post_phone", true)
                // A drag to the right from the leading edge takes the post back into its card.
                const box = shownInWindow("circleContainerPage")
                verify(box !== null && box.card !== null, "grown out of the card")
                tryVerify(function() { return box.settled }, 10000)
                mouseDrag(box, 5, layer.height / 2, layer.width * 0.6, 0, Qt.LeftButton, Qt.NoModifier, 20)
                tryVerify(function() { return shownInWindow("circleDetailPage") === null }, 15000, "the post swiped away")
                detail = null
                verify(home.visible && home.state.currentIndex === 2)
            } finally {
                if (detail) DialogHost.popRoute(detail)
                if (home) DialogHost.popRoute(home)
                EndToEnd.useLayout("")
            }
            tryVerify(function() { return shownInWindow("circleHomePage", function(h) { return h.mobileBrowser }) === null }, 10000)
        }

        // A collectible's share card from its phone detail: its picture and name over the brand row.
        function test_09zzzzzc_walletCollectibleShareCard() {
            const community = EndToEnd.communityIdByName("Korvella Demo")
            const mira = EndToEnd.userIdByName("mira")
            verify(mira !== "", "Mira in the demo")
            EndToEnd.usePhoneLayout(true)
            try {
                EndToEnd.openLocation("/nft-collection-list?user-id=" + mira + "&network=ethereum")
                tryVerify(function() { return shownInWindow("nftCollectionListPage") !== null }, 10000, "the collection page")
                const page = shownInWindow("nftCollectionListPage")
                tryVerify(function() { return findChild(page, "nftTile_0") !== null }, 20000, "the first tile")
                clickUntil(function() { return findChild(page, "nftTile_0") },
                           function() { return shownInWindow("nftCollectionDetailPage") !== null })
                const detail = shownInWindow("nftCollectionDetailPage")
                tryVerify(function() { return findChild(detail, "nftDetailTitle") !== null
                                       && findChild(detail, "nftDetailTitle").text !== "" }, 10000, "the detail's title")
                clickUntil(function() { return findChild(detail, "nftShareButton") },
                           function() { return shownInWindow("walletShareDialog") !== null })
                const share = shownInWindow("walletShareDialog")
                compare(findChild(share, "shareNftName").text, findChild(detail, "nftDetailTitle").text)
                const picture = findChild(share, "shareNftImage")
                tryVerify(function() { return picture.visible && picture.status === Image.Ready }, 20000, "the picture")
                wait(500)
                shoot("e2e_09zzzzzc_collectible_share_card", true)
                DialogHost.popRoute(share)
                tryVerify(function() { return shownInWindow("walletShareDialog") === null }, 10000)
            } finally {
                for (const name of ["walletShareDialog", "nftCollectionDetailPage", "nftCollectionListPage"]) {
                    const open = shownInWindow(name)
                    if (open !== null) DialogHost.popRoute(open)
                }
                EndToEnd.usePhoneLayout(false)
                EndToEnd.openLocation("/channels/" + community)
                tryVerify(function() { return EndToEnd.location().indexOf("/channels/") === 0 }, 10000)
            }
        }

        // "Korvella Guild"'s circle: "Publish Post" → "Long article", a cover, a title and a body in the web-page
        // editor, "Publish Long article"; the banner follows and the article leads "Newest".
        // The guild's circle home, from its "welcome" channel, and the long article editor opened from its publish
        // menu with the editor page ready: {home, page}. `restingItem` waits until an item stops moving.
        function restingItem(item) {
            let last = null
            tryVerify(function() {
                if (!item || !item.visible || item.width <= 0) return false
                const at = item.mapToItem(null, 0, 0)
                const still = last !== null && last.x === at.x && last.y === at.y
                last = at
                return still
            }, 10000)
            return item
        }

        function openLongArticleEditor() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const popups = UiHost.layer.popupLayer
            const menuEntry = function(label) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label === label) found = c
                        else walk(c)
                    }
                }
                walk(popups)
                return found
            }
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            clickUntil(function() { return shownInWindow("channelRow_" + welcome) },
                       function() { return EndToEnd.selectedChannel() === welcome })
            let home = null
            clickUntil(function() { return shownInWindow("circleRow") },
                       function() { home = shownInWindow("circleHomePage"); return home !== null })
            const publish = restingItem(findChild(home, "publishPostButton"))
            tryVerify(function() {
                if (menuEntry("Long article") === null) mouseClick(publish)
                return menuEntry("Long article") !== null
            }, 15000)
            tryVerify(function() { return laidOutInMenu(menuEntry("Long article")) }, 10000)
            mouseMove(menuEntry("Long article"))
            mouseClick(restingItem(menuEntry("Long article")))
            let page = null
            tryVerify(function() { page = shownInWindow("circlePublishRichTextPage"); return page !== null }, 10000, "the editor")
            tryVerify(function() { return page.editor.webReady && page.editorView !== null }, 30000, "the editor page")
            restingItem(page)
            return { home: home, page: page }
        }

        // The long article editor's own emoji button: the built-in emoji open at the body's caret, without the
        // sticker tabs; the one picked goes into the body, and the panel closes.
        function test_09zzzzh_richTextEmojiRequest() {
            const page = openLongArticleEditor().page
            const surface = page.editorView.surface
            verify(EndToEnd.runInEditor(surface, "var e = document.querySelector('.ql-editor'); e.focus();"
                                        + "document.execCommand('insertText', false, 'Sunrise over the pier ');"))
            const menu = findChild(page, "circleRichTextEmojiMenu")
            tryVerify(function() {
                if (!menu.isOpen)
                    EndToEnd.runInEditor(surface, "document.querySelector('.qv-toolbar-button[data-action=emoji]').click();")
                return menu.isOpen && menu.panel !== null && findChild(menu.panel, "circleRichTextEmojiPanel") !== null
            }, 15000, "the emoji panel")
            const panel = findChild(menu.panel, "circleRichTextEmojiPanel")
            verify(findChild(panel, "reactionTabList") === null || !findChild(panel, "reactionTabList").visible,
                   "no sticker tabs")
            const name = panel.names[0]
            const cell = restingItem(findChild(panel, "emoji_" + name))
            shoot("e2e_circle_long_article_emoji", true)
            mouseMove(cell)
            mouseClick(cell)
            tryVerify(function() {
                const doc = EndToEnd.editorDocument(surface)
                return doc.indexOf("\"emoji\"") >= 0 && doc.indexOf("\"" + name + "\"") >= 0
            }, 15000, EndToEnd.editorDocument(surface))
            tryVerify(function() { return !menu.isOpen }, 10000, "the panel closes")
            wait(300)
            shoot("e2e_circle_long_article_emoji_inserted", true)
            // Not kept: the article is dropped and the editor closes.
            const prompt = function() {
                return shownInWindow("dialogSubtitleText", function(c) { return c.text === "Do you want to keep this editing" })
            }
            clickUntil(function() { return findChild(page, "circleRichTextClose") }, function() { return prompt() !== null })
            clickUntil(function() { return shownInWindow("dialogCancelButton") }, function() { return prompt() === null })
            tryVerify(function() { return shownInWindow("circlePublishRichTextPage") === null }, 10000, "the editor closes")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return shownInWindow("circleHomePage") === null }, 10000)
        }

        // An answer far down the question with 25 answers opens as the desktop dialog; its question title opens
        // the question on that answer: first among the answers, glowing, the answer header near the top.
        function test_09zzzzzd_anAnswerOpensItsQuestionOnIt() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const channel = EndToEnd.channelIdByName(guild, "Questions")
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            const layer = window.Window.window.contentItem
            EndToEnd.openLocation("/channels/" + guild + "/" + channel)
            let home = null, answer = null, question = null
            tryVerify(function() { home = find("landscapeQuestionHomePage"); return home !== null && home.visible }, 15000,
                      "the desktop question home")
            try {
                clickUntil(function() { return findChild(home.listHome, "customTab1") }, function() { return home.listHome.state.currentIndex === 1 })
                let cards = null, card = null
                tryVerify(function() {
                    const l = findChild(home.listHome, "questionListPage1")
                    cards = l ? findChild(l, "questionList") : null
                    return l !== null && !l.model.loading && l.model.count > 0 && cards !== null
                }, 15000, "the questions")
                tryVerify(function() {
                    for (let i = 0; i < cards.count; ++i) {
                        cards.positionViewAtIndex(i, ListView.Contain)
                        const c = cards.itemAtIndex(i)
                        if (c && c.title === "How do I mute one channel only?") { card = c; return true }
                    }
                    return false
                }, 15000, "the question answered at length")
                clickUntil(function() { return card }, function() { return home.selectedId !== "" && home.detailPage !== null })
                const pane = home.detailPage
                tryVerify(function() { pane.list.positionViewAtEnd(); return pane.detail.view === "question" && pane.detail.listEnd === "noMore" },
                          15000, "all the answers")
                // The last answer of the list (not a reply), beyond the first page.
                let row = null
                tryVerify(function() {
                    pane.list.positionViewAtEnd()
                    for (let i = pane.detail.count - 1; i >= 20 && row === null; --i) {
                        const r = pane.list.itemAtIndex(i)
                        if (r && !r.isReply && r.status === "sent") row = r
                    }
                    return row !== null
                }, 10000, "an answer past the first page")
                const answerId = row.commentId
                compare(pane.detail.tap(row.index), "open")
                tryVerify(function() {
                    answer = shownInWindow("answerDetailPage", function(p) { return p.landscape })
                    return answer !== null && answer.detail.view === "answer" && answer.detail.title !== ""
                }, 15000, "the answer dialog")
                compare(answer.detail.answerId, answerId)
                const title = findChild(answer, "answerDetailTitle")
                tryVerify(function() { return title.visible && findChild(answer, "answerDetailDialogTitle").visible }, 10000)
                wait(300)
                shoot("e2e_09zzzzzd_answer_dialog")
                clickUntil(function() { return title }, function() {
                    question = shownInWindow("questionDetailPage", function(p) { return !p.embedded && p.detail.postId === pane.detail.postId })
                    return question !== null
                })
                tryVerify(function() {
                    const first = question.list.itemAtIndex(0)
                    return question.detail.jumped && first !== null && first.commentId === answerId && first.highlight
                }, 15000, "the question opened on that answer, glowing")
                wait(300)
                shoot("e2e_09zzzzzd_question_on_its_answer")
            } finally {
                if (question) DialogHost.popRoute(question)
                if (answer) DialogHost.popRoute(answer)
                if (home) home.closeDetail()
                EndToEnd.openLocation("/channels/" + guild + "/" + welcome)
                tryVerify(function() { return find("landscapeQuestionHomePage") === null && shownInWindow("answerDetailPage") === null }, 10000)
            }
        }

        // A phone's browser adds quick commands from a bottom sheet: the bots in a strip, the chosen bot's
        // commands with their ticks; Save with nothing ticked says so and keeps the sheet.
        function test_09zzzzzg_quickCommandSheetOnAPhoneBrowser() {
            EndToEnd.useLayout("mobile-browser")
            let sheet = null
            try {
                EndToEnd.openLocation("/command-management-page?community-id=" + community + "&channel-id=" + general)
                let page = null
                tryVerify(function() { page = shownInWindow("commandManagementPage")
                                       return page !== null && page.content.commands.count > 0 },
                          10000, "the set commands")
                verify(page.content.mobile)
                clickUntil(function() { return findChild(page, "addCommandButton") },
                           function() { sheet = shownInWindow("commandAddSheet"); return sheet !== null })
                tryVerify(function() { return !sheet.form.botsLoading && sheet.form.bots.length > 0
                                              && !sheet.form.commandsLoading && sheet.form.commands.length > 0 },
                          10000, "the bots and their commands")
                // The phone's sheet screen, as tall as its content, not the desktop dialog filling the screen.
                const scaffold = shownInWindow("modalSheetScaffold")
                verify(scaffold !== null && shownInWindow("modalSheetDialog") === null, "the phone's sheet screen")
                tryVerify(function() { return findChild(scaffold, "sheet").height < scaffold.height - 100 }, 10000,
                          "the sheet takes its content's height")
                mouseClick(findChild(sheet, "commandAddSheetSave"))
                tryVerify(function() { return Toast.current && Toast.current.text === "Please select a quick command first" },
                          10000, "nothing ticked")
                verify(shownInWindow("commandAddSheet") === sheet)
                const first = "commandAddSheetCommand_" + sheet.form.commands[0].name
                clickUntil(function() { return findChild(sheet, first) },
                           function() { return sheet.form.commands[0].ticked })
                wait(400)
                shoot("e2e_09zzzzzg_quick_command_sheet", true)
                sheet.form.toggle(0)
                DialogHost.popRoute(sheet)
                tryVerify(function() { return shownInWindow("commandAddSheet") === null }, 10000)
            } finally {
                EndToEnd.useLayout("")
                EndToEnd.openLocation("/channels/" + community)
            }
        }

        // A phone's browser: the community's notification page stores each change by itself; its mute row's
        // sheet mutes for an hour and "Unmute" takes it back; the visibility page and a channel's page are
        // full pages without buttons.
        function test_09zzzzzn_communityPreferencesOnAPhoneBrowser() {
            EndToEnd.useLayout("mobile-browser")
            try {
                EndToEnd.openLocation("/community-notification-settings-page?community-id=" + community)
                let page = null
                tryVerify(function() { page = shownInWindow("communityNotificationSettingsPage")
                                       return page !== null && page.overrides.count === 2 }, 10000, "the phone page")
                verify(page.mobile)
                verify(!findChild(page, "communityNotificationSave").visible)
                const row = findChild(page, "muteRow")
                compare(row.trailingText, "Not configured")
                const sent = EndToEnd.requestCount("PATCH", "/v1/users/settings")
                const sheetRow = function(i) { return shownInWindow("actionRow_" + i) }
                clickUntil(function() { return row }, function() { return sheetRow(1) !== null })
                wait(300)
                shoot("e2e_09zzzzzn_mute_sheet_phone", true)
                clickUntil(function() { return sheetRow(1) }, function() { return page.form.muted })
                tryVerify(function() { return EndToEnd.requestCount("PATCH", "/v1/users/settings") === sent + 1 }, 10000)
                tryVerify(function() { return row.trailingText === "1 hour" && shownInWindow("actionRow_1") === null },
                          10000)
                wait(300)
                shoot("e2e_09zzzzzn_community_notification_phone", true)
                // "Unmute" leaves the community as it was for the steps after this one.
                clickUntil(function() { return row }, function() { return sheetRow(0) !== null })
                compare(findChild(sheetRow(0), "actionLabel").text, "Unmute")
                clickUntil(function() { return sheetRow(0) }, function() { return !page.form.muted })
                tryVerify(function() { return EndToEnd.requestCount("PATCH", "/v1/users/settings") === sent + 2 }, 10000)

                EndToEnd.openLocation("/browse-channels-page?community-id=" + community)
                let browse = null
                tryVerify(function() { browse = shownInWindow("browseChannelsPage")
                                       return browse !== null && browse.channels.count > 0 }, 10000, "the visibility page")
                verify(browse.mobile)
                verify(!findChild(browse, "browseChannelsSave").visible)
                wait(300)
                shoot("e2e_09zzzzzn_channel_visibility_phone", true)

                EndToEnd.openLocation("/notification/channel/" + general)
                let channelPage = null
                tryVerify(function() { channelPage = shownInWindow("channelNotificationSettingsPage")
                                       return channelPage !== null && channelPage.form.present }, 10000, "the channel page")
                tryVerify(function() { return findChild(channelPage, "muteRow").visible }, 10000,
                          "the mute row, mobile " + channelPage.mobile + ", category " + channelPage.form.category)
                wait(300)
                shoot("e2e_09zzzzzn_channel_notification_phone", true)
            } finally {
                EndToEnd.useLayout("")
                EndToEnd.openLocation("/channels/" + community)
            }
        }

        // The link search of "general" shows a message's first link as its search card: the open house's
        // invitation names who sent it, Mira's web page names her.
        function test_09zzzzzl_linkSearchCards() {
            EndToEnd.openLocation("/channel_search?community-id=" + community + "&channel-id=" + general)
            let page = null
            tryVerify(function() { page = find("channelSearchPage"); return page !== null && page.searchState.channelId === general }, 10000)
            const button = findChild(page, "channelSearchTab_link")
            tryVerify(function() {
                if (page.currentTab !== "link") mouseClick(button)
                return page.currentTab === "link"
            }, 10000, "link tab")
            let view = null
            tryVerify(function() {
                const loader = findChild(page, "channelSearchView_link")
                view = loader !== null ? loader.item : null
                return view !== null && !view.results.loading
            }, 10000)
            // The result cell of the message starting with `text`, among any others the words match.
            const cellOf = function(item, text) {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName.indexOf("searchLinkCard_") === 0) {
                        if (String(c.content).indexOf(text) === 0) return c
                    } else {
                        const found = cellOf(c, text)
                        if (found) return found
                    }
                }
                return null
            }
            const grid = findChild(view, "searchLinkGrid")
            const searchCard = function(words, text) {
                view.results.search(words)
                let card = null, cell = null
                tryVerify(function() {
                    cell = cellOf(view, text)
                    const cards = cell ? findChild(cell, "searchLinkCards") : null
                    card = cards && cards.visible && cards.count === 1 ? findChild(cards, "linkPreviewCard") : null
                    const row = card ? findChild(card, "linkUserRow") : null
                    return row !== null && row.visible
                }, 15000, text + ": its search card with the sender's row")
                // Brought into the view for the screenshot.
                tryVerify(function() {
                    const y = cell.mapToItem(grid, 0, 0).y
                    if (y < 0 || y + cell.height > grid.height) {
                        grid.contentY = Math.max(0, Math.min(grid.contentY + y - 20, grid.contentHeight - grid.height))
                        return false
                    }
                    return !grid.moving
                }, 10000, text + " in view")
                return card
            }
            const invite = searchCard("open house", "Come and visit the open house")
            compare(findChild(invite, "serviceCardTitle").text, "Demo Open House")
            shoot("link_search_invitation", false)
            searchCard("Four things", "Four things for the weekend")
            wait(300)
            shoot("link_search_cards")
            // The invitation's button runs its link from the results: the landing card of the open house while it
            // is not joined, the open house itself once it is (an earlier step joins it).
            const house = EndToEnd.communityIdByName("Demo Open House")
            const layer = window.Window.window.contentItem
            const join = findChild(searchCard("open house", "Come and visit the open house"), "linkCardButton")
            verify(join.visible && join.enabled, join.label)
            clickUntil(function() { return join }, function() {
                return findChild(layer, "invitationPage") !== null || EndToEnd.location().indexOf(house) >= 0
            }, 5000)
            const landing = findChild(layer, "invitationPage")
            if (landing !== null) {
                tryCompare(landing.model, "state", 2, 10000)
                compare(findChild(landing, "invitationTitle").text, "Demo Open House")
                verify(DialogHost.popRoute(landing))
                tryVerify(function() { return findChild(layer, "invitationPage") === null }, 10000)
            }
            if (find("channelSearchPage") !== null) {
                mouseClick(findChild(page, "searchBarBack"))
                tryVerify(function() { return find("channelSearchPage") === null }, 10000)
            }
        }

        // In a phone's browser: "Korvella Demo"'s claim-role settings, the question type sheet, the editor page with
        // its answer-count sheet and exit question, and the ranking page.
        function test_09zzzzzm_claimRolesPhoneBrowser() {
            EndToEnd.useLayout("mobile-browser")
            try {
                EndToEnd.openLocation("/community-settings/claim-roles?community-id=" + community)
                tryVerify(function() { return shownInWindow("claimRolesSettingPage") !== null }, 10000)
                const page = shownInWindow("claimRolesSettingPage")
                const settings = page.content.settings
                tryVerify(function() { return settings.status === "hasMore" && settings.count >= 2 }, 10000, "the questions")
                const count = settings.count
                wait(300)
                shoot("e2e_09zzzzzm_claim_role_settings_phone", true)
                clickUntil(function() { return findChild(page, "claimRoleAddIcon") },
                           function() { return shownInWindow("actionRow_1") !== null })
                shoot("e2e_09zzzzzm_claim_role_type_sheet_phone", true)
                clickUntil(function() { return shownInWindow("actionRow_1") },
                           function() { return shownInWindow("claimRolesSetQuestionPage") !== null })
                const editorPage = shownInWindow("claimRolesSetQuestionPage")
                const editor = editorPage.editor
                tryVerify(function() { return editor.multipleChoice && editor.optionCount === 1 }, 10000)
                verify(findChild(editorPage, "setQuestionAppBar").visible, "the editor as a page")
                clickUntil(function() { return findChild(editorPage, "addOption") },
                           function() { return editor.optionCount === 2 })
                clickUntil(function() { return findChild(editorPage, "maxSelectableButton") },
                           function() { return shownInWindow("answerNumList") !== null })
                clickUntil(function() { return shownInWindow("answerNum_2") },
                           function() { return shownInWindow("answerNum_2").current })
                wait(300)
                shoot("e2e_09zzzzzm_claim_role_answer_count_phone", true)
                clickUntil(function() { return shownInWindow("answerNumConfirm") },
                           function() { return editor.maxSelectable === 2 })
                wait(300)
                shoot("e2e_09zzzzzm_claim_role_editor_phone", true)
                // Changed: the back asks first; confirmed, nothing is sent.
                clickUntil(function() { return findChild(editorPage, "setQuestionBack") },
                           function() { return shownInWindow("dialogOkButton") !== null })
                shoot("e2e_09zzzzzm_claim_role_exit_question_phone", true)
                clickUntil(function() { return shownInWindow("dialogOkButton") },
                           function() { return shownInWindow("claimRolesSetQuestionPage") === null })
                compare(settings.count, count)

                clickUntil(function() { return findChild(page, "claimRoleSortButton") },
                           function() { return shownInWindow("claimRolesSortPage") !== null })
                const sortPage = shownInWindow("claimRolesSortPage")
                tryVerify(function() { return sortPage.sorter.questions.length === count }, 10000)
                verify(!findChild(sortPage, "sortSavePage").enabled, "nothing moved yet")
                wait(300)
                shoot("e2e_09zzzzzm_claim_role_ranking_phone", true)
                clickUntil(function() { return findChild(sortPage, "sortBack") },
                           function() { return shownInWindow("claimRolesSortPage") === null })
                DialogHost.popRoute(page)
                tryVerify(function() { return shownInWindow("claimRolesSettingPage") === null }, 10000)
            } finally {
                EndToEnd.useLayout("")
                EndToEnd.openLocation("/channels/" + community)
            }
        }

        // A phone's long article: while the user writes, the formatting row stands where the topic and "Publish"
        // were; its format panel opens under it, its "@" opens the editor's own member sheet (the row makes none of
        // its own), and "Complete" ends the writing.
        function test_09zzzzzk_longArticleFormatBarPhone() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const entry = function(label) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName === "menuEntry" && c.visible && c.entry && c.entry.label === label) found = c
                        else walk(c)
                    }
                }
                walk(UiHost.layer.popupLayer)
                return found
            }
            const firstUser = function(sheet) {
                let found = null
                const walk = function(item) {
                    for (let i = 0; i < item.children.length && found === null; ++i) {
                        const c = item.children[i]
                        if (c.objectName.indexOf("atListUser_") === 0 && c.visible && c.height > 0) found = c
                        else walk(c)
                    }
                }
                walk(sheet)
                return found
            }
            mouseClick(findChild(find("railList"), "railItem_" + guild))
            const welcome = EndToEnd.channelIdByName(guild, "welcome")
            clickUntil(function() { return shownInWindow("channelRow_" + welcome) },
                       function() { return EndToEnd.selectedChannel() === welcome })
            let home = null
            clickUntil(function() { return shownInWindow("circleRow") },
                       function() { home = shownInWindow("circleHomePage"); return home !== null })
            EndToEnd.useLayout("mobile-browser")
            EndToEnd.useMobileBrowserAgent(true)
            let page = null
            try {
                const publish = findChild(home, "publishPostButton")
                tryVerify(function() { return publish.visible && publish.width > 0 }, 10000)
                tryVerify(function() {
                    if (entry("Long article") === null) mouseClick(publish)
                    return entry("Long article") !== null
                }, 15000, "the type menu")
                tryVerify(function() { return laidOutInMenu(entry("Long article")) }, 10000)
                mouseMove(entry("Long article"))
                clickUntil(function() { return entry("Long article") },
                           function() { page = shownInWindow("circlePublishRichTextPage"); return page !== null })
                tryVerify(function() { return page.editor.webReady && page.editorView !== null }, 30000, "the editor page")
                const surface = page.editorView.surface
                // A tap on the title gives it the keyboard: the page switches to its writing layout.
                const box = findChild(page, "circleRichTextBox")
                tryVerify(function() {
                    if (!page.editor.editing) mouseClick(box, 120, 28)
                    return page.editor.editing
                }, 15000, "the writing layout")
                verify(EndToEnd.runInEditor(surface, "var t = document.querySelector('.qv-webview-title-input');"
                                            + "t.value = 'Tide tables'; t.dispatchEvent(new Event('input'));"))
                tryCompare(page.editor, "title", "Tide tables", 10000)
                verify(EndToEnd.runInEditor(surface, "var e = document.querySelector('.ql-editor'); e.focus();"
                                            + "document.execCommand('insertText', false, 'High water at noon ');"))
                tryVerify(function() { return EndToEnd.editorDocument(surface).indexOf("High water") >= 0 }, 15000,
                          EndToEnd.editorDocument(surface))
                const bar = findChild(page, "circleRichTextToolbar")
                verify(bar !== null, "the formatting row")
                tryVerify(function() { return bar.visible && bar.height >= 48 && !bar.disabled }, 10000)
                verify(!findChild(page, "circleRichTextPublish").visible, "the row stands where Publish was")
                verify(findChild(bar, "richTextComplete").visible, "Complete instead of Send")
                verify(!findChild(bar, "richTextSend").visible)

                clickUntil(function() { return findChild(bar, "richTextFormat") },
                           function() { return findChild(bar, "richTextFormatPanel").visible })
                wait(300)
                shoot("e2e_09zzzzzk_long_article_format_bar_phone", true)
                clickUntil(function() { return findChild(bar, "richTextFormat") },
                           function() { return !findChild(bar, "richTextFormatPanel").visible })

                const sheet = function() { return findChild(page, "circleRichTextPickers").picker.membersSheet }
                clickUntil(function() { return findChild(bar, "richTextMention") },
                           function() { return sheet() !== null && sheet().opened })
                verify(bar.memberSheet === null, "the row opens no sheet of its own")
                tryVerify(function() { return firstUser(sheet().contentItem) !== null }, 15000, "the members")
                clickUntil(function() { return firstUser(sheet().contentItem) },
                           function() { const row = firstUser(sheet().contentItem); return row !== null && row.ticked })
                mouseClick(findChild(sheet().contentItem, "portraitSheetDone"))
                tryVerify(function() { return !sheet().opened }, 10000)
                tryVerify(function() { return EndToEnd.editorDocument(surface).indexOf("\"mention\"") >= 0 }, 15000,
                          EndToEnd.editorDocument(surface))
                verify(bar.memberSheet === null)

                clickUntil(function() { return findChild(bar, "richTextComplete") },
                           function() { return !page.editor.editing })
                tryVerify(function() { return findChild(page, "circleRichTextPublish").visible && !bar.visible }, 10000)
                // The system back asks first (a tap on the close icon also reaches the home beneath: the known
                // fault of the phone circle pages).
                keyClick(Qt.Key_Back)
                tryVerify(function() { return shownInWindow("keepNotRetain") !== null }, 10000, "back asks first")
                clickUntil(function() { return shownInWindow("keepNotRetain") },
                           function() { return shownInWindow("circlePublishRichTextPage") === null })
                page = null
            } finally {
                const keep = shownInWindow("keepNotRetain")
                if (keep) DialogHost.popRoute(keep)
                if (page) DialogHost.popRoute(page)
                EndToEnd.useMobileBrowserAgent(false)
                EndToEnd.useLayout("")
            }
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return shownInWindow("circleHomePage") === null }, 10000)
        }

        // "Demo Studio" is Mira's: its menus offer the demo user "Leave Community", and its settings dialog the
        // member's three titled groups, without the owner's transfer and disband entries.
        function test_09zzzzzo_studioSettingsAsAMember() {
            const studio = EndToEnd.communityIdByName("Demo Studio")
            const chat = EndToEnd.channelIdByName(studio, "chat")
            mouseClick(findChild(find("railList"), "railItem_" + studio))
            tryVerify(function() { return findChild(find("channelListPane"), "channelRow_" + chat) !== null }, 10000)
            click("communityTitle")
            const overlay = function() { return findChild(UiHost.layer.popupLayer, "menuOverlay") }
            tryVerify(function() { return overlay() !== null }, 10000)
            const labels = find("communityHeaderMenu").items.map(e => e.label)
            verify(labels.indexOf("Leave Community") >= 0, labels)
            find("communityHeaderMenu").items.find(e => e.label === "Community Settings").onTap()
            tryVerify(function() { return overlay() === null }, 10000)
            tryVerify(function() { const e = find("communityMenuItem_3"); return e !== null && e.visible }, 10000)
            settleHubItem(find("communityMenuItem_3"))
            clickUntil(function() { return find("communityMenuItem_3") },
                       function() { return find("userSettingsDialog") !== null })
            const dialog = find("userSettingsDialog")
            settleHubItem(dialog)
            const groups = dialog.model.groups
            compare(groups.filter(g => g.title !== "").length, 3, JSON.stringify(groups.map(g => g.title)))
            const entries = [].concat.apply([], groups.map(g => g.items.map(e => e.label)))
            verify(entries.indexOf("Transfer Community") < 0 && entries.indexOf("Disband Community") < 0,
                   JSON.stringify(entries))
            waitForRendering(client)
            shoot("e2e_09zzzzzo_studio_member_settings", true)
            mouseClick(findChild(dialog, "settingsClose"))
            tryVerify(function() { return find("userSettingsDialog") === null }, 10000)
            mouseClick(findChild(find("railList"), "railItem_" + community))
            tryVerify(function() { return find("channelListPane").communityId === community }, 10000)
        }

        // A video post in a phone's browser grows out of its card into the video gallery, and the gallery's back
        // button takes it back into the card.
        function test_09zzzzzr_circleVideoGrowsFromItsCardPhone() {
            const guild = EndToEnd.communityIdByName("Korvella Guild")
            const circle = EndToEnd.demoId("circle")
            const layer = window.Window.window.contentItem
            EndToEnd.useLayout("mobile-browser")
            let home = null, box = null
            try {
                EndToEnd.openLocation("/channels/" + guild + "/circle/" + circle)
                tryVerify(function() {
                    home = shownInWindow("circleHomePage", function(h) { return h.mobileBrowser })
                    return home !== null && Math.abs(home.mapToItem(null, 0, 0).x) < 1
                }, 15000, "the phone circle home")
                loadedCardWord(home)
                // The press lands on the card's centre: late in the walk, with more posts above it, a tall video card
                // can stand with its top on screen and its centre below the window.
                const onScreen = function(c) {
                    const at = c.mapToItem(null, c.width / 2, c.height / 2)
                    return at.x > 0 && at.x < layer.width && at.y > 60 && at.y < layer.height - 60
                }
                let card = null
                tryVerify(function() {
                    card = shownUnder(home, "circleItem", function(c) { return c.video && onScreen(c) })
                    if (card !== null) return true
                    const grid = shownUnder(home, "circleFeedGrid", onScreen)
                    if (grid && !grid.atYEnd) grid.contentY = Math.min(grid.contentY + 200, grid.contentHeight - grid.height)
                    return false
                }, 15000, "a video card")
                wait(300)
                clickUntil(function() { return card }, function() {
                    box = shownInWindow("circleContainerPage")
                    return box !== null
                })
                tryVerify(function() { return box.settled && box.page !== null }, 15000, "the gallery grown")
                compare(box.page.objectName, "circleVideoGalleryPage")
                verify(box.card === card, "grown out of the tapped card")
                tryVerify(function() { return box.page.gallery.count > 0 }, 15000, "the videos")
                wait(300)
                shoot("e2e_09zzzzzr_circle_video_phone", true)
                const back = findChild(box.page, "videoBack")
                clickUntil(function() { return back }, function() { return box.closing })
                tryVerify(function() { return shownInWindow("circleContainerPage") === null }, 15000, "back into the card")
                box = null
                verify(home.visible)
                verify(card.visible, "the card shows again")
            } finally {
                if (box) DialogHost.popRoute(box)
                if (home) DialogHost.popRoute(home)
                EndToEnd.useLayout("")
            }
            tryVerify(function() { return shownInWindow("circleHomePage", function(h) { return h.mobileBrowser }) === null }, 10000)
        }

        function test_10_signingOutReturnsToTheSignIn() {
            const before = EndToEnd.requestCount("POST", "/v1/auth/sign_out")
            click("userBarSignOut")
            tryVerify(function() { const ok = find("dialogOkButton"); return ok !== null && ok.visible }, 10000)
            shoot("e2e_10_sign_out_confirmation")
            click("dialogOkButton")
            tryVerify(function() { return !EndToEnd.signedIn() }, 10000)
            compare(EndToEnd.requestCount("POST", "/v1/auth/sign_out"), before + 1, "the service is told")
            tryVerify(function() { return EndToEnd.location() === "/login" }, 10000)
            tryVerify(function() { return find("loginWebPage") !== null }, 10000)
            shoot("e2e_11_signed_out")
        }
    }
}
