// The composer on the real editor page against the loopback service: drafts kept and restored, the send with its
// refusals, edit mode, the failure view, and screenshots of each.
import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Pages.RichText
import Korvella.WebPc.Components
import Korvella.ComposerTest

Item {
    id: host
    width: 900
    height: 560

    property int closes: 0
    EmojiKeyboardModel { id: emojiModel }
    Component {
        id: pageComponent
        RichTextInputPage {
            width: host.width
            height: host.height
            channelId: ComposerTest.channel()
            communityId: ComposerTest.community()
            onClose: function() { host.closes++ }
        }
    }

    KorvellaTestCase {
        name: "RichTextInputPage"
        when: windowShown

        property var page: null

        function open(props) {
            page = createTemporaryObject(pageComponent, host, props || {})
            verify(page !== null)
            tryVerify(() => page.pageState.webReady && page.pageState.draftLoaded, 30000, "the editor page is ready")
            return page
        }
        function view() { return page.editorView.surface }
        function doc() { return JSON.parse(ComposerTest.snapshot(view()) || "{}") }
        function bodyText() {
            const d = doc()
            let out = ""
            for (const op of (d.content || [])) if (typeof op.insert === "string") out += op.insert
            return out
        }
        // Clicks once the item is shown and has stopped moving between two polls.
        function clickSteady(item) {
            verify(item !== null)
            let last = ""
            tryVerify(() => {
                const p = item.mapToItem(null, 0, 0)
                const now = p.x + "," + p.y + "," + item.width
                const steady = item.visible && item.width > 0 && now === last
                last = now
                return steady
            }, 10000, "shown and still: " + item.objectName)
            mouseClick(item)
        }
        function draft() { return ComposerTest.draftRow("rt-" + ComposerTest.channel()) }
        function shoot(name) {
            waitForRendering(host)
            verify(ComposerTest.grabWindow(host, name))
        }

        function initTestCase() {
            verify(UiHost.install(host.Window.window))
        }
        function init() {
            host.closes = 0
            ComposerTest.putDraft("rt-" + ComposerTest.channel(), "")
            dark(false)
        }
        function dark(on) {
            ThemeSwitcher.mode = on ? ThemeSwitcher.Dark : ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }

        function test_1_aStoredDraftIsRestoredOnceWithTheCaretAtTheEnd() {
            ComposerTest.putDraft("rt-" + ComposerTest.channel(),
                                  '{"content":[{"insert":"Kept body\\n"}],"title":"Kept"}')
            open()
            tryVerify(() => bodyText() === "Kept body\n", 10000)
            compare(doc().title, "Kept")
            tryVerify(() => !findChild(page, "richTextSend").disabled, 10000, "a restored draft can be sent")
            tryVerify(() => { const s = ComposerTest.selection(view()); return s[0] === 9 && s[1] === 9 }, 10000)
            // Once: typing on does not bring the stored text back.
            verify(ComposerTest.type(view(), "!"))
            tryVerify(() => bodyText() === "Kept body!\n", 10000)
        }

        function test_1a_aReopenedComposerOpensOnTheSparePageTheLastOneLeft() {
            open()
            verify(ComposerTest.type(view(), "first session"))
            verify(ComposerTest.press(view(), "close"))
            tryCompare(host, "closes", 1, 10000)
            page.destroy()
            tryVerify(() => ComposerTest.spareReady(host), 30000, "a spare page loaded after the close")
            page = createTemporaryObject(pageComponent, host, { content: '{"content":[{"insert":"Given\\n"}],"title":"G"}' })
            verify(view().openedOnSpare)
            verify(view().editorReady, "ready at once")
            verify(!ComposerTest.spareReady(host), "a spare serves one opening")
            tryVerify(() => page.pageState.webReady && page.pageState.draftLoaded, 10000)
            tryVerify(() => bodyText() === "Given\n", 10000)
            compare(doc().title, "G")
            verify(page.toolbar.visible, "the controller reached the page state")
            verify(ComposerTest.type(view(), "!"))
            tryVerify(() => bodyText().indexOf("!") >= 0, 10000)
            tryVerify(() => !findChild(page, "richTextSend").disabled, 10000)
            verify(ComposerTest.press(view(), "close"))
            tryCompare(host, "closes", 2, 10000)
            page.destroy()
            tryVerify(() => ComposerTest.spareReady(host), 30000, "each close leaves a spare")
        }

        function test_2_closingRightAfterTypingStoresTheLastChange() {
            open()
            verify(ComposerTest.type(view(), " more"))
            verify(ComposerTest.press(view(), "close"))
            tryCompare(host, "closes", 1, 10000)
            verify(draft().content.indexOf("more") >= 0, JSON.stringify(draft()))
        }

        function test_3_givenContentIgnoresTheDraft() {
            open({ content: '{"content":[{"insert":"Given\\n"}],"title":"G"}' })
            tryVerify(() => bodyText() === "Given\n", 10000)
            compare(doc().title, "G")
        }

        function test_4_sendPostsTheDocumentAndTidiesUp() {
            ComposerTest.putDraft("rt-" + ComposerTest.channel(), '{"content":[{"insert":"old\\n"}],"title":""}')
            open()
            tryVerify(() => bodyText() === "old\n", 10000)
            verify(ComposerTest.typeTitle(view(), "   "))
            verify(ComposerTest.press(view(), "bold"))
            verify(ComposerTest.type(view(), " bold line"))
            const send = findChild(page, "richTextSend")
            tryVerify(() => send.enabled && !send.disabled, 10000)
            // A write queued just before the send never runs.
            verify(ComposerTest.type(view(), "!"))
            const before = ComposerTest.sent().length
            clickSteady(send)
            tryVerify(() => ComposerTest.sent().length === before + 1, 10000)
            const body = ComposerTest.sent()[before]
            verify(body.indexOf("bold line") >= 0, body)
            verify(body.indexOf("\\\"title\\\"") < 0, "a title of spaces is no title: " + body)
            tryCompare(host, "closes", 1, 10000)
            tryVerify(() => bodyText() === "\n" && (doc().title || "") === "", 10000)
            wait(400)  // longer than the writer's 250 ms window
            compare(JSON.stringify(draft()), "{}")
        }

        function test_5_theCharacterLimit() {
            open()
            const before = ComposerTest.sent().length
            verify(ComposerTest.setDocument(view(), ComposerTest.documentOfLength(10001)))
            ComposerTest.sendNow(page.toolbar.state)
            tryVerify(() => Toast.current && Toast.current.text === "Message content exceeds the character limit", 10000)
            compare(ComposerTest.sent().length, before)
            compare(host.closes, 0)
            verify(ComposerTest.setDocument(view(), ComposerTest.documentOfLength(10000)))
            ComposerTest.sendNow(page.toolbar.state)
            compare(ComposerTest.lastSendError(), "")
            tryVerify(() => ComposerTest.sent().length === before + 1, 10000)
        }

        function test_6_aPictureWhoseFileWentIsRefusedAndTheDraftStays() {
            open()
            verify(ComposerTest.type(view(), "with picture"))
            verify(ComposerTest.insertPicture(page.toolbar.state))
            tryVerify(() => draft().content && draft().content.indexOf("image") >= 0, 10000, "the draft names the file")
            verify(ComposerTest.deleteMediaFiles(page.pageState) > 0)
            const before = ComposerTest.sent().length
            const uploads = ComposerTest.uploads()
            ComposerTest.sendNow(page.toolbar.state)
            tryVerify(() => Toast.current && Toast.current.text === "Failed to open file", 10000)
            compare(ComposerTest.sent().length, before)
            compare(ComposerTest.uploads(), uploads)
            verify(draft().content.indexOf("with picture") >= 0)
        }

        function test_7_aPictureIsUploadedAndARefusedUploadKeepsEverything() {
            open()
            verify(ComposerTest.type(view(), "shot"))
            verify(ComposerTest.insertPicture(page.toolbar.state))
            tryVerify(() => draft().content && draft().content.indexOf("image") >= 0, 10000)
            ComposerTest.failUploads(true)
            const before = ComposerTest.sent().length
            ComposerTest.sendNow(page.toolbar.state)
            ComposerTest.failUploads(false)
            verify(ComposerTest.lastSendError() !== "")
            compare(ComposerTest.sent().length, before)
            verify(!UiHost.loadingVisible)
            verify(bodyText().indexOf("shot") >= 0)
            verify(draft().content.indexOf("shot") >= 0, JSON.stringify(draft()))
            const uploads = ComposerTest.uploads()
            ComposerTest.sendNow(page.toolbar.state)
            tryVerify(() => ComposerTest.sent().length === before + 1, 10000)
            verify(ComposerTest.uploads() > uploads)
            verify(ComposerTest.sent()[before].indexOf("http") >= 0, ComposerTest.sent()[before])
        }

        function test_7a_inAnEncryptedConversationThePictureGoesUpEnciphered() {
            ComposerTest.encryptChannel(true)
            try {
                open()
                verify(ComposerTest.type(view(), "secret shot"))
                verify(ComposerTest.insertPicture(page.toolbar.state))
                tryVerify(() => draft().content && draft().content.indexOf("image") >= 0, 10000)
                const before = ComposerTest.sent().length
                const uploads = ComposerTest.uploads()
                ComposerTest.sendNow(page.toolbar.state)
                compare(ComposerTest.lastSendError(), "")
                tryVerify(() => ComposerTest.sent().length === before + 1, 10000)
                verify(ComposerTest.uploads() > uploads)
                verify(ComposerTest.anUploadDeciphersToThePickedPicture(), "the upload is the picture enciphered with the secret")
            } finally {
                ComposerTest.encryptChannel(false)
            }
        }

        // Pasted as a file (not a picked one): it is kept in the media folder, so the draft still has it after the
        // composer closes, and the send uploads it.
        function test_7b_aPastedPictureSurvivesReopeningAndIsSent() {
            open()
            verify(ComposerTest.type(view(), "pasted"))
            verify(ComposerTest.run(view(),
                "var e = document.querySelector('.ql-editor'); e.focus();" +
                "var c = document.createElement('canvas'); c.width = 30; c.height = 20;" +
                "var g = c.getContext('2d'); g.fillStyle = '#2a9d8f'; g.fillRect(0, 0, 30, 20);" +
                "c.toBlob(function (b) { var t = new DataTransfer();" +
                " t.items.add(new File([b], 'pasted.png', { type: 'image/png' }));" +
                " e.dispatchEvent(new ClipboardEvent('paste', { clipboardData: t, bubbles: true, cancelable: true })); });"))
            tryVerify(() => draft().content && draft().content.indexOf("image") >= 0, 10000, "the draft keeps the picture")
            verify(ComposerTest.press(view(), "close"))
            tryCompare(host, "closes", 1, 10000)
            open()
            tryVerify(() => JSON.stringify(doc().content || []).indexOf("image") >= 0, 10000, "the picture is back: " + ComposerTest.snapshot(view()))
            verify(bodyText().indexOf("pasted") >= 0)
            const before = ComposerTest.sent().length
            const uploads = ComposerTest.uploads()
            ComposerTest.sendNow(page.toolbar.state)
            compare(ComposerTest.lastSendError(), "")
            tryVerify(() => ComposerTest.sent().length === before + 1, 10000)
            compare(ComposerTest.uploads(), uploads + 1)
            verify(ComposerTest.sent()[before].indexOf("http") >= 0, ComposerTest.sent()[before])
        }

        function test_8_editModeEditsAndLeavesTheDraft() {
            ComposerTest.putDraft("rt-" + ComposerTest.channel(), '{"content":[{"insert":"unsent\\n"}],"title":""}')
            // The message's own content, from the channel's store.
            open({ messageId: ComposerTest.addRichTextMessage('{"content":[{"insert":"Sent once\\n"}],"title":"Plans"}') })
            tryVerify(() => bodyText() === "Sent once\n", 10000)
            compare(doc().title, "Plans")
            verify(findChild(page, "richTextSend").visible === false)
            verify(findChild(page, "richTextEditCancel").visible)
            verify(ComposerTest.type(view(), " and again"))
            wait(400)
            verify(draft().content.indexOf("unsent") >= 0, "no draft is written while editing")
            shoot("rich_text_input_edit_mode.png")
            const before = ComposerTest.sent().length
            const confirm = findChild(page, "richTextEditConfirm")
            tryVerify(() => !confirm.disabled, 10000)
            clickSteady(confirm)
            tryVerify(() => ComposerTest.sent().length === before + 1, 10000)
            verify(ComposerTest.sent()[before].indexOf("and again") >= 0, ComposerTest.sent()[before])
            tryCompare(host, "closes", 1, 10000)
            verify(draft().content.indexOf("unsent") >= 0, "the conversation's draft stays")
        }

        function test_9_cancelInEditModeOnlyCloses() {
            open({ messageId: "610000000001", content: '{"content":[{"insert":"Sent once\\n"}],"title":"Plans"}' })
            const before = ComposerTest.sent().length
            clickSteady(findChild(page, "richTextEditCancel"))
            tryCompare(host, "closes", 1, 10000)
            compare(ComposerTest.sent().length, before)
        }

        function test_a_toolbarStates() {
            open()
            const send = findChild(page, "richTextSend")
            verify(findChild(page, "richTextChannel").visible, "a community has the channel button")
            tryVerify(() => send.disabled, 10000, "nothing to send")
            verify(ComposerTest.type(view(), "x"))
            tryVerify(() => !send.disabled, 10000)
            verify(ComposerTest.run(view(), "document.querySelector('.qv-webview-title-input').dispatchEvent(new FocusEvent('focus'));"))
            tryVerify(() => page.pageState.titleFocused, 10000)
            tryVerify(() => !findChild(page, "richTextMention").enabled, 10000, "title focus disables the inserts")
            verify(!send.disabled, "the send keeps its state")
            verify(ComposerTest.run(view(), "document.querySelector('.qv-webview-title-input').dispatchEvent(new FocusEvent('blur'));"))
            tryVerify(() => findChild(page, "richTextMention").enabled, 10000, "a title blur enables them")
        }

        function test_aa_anAtOpensTheMemberMenuAndAPickReplacesTheQuery() {
            ComposerTest.answerMemberSearch()
            open()
            verify(ComposerTest.type(view(), "hi "))
            verify(ComposerTest.type(view(), "@"))
            tryVerify(() => findChild(page, "desktopWebTriggerMenu") !== null, 10000)
            verify(ComposerTest.type(view(), "A"))
            let ann = null
            tryVerify(() => {
                for (let i = 0; i < 10 && !ann; ++i) {
                    const row = findChild(page, "mentionRow_" + i)
                    const name = row ? findChild(row, "mentionRowName") : null
                    if (name && name.text === "Ann" && row.visible && row.width > 0) ann = row
                }
                return ann !== null
            }, 10000)
            clickSteady(ann)
            tryVerify(() => {
                const ops = doc().content || []
                return ops.some(op => op.insert && op.insert.mention === "8001") && bodyText().indexOf("@A") < 0
            }, 10000, ComposerTest.snapshot(view()))
            tryVerify(() => findChild(page, "desktopWebTriggerMenu") === null, 10000)
        }

        function test_ab_theImageButtonInsertsPickedPicturesAndToastsAnUnreadableOne() {
            open()
            verify(ComposerTest.type(view(), "pics "))
            const images = () => (doc().content || []).filter(op => op.insert && op.insert.image).length
            ComposerTest.pickNext(["missing.png"])
            clickSteady(findChild(page, "richTextImage"))
            tryVerify(() => Toast.current && Toast.current.text === "Failed to open file", 10000)
            compare(images(), 0)
            ComposerTest.pickNext(["one.png", "two.png"])
            clickSteady(findChild(page, "richTextImage"))
            tryVerify(() => images() === 2, 10000, ComposerTest.snapshot(view()))
        }

        // Phone layout: the image item asks the channel first, then opens the picker; "OK(2)" inserts both and closes it.
        function test_ab_onAPhoneTheImageItemOpensTheMediaPicker() {
            ComposerTest.setPhoneLayout(true)
            try {
                open()
                verify(ComposerTest.type(view(), "pics "))
                const images = () => (doc().content || []).filter(op => op.insert && op.insert.image).length
                const overlay = () => findChild(host.Window.window.contentItem, "richTextAssetPicker")
                ComposerTest.useLibrary(["a.png", "b.png", "c.png"], false)
                clickSteady(findChild(page, "richTextImage"))
                tryVerify(() => Toast.current && Toast.current.text === "You have no permission to Attach Files", 10000)
                compare(overlay(), null, "no picker without the right to attach")
                ComposerTest.useLibrary([], true)
                clickSteady(findChild(page, "richTextImage"))
                tryVerify(() => overlay() !== null && overlay().visible, 10000)
                const panel = overlay().widget
                tryCompare(panel.picker, "count", 3, 10000)
                for (let i = 0; i < 2; ++i) {
                    let cell = null
                    tryVerify(() => (cell = findChild(findChild(panel, "assetPickerStrip"), "assetThumb_" + i)) !== null, 10000)
                    clickSteady(findChild(cell, "assetSelector"))
                }
                const confirm = findChild(panel, "assetPickerConfirm")
                tryCompare(confirm, "label", "OK(2)", 10000)
                clickSteady(confirm)
                tryVerify(() => !overlay().visible, 10000)
                tryVerify(() => images() === 2, 10000, ComposerTest.snapshot(view()))
                compare(panel.picker.selectedCount, 0, "the next opening starts afresh")
            } finally {
                ComposerTest.setPhoneLayout(false)
            }
        }

        function test_ac_roleMentionsShowTheNameMembersSee() {
            open()
            ComposerTest.addRole("7001", "Moderators", false)
            ComposerTest.addRole("7002", "", true)
            const cases = [[ComposerTest.community(), "everyone"], ["7001", "Moderators"], ["7002", "everyone"],
                           ["7999", "<none>"]]
            for (const [id, shown] of cases)
                compare(ComposerTest.roleText(page.toolbar.state, id), shown, id)
        }

        function test_ad_onAPhoneTheSheetsPickAndADismissedOneInsertsNothing() {
            ComposerTest.setMobileBrowser(true)
            page = createTemporaryObject(pageComponent, host, {})
            ComposerTest.setMobileBrowser(false)
            tryVerify(() => page.pageState.webReady && page.pageState.draftLoaded, 30000)
            verify(!page.toolbar.state.desktop)
            verify(ComposerTest.run(view(), "if (!document.querySelector('.qv-webview-toolbar').hidden) throw 1;"),
                   "the page's own desktop row stays hidden")
            verify(ComposerTest.type(view(), "see "))
            const before = JSON.stringify(doc().content)
            // Dismissed: nothing goes in, and the next press opens it again.
            for (let round = 0; round < 2; ++round) {
                clickSteady(findChild(page, "richTextMention"))
                tryVerify(() => page.toolbar.memberSheet !== null && page.toolbar.memberSheet.opened, 10000)
                page.toolbar.memberSheet.close()
                tryVerify(() => !page.toolbar.memberSheet.visible, 10000)
            }
            verify(findChild(page, "desktopWebTriggerMenu") === null, "no caret menu on a phone")
            compare(JSON.stringify(doc().content), before)
            // "#": the ticked channel is inserted once "Done" closed the sheet.
            page.toolbar.state.channel()
            tryVerify(() => page.toolbar.channelSheet !== null && page.toolbar.channelSheet.opened, 10000)
            const sheet = page.toolbar.channelSheet
            // Ticked as its row would (the sheet's listing is the sheet's own test).
            sheet.model.toggle({ channelId: ComposerTest.channel(), name: "general", channelType: 0 })
            compare(sheet.model.tickedIds, [ComposerTest.channel()])
            clickSteady(findChild(sheet.contentItem, "portraitSheetDone"))
            tryVerify(() => (doc().content || []).some(op => typeof op.insert === "object" &&
                                                              JSON.stringify(op.insert).indexOf(ComposerTest.channel()) >= 0),
                      10000, ComposerTest.snapshot(view()))
        }

        // The phone browser's row: a heading from the format panel shows at once and reaches the line, body text removes
        // it; the "more" panel's divider; "Complete" in place of "Send".
        function test_ae_thePhoneRowsFormatPanelMoreAndComplete() {
            ComposerTest.setMobileBrowser(true)
            page = createTemporaryObject(pageComponent, host, {})
            ComposerTest.setMobileBrowser(false)
            tryVerify(() => page.pageState.webReady && page.pageState.draftLoaded, 30000)
            verify(ComposerTest.type(view(), "Heading line"))
            const panel = findChild(page, "richTextFormatPanel")
            verify(!panel.visible)
            clickSteady(findChild(page, "richTextFormat"))
            tryVerify(() => panel.visible, 10000)
            const heading = (level) => (doc().content || []).some(op => op.attributes && op.attributes.header === level)
            const area = findChild(page, "richTextPanelArea")
            verify(area.height > 0 && page.toolbar.height > 48, "the panel stands in the keyboard's place, under the row")
            verify(panel.y >= 0, "under the row, not over the editor")
            clickSteady(findChild(panel, "formatHeading2"))
            compare(panel.wrap.header, 2, "shown at once")
            tryVerify(() => heading(2), 10000, ComposerTest.snapshot(view()))
            // The choice gives the keyboard back; the button brings the panel again, and a second tap closes it.
            tryCompare(page.toolbar.state, "currentItem", "keyboard", 10000)
            verify(!panel.visible)
            compare(area.height, 0)
            clickSteady(findChild(page, "richTextFormat"))
            tryVerify(() => panel.visible, 10000)
            verify(findChild(panel, "formatHeading2").selected)
            tryCompare(panel.wrap, "header", 2, 10000)
            shoot("rich_text_format_panel.png")
            dark(true)
            shoot("rich_text_format_panel_dark.png")
            dark(false)
            clickSteady(findChild(panel, "formatBody"))
            tryVerify(() => !heading(2), 10000, ComposerTest.snapshot(view()))
            tryCompare(panel.wrap, "header", 0, 10000)
            clickSteady(findChild(page, "richTextFormat"))
            tryVerify(() => panel.visible, 10000)
            verify(findChild(panel, "formatBody").selected)
            clickSteady(findChild(page, "richTextFormat"))
            tryCompare(page.toolbar.state, "currentItem", "keyboard", 10000)
            verify(!panel.visible)

            // The emoji keyboard in the same place puts an emoji in.
            clickSteady(findChild(page, "richTextEmoji"))
            let emojiPanel = null
            tryVerify(() => (emojiPanel = findChild(page, "richTextEmojiPanel")) !== null && emojiPanel.visible, 10000)
            const emojiName = emojiModel.rows[0][0]
            clickSteady(findChild(emojiPanel, "emoji_" + emojiName))
            tryVerify(() => (doc().content || []).some(op => op.insert && op.insert.emoji === emojiName), 10000,
                      ComposerTest.snapshot(view()))
            // The page draws the emoji's own picture (it had only its name before).
            tryVerify(() => {
                ComposerTest.run(view(), "var i = document.querySelector('.qv-emoji img');"
                                 + "var t = document.querySelector('.qv-webview-title-input');"
                                 + "t.value = String(!!i && i.complete && i.naturalWidth > 0); t.dispatchEvent(new Event('input'))")
                return doc().title === "true"
            }, 10000, "the emoji's picture is shown")
            verify(ComposerTest.typeTitle(view(), ""))
            shoot("rich_text_emoji_panel.png")
            // Back out of the title: its focus disables the insert buttons.
            verify(ComposerTest.run(view(), "document.querySelector('.qv-webview-title-input').blur();"))
            tryVerify(() => !page.pageState.titleFocused, 10000)

            // "more" inserts a divider, and the page's focus gives the keyboard back.
            clickSteady(findChild(page, "richTextMore"))
            const more = findChild(page, "richTextMorePanel")
            tryVerify(() => more.visible, 10000)
            const emojiShown = findChild(page, "richTextEmojiPanel")
            verify(!panel.visible && !(emojiShown && emojiShown.visible), "one panel at a time")
            compare(findChild(more, "moreTab_0").modelData.label, "Channel", "a community offers the channel form")
            clickSteady(findChild(more, "moreTab_1"))
            tryVerify(() => (doc().content || []).some(op => op.insert && op.insert.divider), 10000, ComposerTest.snapshot(view()))
            tryVerify(() => !more.visible, 10000)

            // The circle post editor's row: "Complete", always there, instead of "Send".
            let completes = 0
            page.toolbar.completed.connect(() => ++completes)
            page.toolbar.completeMode = true
            verify(!findChild(page, "richTextSend").visible)
            clickSteady(findChild(page, "richTextComplete"))
            compare(completes, 1)
        }

        // The editor keeps the keyboard: Up, Down, Enter and Escape are pressed at the window, as a user would.
        function menuRows() {
            const out = {}
            for (let i = 0; i < 20; ++i) {
                const row = findChild(page, "mentionRow_" + i)
                const name = row ? findChild(row, "mentionRowName") : null
                if (name && row.visible && row.width > 0) out[name.text] = i
            }
            return out
        }
        function test_ab_theMenuTakesUpDownEnterAndEscape() {
            ComposerTest.answerMemberSearch()
            open()
            verify(ComposerTest.type(view(), "hi "))
            verify(ComposerTest.type(view(), "@"))
            tryVerify(() => findChild(page, "desktopWebTriggerMenu") !== null, 10000)
            verify(ComposerTest.type(view(), "A"))
            tryVerify(() => { const r = menuRows(); return r.Ann !== undefined && r.Abel !== undefined }, 10000,
                      JSON.stringify(menuRows()))
            const rows = menuRows()
            const list = findChild(page, "mentionList")
            tryVerify(() => list.currentIndex === Math.min(rows.Ann, rows.Abel), 10000, "the first person is chosen")
            keyClick(Qt.Key_Down)
            tryCompare(list, "currentIndex", Math.max(rows.Ann, rows.Abel), 10000)
            keyClick(Qt.Key_Up)
            tryCompare(list, "currentIndex", Math.min(rows.Ann, rows.Abel), 10000)
            keyClick(Qt.Key_Down)
            tryCompare(list, "currentIndex", Math.max(rows.Ann, rows.Abel), 10000)
            const lower = rows.Ann > rows.Abel ? "8001" : "8002"
            keyClick(Qt.Key_Return)
            tryVerify(() => {
                const ops = doc().content || []
                return ops.some(op => op.insert && op.insert.mention === lower) && bodyText().indexOf("@A") < 0
            }, 10000, ComposerTest.snapshot(view()))
            tryVerify(() => findChild(page, "desktopWebTriggerMenu") === null, 10000)
            // Enter picked the row and made no new line.
            compare(bodyText().split("\n").length, 2, JSON.stringify(bodyText()))

            // Escape closes the menu and leaves what was typed.
            verify(ComposerTest.type(view(), "@"))
            tryVerify(() => findChild(page, "desktopWebTriggerMenu") !== null, 10000)
            verify(ComposerTest.type(view(), "A"))
            tryVerify(() => menuRows().Ann !== undefined, 10000)
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(page, "desktopWebTriggerMenu") === null, 10000)
            tryVerify(() => bodyText().indexOf("@A") >= 0, 10000, JSON.stringify(bodyText()))
            compare((doc().content || []).filter(op => op.insert && op.insert.mention).length, 1)
        }

        function test_b_theFailureViewRetries() {
            open()
            ComposerTest.breakLoad(view())
            tryVerify(() => page.pageState.webFailed, 30000)
            const text = findChild(page, "richTextInputFailureText")
            compare(text.text, "The editor failed to load. (navigation)")
            verify(findChild(page, "richTextSend").disabled)
            shoot("rich_text_input_failure_light.png")
            dark(true)
            shoot("rich_text_input_failure_dark.png")
            dark(false)
            clickSteady(findChild(page, "richTextInputRetry"))
            tryVerify(() => !page.pageState.webFailed && page.pageState.webReady && page.editorView.editorReady, 30000)
        }

        function test_c_screenshotsOfAFormattedDocument() {
            open()
            verify(ComposerTest.setDocument(view(), JSON.stringify({
                title: "Weekend plans",
                content: [
                    { insert: "Saturday" }, { insert: "\n", attributes: { header: 2 } },
                    { insert: "Meet at " }, { insert: "ten", attributes: { bold: true } }, { insert: " by the lake\n" },
                    { insert: "Bring snacks" }, { insert: "\n", attributes: { list: "bullet" } },
                    { insert: "Bring a coat" }, { insert: "\n", attributes: { list: "bullet" } }
                ]
            })))
            verify(ComposerTest.type(view(), ""))
            tryVerify(() => bodyText().indexOf("lake") >= 0, 10000)
            shoot("rich_text_input_formatted_light.png")
            dark(true)
            wait(300)
            shoot("rich_text_input_formatted_dark.png")
            dark(false)
        }
    }
}
