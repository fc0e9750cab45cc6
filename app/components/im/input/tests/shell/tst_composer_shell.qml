import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Shell
import Korvella.Im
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
        name: "ComposerInTheChatPane"
        when: windowShown

        property string community: ""
        property string help: ""
        property bool shotAddMenu: false

        function find(name) { return findChild(app, name) }
        function typeInto(name, text) {
            const input = findChild(find(name), "input")
            mouseClick(input)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function save(item, name) {
            let done = false
            // The whole app is the window: its popups (the "@" and "/" lists) lie in the window's layers above it.
            if (item === app)
                item = app.Window.contentItem
            item.grabToImage(function(result) { done = result.saveToFile(HomeTest.screenshot(name)) })
            tryVerify(function() { return done }, 10000)
        }
        function composer() { return find("composerLoader").item }
        function editor() { return findChild(composer(), "textInput") }
        function view() { return find("messageList").view }
        function sends() {
            const path = "POST /v2/channels/" + help + "/messages "
            return HomeTest.requests().filter(function(r) { return r.indexOf(path) === 0 })
                .map(function(r) { return JSON.parse(r.substring(path.length)) })
        }
        function interactions() {
            const path = "POST /v1/interactions "
            return HomeTest.requests().filter(function(r) { return r.indexOf(path) === 0 })
                .map(function(r) { return JSON.parse(r.substring(path.length)) })
        }
        function echoOf(id) { return newestWhere(function(m) { return m.messageId === id }) }
        function edits() {
            const path = "PATCH /v1/channels/" + help + "/messages/"
            return HomeTest.requests().filter(function(r) { return r.indexOf(path) === 0 })
        }
        // The newest message of the list that `pred` accepts.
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
        function newestWhere(pred) {
            const model = view().model
            for (let i = 0; i < model.rowCount(); ++i) {
                const m = model.data(model.index(i, 0), 257)
                if (m && m.valid && pred(m)) return m
            }
            return null
        }
        function ready() {
            tryVerify(function() { return composer() !== null && composer().session.ready }, 10000)
            tryVerify(function() { return !composer().session.throttled() }, 10000)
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
            community = HomeTest.communityIdByName("Korvella Demo")
            tryVerify(function() { return findChild(find("railList"), "railItem_" + community) !== null }, 10000)
            help = HomeTest.channelIdByName(community, "help")
            mouseClick(findChild(find("railList"), "railItem_" + community))
            const pane = find("channelListPane")
            tryVerify(function() { return pane.controller.communityId === community }, 10000)
            tryVerify(function() { return findChild(pane, "channelRow_" + help) !== null }, 10000)
            mouseClick(findChild(pane, "channelRow_" + help))
            tryVerify(function() { return HomeTest.selectedChannel() === help }, 10000)
            tryVerify(function() { return view().count > 0 }, 10000)
            ready()
        }

        function test_1_replyFromTheMenuCarriesTheReference() {
            compare(findChild(composer(), "composerField").hintText, "Send to #help")
            const peer = newestWhere(function(m) { return m.author !== "" && m.type === "text" })
            verify(peer !== null)
            editor().forceActiveFocus()
            type("good point")
            MessageMenuActions.reply(peer)
            tryVerify(function() { return composer().session.replying }, 10000)
            const bar = findChild(composer(), "composerQuoteBar")
            verify(bar.visible)
            verify(findChild(bar, "quoteBarAuthor").text.length > 1)
            tryCompare(findChild(bar, "quoteBarExcerpt"), "text", peer.content, 10000)
            // Another member's message in a community channel: the mention goes first, once, shown
            // by name; the message carries its markup.
            const shown = "@" + composer().session.replyAuthorName + " good point"
            verify(composer().session.replyAuthorName.length > 0)
            compare(editor().text, shown)
            compare(composer().session.fieldMarkup(), "@{!" + peer.author + "} good point")
            MessageMenuActions.reply(peer)
            wait(100)
            compare(editor().text, shown)
            tryVerify(function() {
                return ComposerShellTest.draftRow(help).extra === "{\"replyMessageId\":\"" + peer.messageId + "\"}"
            }, 10000)
            waitForRendering(composer())
            save(find("composerSlot"), "composer_replying")
            save(app, "composer_replying_pane")

            const before = sends().length
            keyClick(Qt.Key_Return)
            compare(editor().text, "")
            tryVerify(function() { return sends().length === before + 1 }, 10000)
            compare(sends()[before].reference.message_id, peer.messageId)
            compare(sends()[before].content, "@{!" + peer.author + "} good point")
            tryVerify(function() { return !composer().session.replying }, 10000)
            verify(!bar.visible)
            tryVerify(function() { return ComposerShellTest.draftRow(help).content === undefined }, 10000)
            tryVerify(function() { return find("messageList").controller.atBottom }, 10000)
        }

        // "Reply" on a message's hover toolbar starts a reply in the composer, as the menu's entry does.
        function test_1b_theHoverToolbarReplies() {
            ready()
            const peer = newestWhere(function(m) { return m.author !== "" && m.type === "text" })
            verify(peer !== null)
            verify(findChild(view(), "messageRow_" + peer.messageId) !== null)
            // The list may still settle after the last test's send (rows move under a still pointer, which
            // then hovers nothing): point at the row again on every try, a pixel apart so each is a move.
            let reply = null
            let seen = ""
            for (let i = 0, nudge = 0; i < 200 && !(reply !== null && reply.visible); ++i, nudge = 1 - nudge) {
                const row = findChild(view(), "messageRow_" + peer.messageId)
                const body = row ? findChild(row, "rowBackground") : null
                if (body) {
                    // The middle of the body's part inside the list: a row can reach past the list's edge.
                    const top = Math.max(0, view().mapToItem(body, 0, 0).y)
                    const bottom = Math.min(body.height, view().mapToItem(body, 0, view().height).y)
                    mouseMove(body, body.width / 2, (top + bottom) / 2 + nudge)
                    const bar = toolbarOn(row)
                    reply = bar ? bar.button("toolbarReply") : null
                    seen = "toolbar " + (bar ? "shown " + bar.shown + ", hovered " + bar.hovered : "not made")
                        + ", menu lock " + MessageMenuActions.menuLock + ", row at " + row.mapToItem(null, 0, 0).y
                        + " of height " + row.height + ", list at " + view().mapToItem(null, 0, 0).y
                        + " of height " + view().height
                } else {
                    seen = "no row"
                }
                wait(50)
            }
            verify(reply !== null && reply.visible, seen)
            mouseClick(reply)
            tryVerify(function() { return composer().session.replying }, 10000)
            tryCompare(findChild(findChild(composer(), "composerQuoteBar"), "quoteBarExcerpt"), "text", peer.content, 10000)
            composer().session.closeBar()
            tryVerify(function() { return !composer().session.replying }, 10000)
            editor().text = ""
        }

        function test_2_editRoundTrip() {
            ready()
            editor().forceActiveFocus()
            type("my own words")
            keyClick(Qt.Key_Return)
            tryVerify(function() {
                const m = newestWhere(function(m) { return m.content === "my own words" })
                return m !== null && m.sendStatus === "sent"
            }, 10000)
            const own = newestWhere(function(m) { return m.content === "my own words" })
            ready()
            type("half a thought")
            MessageMenuActions.edit(own)
            tryVerify(function() { return composer().session.editing }, 10000)
            compare(editor().text, "my own words")
            const bar = findChild(composer(), "composerQuoteBar")
            verify(findChild(bar, "quoteBarEditing").visible)
            verify(!findChild(bar, "quoteBarExcerpt").visible)
            waitForRendering(composer())
            save(find("composerSlot"), "composer_editing")

            // Reply beats edit: the bar turns into the reply, the set-aside text comes back.
            const peer = newestWhere(function(m) { return m.author !== own.author && m.type === "text" })
            MessageMenuActions.reply(peer)
            tryVerify(function() { return composer().session.replying }, 10000)
            verify(!composer().session.editing)
            verify(editor().text.indexOf("half a thought") >= 0)
            mouseClick(findChild(bar, "quoteBarClose"))
            tryVerify(function() { return !composer().session.replying }, 10000)
            compare(editor().text, "", "closing a reply drops its text")

            MessageMenuActions.edit(own)
            tryVerify(function() { return composer().session.editing }, 10000)
            const posts = sends().length
            const patches = edits().length
            editor().text = "my better words"
            keyClick(Qt.Key_Return)
            tryVerify(function() { return edits().length === patches + 1 }, 10000)
            tryVerify(function() {
                const m = newestWhere(function(m) { return m.messageId === own.messageId })
                return m !== null && m.content === "my better words" && m.isEdited
            }, 10000)
            compare(sends().length, posts, "an edit adds no message")
            verify(!composer().session.editing)
        }

        // Recalled elsewhere while it is being edited: the socket's recall ends the edit, the earlier text returns.
        function test_2b_aRecallOverTheSocketEndsTheEdit() {
            ready()
            editor().forceActiveFocus()
            type("soon recalled")
            keyClick(Qt.Key_Return)
            tryVerify(function() {
                const m = newestWhere(function(m) { return m.content === "soon recalled" })
                return m !== null && m.sendStatus === "sent"
            }, 10000)
            const own = newestWhere(function(m) { return m.content === "soon recalled" })
            ready()
            type("meanwhile")
            MessageMenuActions.edit(own)
            tryVerify(function() { return composer().session.editing }, 10000)
            verify(ComposerShellTest.recallOnService(help, own.messageId))
            tryVerify(function() { return !composer().session.editing }, 10000)
            compare(editor().text, "meanwhile")
            verify(!findChild(composer(), "composerQuoteBar").visible)
            editor().text = ""
        }

        function test_3_aDraftWithItsReplySurvivesARestart() {
            ready()
            const peer = newestWhere(function(m) { return m.author !== "" && m.type === "text" && !m.isEdited })
            MessageMenuActions.reply(peer)
            tryVerify(function() { return composer().session.replying }, 10000)
            type("later")
            const typed = editor().text
            const markup = composer().session.fieldMarkup()
            const loader = find("composerLoader")
            loader.active = false
            tryVerify(function() { return ComposerShellTest.draftRow(help).content === markup }, 10000)
            // The store forgets its target, as a fresh start would; the draft keeps it.
            ComposerShellTest.forgetReplyTarget(help)
            loader.active = true
            tryVerify(function() { return composer() !== null && composer().session.ready }, 10000)
            compare(editor().text, typed)
            tryVerify(function() { return composer().session.replying }, 10000)
            compare(composer().session.barMessageId, peer.messageId)
            mouseClick(findChild(findChild(composer(), "composerQuoteBar"), "quoteBarClose"))
            tryVerify(function() { return ComposerShellTest.draftRow(help).content === undefined }, 10000)
        }

        function test_4_slowModeExemptsTheOwner() {
            ready()
            ComposerShellTest.setRateLimit(help, 30)
            tryCompare(findChild(composer(), "composerField"), "hintText", "SlowMode is enabled", 10000)
            verify(composer().session.maySend)
            waitForRendering(composer())
            save(find("composerSlot"), "composer_slow_mode_exempt")
            editor().forceActiveFocus()
            const before = sends().length
            type("still allowed")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return sends().length === before + 1 }, 10000)
            verify(composer().session.maySend, "no countdown for an administrator")
            ComposerShellTest.setRateLimit(help, 0)
            tryCompare(findChild(composer(), "composerField"), "hintText", "Send to #help", 10000)
        }
    
        function menu() { return findChild(composer(), "mentionMenu") }
        function rowNames() {
            const m = menu().candidates
            const out = []
            for (let i = 0; i < m.count; ++i) {
                const type = m.data(m.index(i, 0), Qt.UserRole + 1)
                const name = m.data(m.index(i, 0), Qt.UserRole + 3)
                out.push(type === "title" ? "[" + name + "]" : name)
            }
            return out
        }

        function test_5_atPicksAMemberAndTheMessageCarriesItsId() {
            ready()
            editor().forceActiveFocus()
            editor().text = ""
            type("ask @")
            tryVerify(function() { return menu().open && rowNames().indexOf("[All members]") >= 0 }, 10000)
            const names = rowNames()
            compare(names[0], "everyone")
            // A typed list may take 11 rows (470); the button's caret menu stops at 360.
            verify(menu().height > 0 && menu().height <= 470 && menu().panel.mapToItem(null, 0, 0).y >= 24, menu().height)
            tryCompare(menu().panel, "height", menu().height, 10000)
            waitForRendering(app)
            save(app, "composer_mention_menu")
            // The first member: Down until the selection is past the titles and on a user row.
            const m = menu().candidates
            const members = names.indexOf("[All members]")
            while (m.selectedIndex < members + 1) keyClick(Qt.Key_Down)
            const userId = m.data(m.index(m.selectedIndex, 0), Qt.UserRole + 2)
            const userName = m.data(m.index(m.selectedIndex, 0), Qt.UserRole + 3)
            keyClick(Qt.Key_Return)
            compare(editor().text, "ask @" + userName + " ")
            tryVerify(function() { return !menu().open }, 10000)
            type("now")
            const before = sends().length
            keyClick(Qt.Key_Return)
            tryVerify(function() { return sends().length === before + 1 }, 10000)
            const content = "ask @{!" + userId + "} now"
            compare(sends()[before].content, content)
            // The service's echo over the socket settles the message in the list.
            tryVerify(function() {
                const sent = newestWhere(function(x) { return x.content === content })
                return sent !== null && sent.sendStatus === "sent"
            }, 10000)
        }

        // A click on a member row picks it, as Enter does; the field keeps the keyboard.
        function test_5b_aClickPicksAMember() {
            ready()
            editor().forceActiveFocus()
            editor().text = ""
            type("hey @")
            tryVerify(function() { return menu().open && rowNames().indexOf("[All members]") >= 0 }, 10000)
            const m = menu().candidates
            const at = rowNames().indexOf("[All members]") + 1
            const userName = m.data(m.index(at, 0), Qt.UserRole + 3)
            const list = findChild(menu().panel, "mentionList")
            list.positionViewAtIndex(at, ListView.Contain)
            waitForRendering(app)
            let row = null
            tryVerify(function() { row = findChild(menu().panel, "mentionRow_" + at); return row !== null && row.visible }, 10000)
            mouseClick(row, 40, row.height / 2)
            tryCompare(editor(), "text", "hey @" + userName + " ", 10000)
            verify(editor().activeFocus)
            tryVerify(function() { return !menu().open }, 10000)
            editor().text = ""
        }

        function test_6_hashListsTheCommunitysChannels() {
            ready()
            editor().forceActiveFocus()
            type("see #")
            tryVerify(function() { return menu().open && rowNames().indexOf("help") >= 0 }, 10000)
            waitForRendering(app)
            save(app, "composer_channel_menu")
            type("hel")
            tryVerify(function() { return rowNames().join(",") === "help" }, 10000)
            compare(menu().candidates.selectedIndex, 0)
            keyClick(Qt.Key_Return)
            compare(editor().text, "see #help ")
            compare(composer().session.fieldMarkup(), "see ${#" + help + "} ")
            // A query that finds no channel draws nothing.
            type("#zzzz")
            tryVerify(function() { return !menu().open }, 10000)
            editor().text = ""
        }

        function tool(name) {
            const button = findChild(findChild(composer(), "composerToolBar"), name)
            return findChild(button, "toolButtonLabelled") || findChild(button, "toolButtonIcon")
        }

        function test_7_toolBarPicksMembersTypesChannelsAndEmoji() {
            ready()
            const bar = findChild(composer(), "composerToolBar")
            verify(bar.visible)
            verify(tool("toolEmoji") !== null && tool("toolMember") !== null && tool("toolChannel") !== null)
            verify(!findChild(bar, "toolImage").visible, "no image action given")
            editor().forceActiveFocus()
            editor().text = ""
            type("Hi ")
            // "Member" opens the selection dialog; a ticked member goes into the field after "Done".
            mouseClick(tool("toolMember"))
            let dialog = null
            tryVerify(function() { dialog = composer().mentionDialog; return dialog !== null && dialog.opened }, 10000)
            const m = dialog.model
            tryVerify(function() { return !m.loading && m.count > 0 }, 10000)
            let at = -1
            for (let i = 0; i < m.count && at < 0; ++i)
                if (m.data(m.index(i, 0), Qt.UserRole + 1) === "user") at = i
            verify(at >= 0, "a member row")
            const userId = m.data(m.index(at, 0), Qt.UserRole + 4)
            const userName = m.data(m.index(at, 0), Qt.UserRole + 5)
            let row = null
            tryVerify(function() { row = findChild(dialog.contentItem, "mentionDialogUser_" + userName); return row !== null }, 10000)
            mouseClick(row)
            verify(m.data(m.index(at, 0), Qt.UserRole + 7), "ticked")
            waitForRendering(app)
            save(window.parent ? window.parent : window, "composer_mention_dialog")
            mouseClick(findChild(dialog.contentItem, "mentionDialogDone"))
            tryVerify(function() { return !dialog.opened }, 10000)
            compare(editor().text, "Hi @" + userName + " ")
            tryVerify(function() { return editor().activeFocus && !composer().mentionBusy }, 10000)
            save(find("composerSlot"), "composer_tool_bar_labels")
            const before = sends().length
            keyClick(Qt.Key_Return)
            tryVerify(function() { return sends().length === before + 1 }, 10000)
            const content = "Hi @{!" + userId + "}"
            compare(sends()[before].content, content)
            tryVerify(function() {
                const sent = newestWhere(function(x) { return x.content === content })
                return sent !== null && sent.sendStatus === "sent"
            }, 10000)
            ready()

            editor().text = ""
            mouseClick(tool("toolChannel"))
            compare(editor().text, "#")
            tryVerify(function() { return menu().open && rowNames().indexOf("help") >= 0 }, 10000)
            keyClick(Qt.Key_Escape)

            editor().text = "ok "
            editor().cursorPosition = 3
            const emoji = findChild(bar, "toolEmoji")
            mouseClick(tool("toolEmoji"))
            tryVerify(function() { return emoji.isOpen && emoji.panel !== null }, 10000)
            tryVerify(function() { return findChild(emoji.panel, "emoji_ok") !== null }, 10000)
            wait(400)  // the popover's opening animation
            waitForRendering(app)
            save(window.parent ? window.parent : window, "composer_tool_bar_emoji")
            const selected = HomeTest.selectedChannel()
            mouseClick(findChild(emoji.panel, "emoji_ok"))
            tryVerify(function() { return !emoji.isOpen }, 10000)
            compare(editor().text, "ok [ok]")
            compare(HomeTest.selectedChannel(), selected, "the press stayed on the panel")
            verify(editor().activeFocus)
            editor().text = ""
        }

        // The field's own emoji button: a built-in emoji goes into the text, one of the community's own is sent
        // alone as a sticker and the typed text, its draft and the caret stay.
        function test_7c_aCommunityEmojiIsSentAloneAndTheTextStays() {
            ready()
            verify(ComposerShellTest.addCommunitySticker(community, "attachments/emoji/party.png", "party"),
                   "the service took the sticker")
            const button = findChild(composer(), "fieldEmoji")
            verify(button !== null)
            editor().forceActiveFocus()
            editor().text = ""
            type("keep me")
            tryVerify(function() { return ComposerShellTest.draftRow(help).content === "keep me" }, 10000)
            mouseClick(findChild(button, "toolButtonIcon"))
            tryVerify(function() { return button.isOpen && button.panel !== null }, 10000)
            verify(!editor().activeFocus, "a press on the button takes the keyboard from the field")
            compare(composer().inputState.inputType, 0)
            let tab = null
            const tabKeys = () => (findChild(button.panel, "reactionPanelWeb") || { tabs: [] }).tabs.map(t => t.key).join(",")
            for (let i = 0; i < 100 && !(tab = findChild(button.panel, "reactionTab_ungrouped")); ++i) wait(100)
            verify(tab !== null, "tabs: " + tabKeys())
            wait(400)  // the popover's opening animation
            mouseClick(tab)
            let sticker = null
            tryVerify(function() { sticker = findChild(button.panel, "sticker_ungrouped_0"); return sticker !== null }, 10000)
            // The page slides in; the sticker is pressed where it comes to rest.
            const stickerPanel = findChild(button.panel, "emojiPopover")
            tryVerify(function() {
                return stickerPanel.warps === 0 && findChild(stickerPanel, "reactionPager").contentY === stickerPanel.current * 320
            }, 10000)
            compare(findChild(button.panel, "stickerPageTitle_ungrouped").text, "Ungrouped Emojis")
            waitForRendering(app)
            save(window.parent ? window.parent : window, "composer_custom_emoji")
            const before = sends().length
            mouseClick(sticker)
            tryVerify(function() { return sends().length === before + 1 }, 10000)
            const body = sends()[before]
            compare(body.content, "")
            compare(body.attachments.length, 1)
            compare(body.attachments[0].content_type, "image/sticker")
            compare(body.attachments[0].url, "attachments/emoji/party.png")
            verify(!button.isOpen)
            compare(editor().text, "keep me")
            compare(ComposerShellTest.draftRow(help).content, "keep me")
            tryVerify(function() { return ComposerShellTest.newestFiles(help) === "sent|1|attachments/emoji/party.png" },
                      10000, ComposerShellTest.newestFiles(help))

            // A built-in emoji from the same button goes into the field at the caret, which gets the keyboard back.
            editor().cursorPosition = 4
            mouseClick(findChild(button, "toolButtonIcon"))
            tryVerify(function() { return button.isOpen && findChild(button.panel, "emoji_ok") !== null }, 10000)
            wait(400)
            mouseClick(findChild(button.panel, "emoji_ok"))
            tryVerify(function() { return !button.isOpen }, 10000)
            compare(editor().text, "keep[ok] me")
            verify(editor().activeFocus)
            editor().text = ""
        }

        // Closing either emoji panel without a pick (Escape, a second press) gives the field the keyboard back.
        function test_7cc_closingTheEmojiPanelGivesTheKeyboardBack_data() {
            return [{ tag: "field button, Escape", bar: false, escape: true },
                    { tag: "field button, second press", bar: false, escape: false },
                    { tag: "tool bar, Escape", bar: true, escape: true },
                    { tag: "tool bar, second press", bar: true, escape: false }]
        }
        function test_7cc_closingTheEmojiPanelGivesTheKeyboardBack(data) {
            ready()
            editor().forceActiveFocus()
            editor().text = ""
            const button = data.bar ? findChild(find("desktopInputMenuBar"), "toolEmoji") : findChild(composer(), "fieldEmoji")
            const trigger = data.bar ? findChild(button, "toolButtonLabelled") : findChild(button, "toolButtonIcon")
            verify(trigger !== null)
            mouseClick(trigger)
            tryVerify(function() { return button.isOpen && button.panel !== null }, 10000)
            verify(!editor().activeFocus)
            wait(400)  // the popover's opening animation
            if (data.escape) keyClick(Qt.Key_Escape)
            else mouseClick(trigger)
            tryVerify(function() { return !button.isOpen }, 10000)
            tryVerify(function() { return editor().activeFocus }, 10000)
            type("x")
            compare(composer().text, "x")
            editor().text = ""
        }

        // "Expand": the field gives up the keyboard and the chat pane's bottom panel rises over it until closed;
        // meanwhile Ctrl+V is not the pane's.
        function test_7d_expandOpensTheBottomPanel() {
            ready()
            editor().forceActiveFocus()
            tryVerify(function() { return composer().inputState.inputType === 1 }, 10000)
            const expand = findChild(findChild(composer(), "expandTool"), "toolButtonIcon")
            verify(expand !== null)
            const host = find("chatPane")
            const paste = find("pasteFiles")
            mouseClick(expand)
            tryVerify(function() { return host.panelItem !== null && host.factor === 1 }, 10000)
            verify(!editor().activeFocus)
            compare(composer().inputState.inputType, 0)
            compare(host.panelItem.messageId, "")
            verify(paste.bottomPanelOpen)
            waitForRendering(app)
            save(app, "composer_bottom_panel")
            mouseClick(findChild(host.panelItem, "bottomPanelClose"))
            tryVerify(function() { return host.panelItem === null }, 10000)
            verify(!paste.bottomPanelOpen)
            tryVerify(function() { return editor().activeFocus }, 10000)

            // A press on the dimmed chat above the panel closes it the same way.
            mouseClick(expand)
            tryVerify(function() { return host.panelItem !== null && host.factor === 1 }, 10000)
            verify(paste.bottomPanelOpen)
            mouseClick(host, host.width / 2, 20)
            tryVerify(function() { return host.panelItem === null }, 10000)
            verify(!paste.bottomPanelOpen)
        }

        function test_8_iconToolBarShowsItsLabelsAsTooltips() {
            ready()
            composer().toolBarLabels = false
            tryVerify(function() { return findChild(composer(), "toolButtonLabelled") === null }, 10000)
            let icon = null
            // The bar lays its icons out again once the labels go: hover only once the icon has come to rest.
            let last = null
            tryVerify(function() {
                icon = tool("toolMember")
                if (icon === null || !icon.visible || icon.width <= 0) return false
                const now = icon.mapToItem(null, 0, 0)
                const same = last !== null && now.x === last.x && now.y === last.y
                last = now
                return same
            }, 10000)
            mouseMove(icon, icon.width / 2, icon.height / 2)
            const tip = findChild(findChild(findChild(composer(), "composerToolBar"), "toolMember"), "toolButtonTooltip")
            tryVerify(function() { return tip.isOpen && tip.bubble !== null }, 15000)
            wait(300)
            compare(tip.message, "Member")
            verify(tip.bubble.mapToItem(null, 0, 0).y < icon.mapToItem(null, 0, 0).y, "above the button")
            waitForRendering(app)
            save(find("composerSlot"), "composer_tool_bar_icons")
            save(window.parent ? window.parent : window, "composer_tool_bar_icons_pane")
            mouseMove(app, 10, 10)
            composer().toolBarLabels = true
        }

        function test_9_chipsMoveAsOneAndCopyAsTheirNames() {
            ready()
            editor().forceActiveFocus()
            editor().text = ""
            type("to #")
            tryVerify(function() { return menu().open && rowNames().indexOf("help") >= 0 }, 10000)
            type("hel")
            tryVerify(function() { return rowNames().join(",") === "help" }, 10000)
            keyClick(Qt.Key_Return)
            compare(editor().text, "to #help ")
            // Left from behind the chip jumps to its start; Right takes it back.
            editor().cursorPosition = 8
            keyClick(Qt.Key_Left)
            compare(editor().cursorPosition, 3)
            keyClick(Qt.Key_Right)
            compare(editor().cursorPosition, 8)
            editor().cursorPosition = editor().text.length
            type("[ok]")
            editor().select(0, editor().text.length)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(ComposerShellTest.clipboardText(), "to #help [ok]")
            compare(editor().text, "to #help [ok]")
            editor().select(3, 8)
            keyClick(Qt.Key_X, Qt.ControlModifier)
            compare(ComposerShellTest.clipboardText(), "#help")
            compare(editor().text, "to  [ok]")
            compare(composer().session.fieldMarkup(), "to  [ok]")
            // Backspace behind a chip removes it whole.
            editor().text = ""
            type("#")
            tryVerify(function() { return menu().open && rowNames().indexOf("help") >= 0 }, 10000)
            type("help")
            tryVerify(function() { return rowNames().join(",") === "help" }, 10000)
            keyClick(Qt.Key_Return)
            editor().cursorPosition = 5
            keyClick(Qt.Key_Backspace)
            compare(editor().text, " ")
            editor().text = ""
        }

        // The "/" list, in the window's popup while it is open.
        function commandPanel() { return composer().commandListPanel }
        function commandOpen() { const p = commandPanel(); return p !== null && p.open }
        function commandRows() {
            // Closed while a search matches nothing: no rows.
            if (commandPanel() === null)
                return ""
            const m = commandPanel().model
            const out = []
            for (let i = 0; i < m.count; ++i) {
                const header = m.data(m.index(i, 0), Qt.UserRole + 1)
                const name = m.data(m.index(i, 0), Qt.UserRole + 2)
                out.push(header ? "[" + name + "]" : name)
            }
            return out.join(" ")
        }

        function test_9z_slashListsTheBotsAndAPickBecomesChips() {
            ready()
            editor().forceActiveFocus()
            editor().text = ""
            type("/")
            tryVerify(function() { return commandOpen() }, 10000)
            tryCompare(commandPanel().model, "count", 7, 10000)
            compare(commandRows(), "[Weather Bot] weather alerts about [Dice] roll coin")
            compare(commandPanel().height, 350)
            compare(findChild(commandPanel(), "commandRow_1").botName, "Weather Bot")
            waitForRendering(app)
            save(app, "composer_slash_list")
            type("O")
            tryVerify(function() { return commandRows() === "about roll coin" }, 10000)
            waitForRendering(app)
            save(app, "composer_slash_search")
            keyClick(Qt.Key_Backspace)
            tryVerify(function() { return commandRows().indexOf("[Dice]") >= 0 }, 10000)
            // Up on the first row stays; Enter picks it.
            keyClick(Qt.Key_Up)
            compare(commandPanel().model.selectedIndex, 1)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return composer().session.slashDrafting }, 10000)
            compare(editor().text, "/weather city")
            verify(!commandOpen())
            type("Paris")
            compare(composer().session.slashSelectedOption, 0)
            waitForRendering(app)
            save(find("composerSlot"), "composer_slash_chips")
            // Enter runs the command: an interaction with its options, never a message, and a local notice.
            const before = sends().length
            const ran = interactions().length
            keyClick(Qt.Key_Return)
            tryVerify(function() { return interactions().length === ran + 1 }, 10000)
            const body = interactions()[ran]
            compare(body.app_id, "700000000000000001")
            compare(body.channel_id, help)
            compare(body.community_id, community)
            compare(body.type, 3)
            compare(body.data.name, "weather")
            compare(JSON.stringify(body.data.options), '[{"name":"city","value":"Paris","type":3}]')
            compare(body.data.application_command.type, 1)
            compare(body.data.application_command.description, "The forecast for a city")
            compare(JSON.stringify(body.data.application_command.options),
                    '[{"name":"city","required":true,"type":3},{"name":"days","required":false,"type":4}]')
            compare(sends().length, before)
            compare(editor().text, "")
            verify(!composer().session.slashDrafting)
            tryVerify(function() { return echoOf(body.nonce) !== null }, 10000)
            compare(echoOf(body.nonce).author, "700000000000000001")
            verify(echoOf(body.nonce).content.indexOf(" use command: weather") >= 0, echoOf(body.nonce).content)
            tryVerify(function() { return ComposerShellTest.storedMessage(body.nonce).author === "700000000000000001" },
                      10000)
            compare(ComposerShellTest.storedMessage(body.nonce).flags & 1, 1)
            tryCompare(echoOf(body.nonce), "sendStatus", "sent", 10000)
            // The bot answers in the channel as its own user.
            tryVerify(function() {
                return newestWhere(function(m) {
                    return m.author === "700000000000000101" && m.content.indexOf("Forecast for Paris") === 0
                }) !== null
            }, 10000)
            waitForRendering(app)
            save(app, "composer_slash_sent")

            // A value that fails its check: nothing is sent and the option is flagged.
            type("/roll")
            tryVerify(function() { return commandRows() === "roll" }, 10000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return composer().session.slashDrafting }, 10000)
            compare(editor().text, "/roll count")
            type("12a")
            keyClick(Qt.Key_Return)
            wait(300)
            compare(interactions().length, ran + 1)
            compare(editor().text, "/roll count12a")
            // The panel flags the option and says why.
            const panel = find("slashCommandPanel")
            verify(panel.visible)
            compare(findChild(panel, "slashCommandName").text, "/roll")
            compare(findChild(panel, "slashOptionChip_0").look, "error")
            compare(findChild(panel, "slashOptionDescription").text, "must be an integer")
            waitForRendering(app)
            save(app, "composer_slash_option_error")
            // A command the bot's service refuses: the notice gains the failure line, in the database too.
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            type("500")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return interactions().length === ran + 2 }, 10000)
            const refused = interactions()[ran + 1]
            compare(JSON.stringify(refused.data.options), '[{"name":"count","value":500,"type":4}]')
            tryVerify(function() {
                const m = echoOf(refused.nonce)
                return m !== null && m.content.indexOf("command sending failed") >= 0
            }, 10000)
            tryVerify(function() {
                return String(ComposerShellTest.storedMessage(refused.nonce).content).indexOf("command sending failed") >= 0
            }, 10000)
            verify(echoOf(refused.nonce).content.indexOf(" use command: roll") >= 0)
            // The failure line is drawn red, whatever the clean-up of shown deltas drops.
            const failLine = ImItems.richText(echoOf(refused.nonce)).blocks.filter(function(b) {
                return String(b.html).indexOf("command sending failed") >= 0
            })
            compare(failLine.length, 1)
            const red = Theme.tokens.colors.redPrimary
            const hex = "#" + [red.r, red.g, red.b].map(function(v) {
                return ("0" + Math.round(v * 255).toString(16)).slice(-2)
            }).join("")
            compare(failLine[0].html, '<font color="' + hex + '">command sending failed</font>')
            waitForRendering(app)
            save(app, "composer_slash_refused")

            // A preset option: its chip opens at most five rows of choices; a pick sets the value.
            type("/roll")
            tryVerify(function() { return commandRows() === "roll" }, 10000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return composer().session.slashDrafting }, 10000)
            type("2")
            verify(!findChild(panel, "slashChoiceList").visible)
            // The chip and the rows take clicks; the field keeps the keyboard.
            mouseClick(findChild(panel, "slashOptionChip_2"))
            tryVerify(function() { return findChild(panel, "slashChoiceList").visible }, 10000)
            verify(editor().activeFocus)
            compare(findChild(panel, "slashChoiceList").height, 260)
            compare(editor().text, "/roll count2 sides")
            waitForRendering(app)
            save(app, "composer_slash_choices")
            mouseClick(findChild(panel, "slashChoice_4"))
            tryCompare(editor(), "text", "/roll count2 sides20", 10000)
            verify(!findChild(panel, "slashChoiceList").visible)
            compare(findChild(panel, "slashOptionChip_2").look, "selected")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return interactions().length === ran + 3 }, 10000)
            compare(JSON.stringify(interactions()[ran + 2].data.options),
                    '[{"name":"count","value":2,"type":4},{"name":"sides","value":20,"type":4}]')
            compare(JSON.stringify(interactions()[ran + 2].data.application_command.options[2].choices[4]),
                    '{"name":"d20","value":20}')

            // The panel's close drops the command and its text.
            type("/roll")
            tryVerify(function() { return commandRows() === "roll" }, 10000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return composer().session.slashDrafting }, 10000)
            mouseClick(findChild(panel, "slashPanelClose"))
            tryVerify(function() { return !composer().session.slashDrafting }, 10000)
            compare(editor().text, "")

            // The command chip deleted: the whole command goes.
            type("/")
            tryVerify(function() { return commandOpen() && commandPanel().model.count > 0 }, 10000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return composer().session.slashDrafting }, 10000)
            type("Paris")
            editor().cursorPosition = 3
            keyClick(Qt.Key_Backspace)
            // No list while replying.
            const peer = newestWhere(function(m) { return m.author !== "" && m.type === "text" })
            MessageMenuActions.reply(peer)
            tryVerify(function() { return composer().session.replying }, 10000)
            editor().forceActiveFocus()
            type("/")
            compare(composer().session.trigger, "/")
            wait(400)
            verify(!commandOpen())
            mouseClick(findChild(findChild(composer(), "composerQuoteBar"), "quoteBarClose"))
            tryVerify(function() { return !composer().session.replying }, 10000)
            editor().text = ""

            // Leaving the channel mid-command keeps the text as its draft, and the next channel's own.
            editor().forceActiveFocus()
            type("/")
            tryVerify(function() { return commandOpen() && commandPanel().model.count > 0 }, 10000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return composer().session.slashDrafting }, 10000)
            type("Oslo")
            verify(editor().text.indexOf("Oslo") > 0)
            // Kept as the command itself: its name and value, not the option's label.
            const drafted = composer().session.slashCommandName + " Oslo"
            const pane = find("channelListPane")
            const random = HomeTest.channelIdByName(community, "random")
            mouseClick(findChild(pane, "channelRow_" + random))
            tryVerify(function() { return HomeTest.selectedChannel() === random }, 10000)
            ready()
            verify(!composer().session.slashDrafting)
            compare(editor().text, "")
            mouseClick(findChild(pane, "channelRow_" + help))
            tryVerify(function() { return HomeTest.selectedChannel() === help }, 10000)
            ready()
            tryCompare(editor(), "text", drafted, 10000)
            editor().text = ""

            // An edit borrowing the field mid-command shows the message's text.
            editor().forceActiveFocus()
            type("/")
            tryVerify(function() { return commandOpen() && commandPanel().model.count > 0 }, 10000)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return composer().session.slashDrafting }, 10000)
            const own = newestWhere(function(m) { return m.content === "my better words" })
            verify(own !== null)
            MessageMenuActions.edit(own)
            tryVerify(function() { return composer().session.editing }, 10000)
            compare(editor().text, "my better words")
            verify(!composer().session.slashDrafting)
            mouseClick(findChild(findChild(composer(), "composerQuoteBar"), "quoteBarClose"))
            tryVerify(function() { return !composer().session.editing }, 10000)
            editor().text = ""
        }

        function anywhere(item, name) {
            if (!item) return null
            if (item.objectName === name && item.visible) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = anywhere(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function overlayItem(name) { return anywhere(window.Window.contentItem, name) }
        function openAppList() {
            const add = findChild(composer(), "inputAddButton")
            mouseClick(findChild(add, "inputAddTrigger"))
            tryVerify(function() { return overlayItem("inputAddCommand") !== null }, 10000)
            wait(250)
            verify(overlayItem("inputAddFile") !== null)
            if (!shotAddMenu) {
                waitForRendering(app)
                save(window.Window.contentItem, "input_add_command_row")
                shotAddMenu = true
            }
            mouseClick(overlayItem("inputAddCommand"))
            tryVerify(function() { return add.appList.opened }, 10000)
            tryVerify(function() { return !add.appList.model.loading && add.appList.model.count > 0 }, 10000)
            return add.appList
        }
        function rowsOf(name) {
            const out = []
            const seek = function(item) {
                if (!item) return
                if (item.objectName === name && item.visible) out.push(item)
                for (let i = 0; i < item.children.length; ++i) seek(item.children[i])
            }
            seek(window.Window.contentItem)
            return out
        }

        function test_9zzz_thePlusMenusCommandOpensTheAppsAndTheirCommands() {
            ready()
            editor().text = ""
            const add = findChild(composer(), "inputAddButton")
            let list = openAppList()
            const apps = list.model
            compare(apps.count, 2)
            compare(apps.data(apps.index(0, 0), 257), "Weather Bot")
            compare(apps.data(apps.index(1, 0), 257), "Dice")
            // The commands run before are the recent cards, newest first.
            tryVerify(function() { return apps.recent.length >= 2 }, 10000, JSON.stringify(apps.recent))
            compare(apps.recent[0].command, "/roll")
            compare(apps.recent[1].command, "/weather")
            compare(list.width, 480)
            compare(list.y + list.height, list.anchorRect.y - 6)
            waitForRendering(app)
            wait(250)
            save(window.Window.contentItem, "composer_app_list")
            // A search with spaces around it; the recent cards go while it is set.
            const search = findChild(overlayItem("appListSearch"), "searchInput")
            mouseClick(search)
            type(" dic ")
            tryCompare(apps, "count", 1, 10000)
            compare(apps.search, "dic")
            compare(apps.recent.length, 0)
            verify(overlayItem("appListRecentCard") === null)
            for (let i = 0; i < 5; ++i) keyClick(Qt.Key_Backspace)
            tryCompare(apps, "count", 2, 10000)
            type("nothing")
            tryCompare(apps, "count", 0, 10000)
            compare(overlayItem("appListEmpty").text, "No content was found in the search")
            for (let i = 0; i < 7; ++i) keyClick(Qt.Key_Backspace)
            tryCompare(apps, "count", 2, 10000)

            // A slash command's card puts it into the field, not its sheet.
            tryVerify(function() { return rowsOf("appListRecentCard").length >= 2 }, 10000)
            waitForRendering(window.Window.contentItem)
            mouseClick(rowsOf("appListRecentCard")[0])
            tryVerify(function() { return !list.opened }, 10000)
            tryVerify(function() { return composer().session.slashDrafting }, 10000)
            compare(editor().text, "/roll count")
            mouseClick(findChild(find("slashCommandPanel"), "slashPanelClose"))
            tryVerify(function() { return !composer().session.slashDrafting }, 10000)

            // An app row opens its bot's profile card beside the avatar, with the commands it lists.
            list = openAppList()
            mouseClick(rowsOf("appListApp")[1])
            const card = list.profileCard
            tryVerify(function() { return card.opened }, 10000)
            compare(card.botId, "700000000000000102")
            verify(rowsOf("appListApp")[1].selected)
            tryVerify(function() { return rowsOf("botCommandsRow").length === 2 }, 10000)
            compare(rowsOf("botCommandsRow")[0].title, "roll")
            compare(rowsOf("botCommandsRow")[1].title, "coin")
            verify(card.x >= list.x + 16 + 32)
            waitForRendering(app)
            wait(300)
            save(window.Window.contentItem, "composer_bot_profile_card")
            // "View more": all of the bot's commands; one with options opens the sheet.
            mouseClick(overlayItem("botCommandsViewMore"))
            tryVerify(function() { return !card.opened && !list.opened }, 10000)
            compare(list.highlightedAppId, "")
            tryVerify(function() { return rowsOf("appCommandRow").length === 2 }, 10000)
            compare(rowsOf("appCommandRow")[0].title, "/roll")
            compare(rowsOf("appCommandRow")[1].title, "/coin")
            waitForRendering(app)
            wait(250)
            save(window.Window.contentItem, "composer_app_commands")
            mouseClick(rowsOf("appCommandRow")[0])
            tryVerify(function() { return overlayItem("commandSheetTitle") !== null }, 10000)
            compare(overlayItem("commandSheetTitle").text, "/roll")
            const ran = interactions().length
            // An empty required value: the sheet stays and nothing goes.
            mouseClick(overlayItem("commandSheetSend"))
            wait(400)
            compare(interactions().length, ran)
            verify(overlayItem("commandSheetTitle") !== null)
            mouseClick(overlayItem("commandSheetField_count"))
            type(" 0x3 ")
            mouseClick(overlayItem("commandSheetChoice_sides"))
            tryVerify(function() { return rowsOf("commandSheetChoiceRow").length === 6 }, 10000)
            mouseClick(rowsOf("commandSheetChoiceRow").filter(function(r) { return r.title === "6" })[0])
            tryVerify(function() { return overlayItem("commandSheetClear_sides") !== null }, 10000)
            waitForRendering(app)
            wait(250)
            save(window.Window.contentItem, "composer_command_sheet")
            mouseClick(overlayItem("commandSheetSend"))
            tryVerify(function() { return overlayItem("commandSheetTitle") === null }, 10000)
            // Back home, then the composer sends it.
            tryVerify(function() { return interactions().length === ran + 1 }, 10000)
            const body = interactions()[ran]
            compare(body.data.name, "roll")
            compare(JSON.stringify(body.data.options),
                    '[{"name":"count","value":3,"type":4},{"name":"sides","value":6,"type":4}]')
            tryVerify(function() { return echoOf(body.nonce) !== null }, 10000)
            tryVerify(function() {
                return newestWhere(function(m) {
                    return m.author === "700000000000000102" && m.content.indexOf("Rolled 3 × d6: ") === 0
                }) !== null
            }, 10000)
            waitForRendering(app)
            save(app, "composer_command_sheet_sent")

            // From the profile card, a command without options goes straight to the composer.
            list = openAppList()
            mouseClick(rowsOf("appListApp")[1])
            tryVerify(function() { return list.profileCard.opened && rowsOf("botCommandsRow").length === 2 }, 10000)
            const before = interactions().length
            mouseClick(rowsOf("botCommandsRow")[1])
            tryVerify(function() { return !list.profileCard.opened && !list.opened }, 10000)
            tryVerify(function() { return interactions().length === before + 1 }, 10000)
            compare(interactions()[before].data.name, "coin")
            verify(interactions()[before].data.options === undefined)
        }

        function test_9zz_theShortcutRowStandsOverTheComposerOutsideAReply() {
            ready()
            const row = findChild(composer(), "botCommandRow")
            tryVerify(function() { return row.visible }, 10000)
            compare(row.model.count, 2)
            compare(findChild(row, "botCommand_0").name, "about")
            compare(findChild(row, "botCommand_1").name, "coin")
            verify(!findChild(row, "botCommandBack").visible)
            waitForRendering(app)
            save(find("composerSlot"), "composer_command_row")
            const peer = newestWhere(function(m) { return m.author !== "" && m.type === "text" })
            MessageMenuActions.reply(peer)
            tryVerify(function() { return composer().session.replying }, 10000)
            verify(!row.visible)
            mouseClick(findChild(findChild(composer(), "composerQuoteBar"), "quoteBarClose"))
            tryVerify(function() { return !composer().session.replying }, 10000)
            verify(row.visible)
            editor().text = ""
        }

        function test_9zzzz_aDirectMessageHasNoSlashPanel() {
            const dm = HomeTest.addDirectMessage()
            HomeTest.refreshDms()
            tryVerify(function() { return ComposerShellTest.hasDm(dm) }, 10000)
            mouseClick(find("railItem_dm"))
            tryVerify(function() { return HomeTest.selectedDm() === "" || HomeTest.selectedDm() === "fl" }, 10000)
            HomeTest.selectDirectMessage(dm)
            tryVerify(function() { return find("directMessagePane") !== null }, 10000)
            tryVerify(function() { return findChild(find("directMessagePane"), "dmComposer") !== null }, 10000)
            const dmComposer = findChild(find("directMessagePane"), "dmComposer")
            const field = findChild(dmComposer, "textInput")
            field.forceActiveFocus()
            field.text = ""
            type("/")
            wait(400)
            // The list is built only when a channel offers commands.
            const panel = dmComposer.commandListPanel
            verify(panel === null || (!panel.open && panel.model.count === 0))
            field.text = ""
            HomeTest.selectDirectMessage("")
        }
    }
}
