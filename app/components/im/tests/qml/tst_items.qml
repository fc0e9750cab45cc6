import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Im
import Korvella.ImTest

Item {
    id: suite
    width: 640
    height: 1400

    function rec(fields) {
        const base = { message_id: "100000101", channel_id: "111111111", community_id: "900000001", author: "800000002",
                       content: "", type: 0, time: "2026-03-10T12:00:00Z" }
        return ImRows.fromJson(JSON.stringify(Object.assign(base, fields)))
    }

    Shots { id: shots; test: testCase }

    Component { id: reference; ReferenceRow { width: 600 } }
    Component { id: textItem; ImText { width: 500 } }
    Component { id: start; ImStart { width: 600 } }
    Component { id: layout; MessageLayout { width: 600 } }
    Component { id: frame; Item {} }
    Component {
        id: excerptItem
        EmojiMessageText {
            font.pixelSize: 14
            font.weight: Font.Medium
        }
    }
    // The rich Text the message text was drawn by before: the painted one must break and draw its lines alike.
    Component {
        id: richText
        Text {
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            lineHeight: 1.43
            color: Theme.tokens.colors.text01
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "MessageItems"
        when: windowShown

        function initTestCase() {
            ImRows.ownUserId = "800000001"
            ImRows.setUserName("800000002", "Brook")
        }

        function test_quoteRow_data() {
            return [
                { tag: "found", fields: { content: "the plan [ok]" }, shown: true, text: "the plan", jumps: true },
                { tag: "nowhere", fields: null, shown: false },
                { tag: "recalled", fields: { content: "x", retract_id: "800000002" }, shown: true,
                  text: "Quoted message has been recalled", jumps: true },
                { tag: "deleted", fields: { content: "x", deleted: "800000002" }, shown: true,
                  text: "This message has been deleted", jumps: false },
            ]
        }
        function test_quoteRow(data) {
            ImTest.reset()
            const quoted = data.fields ? suite.rec(data.fields) : ImRows.none()
            const row = createTemporaryObject(reference, suite, { quoted: quoted })
            compare(row.shown, data.shown)
            if (!data.shown) {
                compare(row.height, 0)
                return
            }
            const line = findChild(row, "quotedText")
            verify(line.text.indexOf(data.text) >= 0, line.text)
            mouseClick(line)
            if (data.jumps) tryCompare(ImTest, "jumps", ["111111111/100000101"], 10000)
            else { wait(50); compare(ImTest.jumps.length, 0) }
        }

        function test_quoteKeepsItsLastTextUntilTheMemoryIsFull() {
            compare(ImRows.referenceText(suite.rec({ message_id: "100000150", content: "hello" })), "hello")
            const empty = suite.rec({ message_id: "100000150", content: "" })
            compare(ImRows.referenceText(empty), "hello")
            for (let i = 0; i < 201; ++i) ImRows.referenceText(suite.rec({ message_id: String(100000200 + i), content: "t" }))
            compare(ImRows.referenceText(empty), "Click to view")
        }

        function test_singleEmojiIsLargeEvenWhenEdited() {
            const item = createTemporaryObject(textItem, suite, { message: suite.rec({ content: "[ok]", is_updated: true }) })
            const emoji = findChild(item, "singleEmoji")
            verify(emoji.visible)
            compare(emoji.width, 60)
            const spaced = createTemporaryObject(textItem, suite, { message: suite.rec({ content: " [ok]" }) })
            verify(findChild(spaced, "singleEmoji") === null || !findChild(spaced, "singleEmoji").visible)
            verify(findChild(spaced, "messageText").text.indexOf("emoji/ok.png") >= 0)
        }

        function test_foldedTextOpensAndStaysOpen() {
            let longText = ""
            for (let i = 0; i < 80; ++i) longText += "line " + i + "\n"
            const message = suite.rec({ message_id: "100000120", content: longText, flags: 8 })
            const item = createTemporaryObject(textItem, suite, { message: message })
            waitForRendering(item)
            compare(item.height, 600)
            const more = findChild(item, "readMore")
            verify(more.visible)
            mouseClick(more)
            tryVerify(() => item.height > 600, 10000)
            // Built again, as after scrolling away and back.
            const again = createTemporaryObject(textItem, suite, { message: message })
            tryVerify(() => again.height > 600, 10000)
            // Short folded texts show no button.
            const shortItem = createTemporaryObject(textItem, suite, { message: suite.rec({ message_id: "100000121", content: "short", flags: 8 }) })
            verify(findChild(shortItem, "readMore") === null || !findChild(shortItem, "readMore").visible)
        }

        // A text longer than a bubble lays out shows in steps; each "Read more" adds one, and a row built again
        // shows as many.
        function test_longTextShowsInSteps() {
            const message = suite.rec({ message_id: "100000122", content: "B".repeat(25000) })
            const item = createTemporaryObject(textItem, suite, { message: message })
            waitForRendering(item)
            compare(item.textParts, 1)
            const first = item.height
            for (let step = 2; step <= 3; ++step) {
                const more = findChild(item, "readMoreText")
                verify(more && more.visible, "step " + step)
                mouseClick(more)
                tryCompare(item, "textParts", step, 10000)
            }
            tryVerify(() => item.height > first, 10000)
            verify(!item.moreText)
            verify(findChild(item, "readMoreText") === null || !findChild(item, "readMoreText").visible)
            const again = createTemporaryObject(textItem, suite, { message: message })
            compare(again.textParts, 3)
            // Other texts stay as they were.
            const other = createTemporaryObject(textItem, suite, { message: suite.rec({ message_id: "100000123", content: "B".repeat(25000) }) })
            compare(other.textParts, 1)
            verify(other.moreText)
            shots.save(other, "long_text_read_more.png")
        }

        function test_paintedTextLooksLikeRichText_data() {
            let words = ""
            for (let i = 0; i < 30; ++i) words += "word" + i + " "
            return [
                { tag: "plain", content: "Are we still on for Thursday? Yes, 7 pm", width: 500 },
                { tag: "escaped and spaced", content: "  a < b &&  \"c\" > 'd'  then  ", width: 500 },
                { tag: "wrapped", content: words, width: 500 },
                { tag: "narrow", content: "a few words then unbreakablewordthatistoolongforthenarrowcolumn", width: 90 },
                { tag: "lines", content: "one\ntwo\n\nfour", width: 500 },
                { tag: "emoji", content: "[ok] fine [ok][ok] and [ok]", width: 500 },
                { tag: "emoji wrapped", content: words + "[ok] end", width: 200 },
                { tag: "link", content: "see https://a.example/x now", width: 500 },
                { tag: "mention", content: "hi @{!800000002} and @{!800000001}", width: 500 },
                { tag: "bold", content: "**bold** then `code` and ~~gone~~", width: 500 },
            ]
        }
        function test_paintedTextLooksLikeRichText(data) {
            // Each in a frame a little larger than the text: glyphs may reach out of the text's box.
            const frameA = createTemporaryObject(frame, suite, { width: data.width + 16 })
            const frameB = createTemporaryObject(frame, suite, { width: data.width + 16, y: 700 })
            const item = createTemporaryObject(textItem, frameA, { message: suite.rec({ content: data.content }), width: data.width,
                                                                   x: 8, y: 8 })
            const painted = item.textItem
            verify(painted.text.length > 0)
            const reference = createTemporaryObject(richText, frameB, { text: painted.text, width: data.width, x: 8, y: 8 })
            compare(painted.height, reference.height)
            compare(painted.implicitWidth, reference.implicitWidth)
            frameA.height = frameB.height = reference.height + 16
            waitForRendering(frameB)
            const a = grabImage(frameA)
            const b = grabImage(frameB)
            let differing = 0
            for (let y = 0; y < a.height; ++y)
                for (let x = 0; x < a.width; ++x)
                    if (a.pixel(x, y) !== b.pixel(x, y)) ++differing
            compare(differing, 0)
        }

        // A line limit cuts the text after that many lines, each as high as the others, and says so.
        function test_excerptLineLimit() {
            let words = "Thanks @{!800000002} [ok] "
            for (let i = 0; i < 40; ++i) words += "word" + i + " "
            const heights = []
            for (const limit of [1, 2, 3, 0]) {
                const e = createTemporaryObject(excerptItem, suite, { sourceText: words, width: 200, maximumLineCount: limit })
                heights.push(e.height)
                compare(e.truncated, limit > 0, "limit " + limit)
            }
            verify(heights[0] > 0 && heights[0] < heights[1] && heights[1] < heights[2] && heights[2] < heights[3], heights)
            compare(heights[2] - heights[1], heights[1] - heights[0])
            const brief = createTemporaryObject(excerptItem, suite, { sourceText: "the plan [ok]", width: 200, maximumLineCount: 2 })
            const free = createTemporaryObject(excerptItem, suite, { sourceText: "the plan [ok]", width: 200 })
            verify(!brief.truncated)
            compare(brief.height, free.height)
        }

        // The quote's excerpt as the rich Text that drew it before: every line of it (a rich Text neither cuts lines
        // nor elides), its emoji, mentions and the trailing icon in the icon font.
        function test_excerptLooksLikeRichText_data() {
            let words = ""
            for (let i = 0; i < 20; ++i) words += "word" + i + " "
            return [
                { tag: "plain", source: "the plan", icon: false, width: 500 },
                { tag: "mention and emoji", source: "Thanks @{!800000002}, that works [ok] [ok] 12", icon: false, width: 500 },
                { tag: "attachment icon", source: "the plan [ok]", icon: true, width: 500 },
                { tag: "wrapped", source: words + "@{!800000002} [ok] end", icon: true, width: 200 },
            ]
        }
        function test_excerptLooksLikeRichText(data) {
            const frameA = createTemporaryObject(frame, suite, { width: data.width + 16 })
            const frameB = createTemporaryObject(frame, suite, { width: data.width + 16, y: 700 })
            const excerpt = createTemporaryObject(excerptItem, frameA, { sourceText: data.source, showTrailingIcon: data.icon,
                                                                         width: data.width, x: 8, y: 8 })
            if (data.icon) verify(excerpt.text.indexOf("icons") > 0)
            const reference = createTemporaryObject(richText, frameB, { text: excerpt.text, width: data.width, x: 8, y: 8,
                                                                        lineHeight: 1, "font.weight": Font.Medium })
            compare(excerpt.height, reference.height)
            compare(excerpt.implicitWidth, reference.implicitWidth)
            frameA.height = frameB.height = reference.height + 16
            waitForRendering(frameB)
            const a = grabImage(frameA)
            const b = grabImage(frameB)
            let differing = 0
            for (let y = 0; y < a.height; ++y)
                for (let x = 0; x < a.width; ++x)
                    if (a.pixel(x, y) !== b.pixel(x, y)) ++differing
            compare(differing, 0)
        }

        // Given the widest it may be, the text takes its own width up to it at once, with the lines a rich Text of
        // that width has; a new text takes its own width again.
        function test_paintedTextFitsItsWidth() {
            let words = ""
            for (let i = 0; i < 30; ++i) words += "word" + i + " "
            const t = createTemporaryObject(excerptItem, suite, { fitWidth: 300, sourceText: "the plan [ok]" })
            const brief = createTemporaryObject(richText, suite, { text: t.text, width: 300, lineHeight: 1,
                                                                   "font.weight": Font.Medium })
            compare(t.width, brief.implicitWidth)
            compare(t.height, brief.height)
            t.sourceText = words
            compare(t.width, 300)
            const wrapped = createTemporaryObject(richText, suite, { text: t.text, width: 300, lineHeight: 1,
                                                                     "font.weight": Font.Medium })
            verify(wrapped.height > 2 * brief.height)
            compare(t.height, wrapped.height)
            t.sourceText = "the plan [ok]"
            compare(t.width, brief.implicitWidth)
            compare(t.height, brief.height)
        }

        function test_paintedTextLinks() {
            ImTest.reset()
            const item = createTemporaryObject(textItem, suite, { message: suite.rec({ content: "https://a.example/x is it" }) })
            const text = item.textItem
            waitForRendering(item)
            compare(text.linkAt(4, text.height / 2), "https://a.example/x")
            compare(text.linkAt(text.width - 4, text.height / 2), "")
            mouseMove(text, 4, text.height / 2)
            tryCompare(text, "hoveredLink", "https://a.example/x", 10000)
            mouseMove(text, text.width - 4, text.height / 2)
            tryCompare(text, "hoveredLink", "", 10000)
            mouseClick(text, text.width - 4, text.height / 2)
            compare(ImTest.handled, 0)
            mouseClick(text, 4, text.height / 2)
            tryCompare(ImTest, "handled", 1, 10000)
            // Pressed on the link, let go off it: nothing opens.
            mousePress(text, 4, text.height / 2)
            mouseRelease(text, text.width - 4, text.height / 2)
            wait(50)
            compare(ImTest.handled, 1)
        }

        function test_commonTips_data() {
            return [
                { tag: "tip", content: '{"type":"x","tip":"Slow mode is on"}', plain: true, subscription: false },
                { tag: "subscription", content: '{"type":"channelSubscriptionNotify","tip":"","slots":["Lobby","news"]}',
                  plain: false, subscription: true },
                { tag: "one slot", content: '{"type":"channelSubscriptionNotify","tip":"t","slots":["Lobby"]}',
                  plain: false, subscription: false },
                { tag: "not json", content: "tip", plain: false, subscription: false },
            ]
        }
        function test_commonTips(data) {
            const row = createTemporaryObject(layout, suite, { message: suite.rec({ type: 14, content: data.content }) })
            compare(findChild(row, "plainTip").visible, data.plain)
            compare(findChild(row, "subscriptionTip").visible, data.subscription)
        }

        function test_pinRowNamesThePinner() {
            ImRows.setUserName("800000003", "Cleo")
            const row = createTemporaryObject(layout, suite, { message: suite.rec({ content: "pinned", pin_id: "800000003" }) })
            verify(findChild(row, "pinRow").visible)
            compare(findChild(row, "pinGlyph").codePoint, 0xF22F)  // the pin, not the text-channel mark
            const preview = createTemporaryObject(layout, suite, { message: suite.rec({ content: "pinned", pin_id: "800000003" }),
                                                                   isPreview: true })
            verify(findChild(preview, "pinRow") === null)  // not made at all
        }

        function test_markupInContentFetchesNothing() {
            const url = ImTest.serviceUrl() + "/probe.png"
            const item = createTemporaryObject(textItem, suite, { message: suite.rec({ content: "<img src=\"" + url + "\"> hi" }) })
            waitForRendering(item)
            wait(300)
            compare(ImTest.requests("/probe.png"), 0)
            verify(findChild(item, "messageText").text.indexOf("&lt;img") >= 0)
        }

        function test_linkPreviews() {
            const text = "https://a.example/x and https://a.example/x and https://chat.example/900000001/111111111/123456789"
            const item = createTemporaryObject(textItem, suite, { message: suite.rec({ content: text }) })
            compare(item.links, ["https://a.example/x"])
            verify(findChild(item, "linkPreview").visible)
            // A reused row takes the links of its new message.
            item.message = suite.rec({ content: "see https://b.example/y" })
            compare(item.links, ["https://b.example/y"])
            const off = createTemporaryObject(textItem, suite, { message: suite.rec({ content: text, flags: 2 }) })
            verify(!findChild(off, "linkPreview").visible)
        }

        function test_start() {
            const noRight = createTemporaryObject(start, suite, { kind: "channel", name: "general", isPrivate: true,
                                                                  accessUsers: 3, accessRoles: 2 })
            verify(!findChild(noRight, "channelSettingsLink").visible)
            compare(findChild(noRight, "accessSummary").text, "3 members、2 roles")
            const member = createTemporaryObject(start, suite, { kind: "group", name: "Weekend", inviteOnlyOwner: true })
            verify(!findChild(member, "groupControls").visible)
            const owner = createTemporaryObject(start, suite, { kind: "group", name: "Weekend", inviteOnlyOwner: true,
                                                                ownerOrAdmin: true })
            verify(findChild(owner, "groupControls").visible)
            verify(findChild(owner, "groupSettings").visible)
            const manager = createTemporaryObject(start, suite, { kind: "channel", name: "general", canManageChannels: true })
            verify(findChild(manager, "channelSettingsLink").visible)
            waitForRendering(manager)
            shots.save(manager, "start_channel.png")
            shots.save(owner, "start_group.png")
        }

        function test_directAndEncryptedStarts() {
            const dm = createTemporaryObject(start, suite, { kind: "dm", recipient: "800000002", username: "ada#1234",
                                                             displayName: "Ada" })
            verify(findChild(dm, "partnerAvatar").visible)
            compare(findChild(dm, "partnerUsername").text, "ada#1234")
            verify(findChild(dm, "partnerUsername").visible)
            compare(findChild(dm, "partnerSentence").text, "You and Ada have started a new conversation.")
            verify(findChild(dm, "dmDivider").visible)
            verify(!findChild(dm, "cryptoRules").visible)
            const gone = createTemporaryObject(start, suite, { kind: "dm", recipient: "800000003", username: "left",
                                                               displayName: "Left", deleted: true })
            verify(findChild(gone, "partnerAvatar").visible)
            verify(!findChild(gone, "partnerUsername").visible)
            // The partner's name is markup-escaped inside the highlighted sentence.
            const crypto = createTemporaryObject(start, suite, { kind: "crypto", recipient: "800000002", username: "ada#1234",
                                                                 displayName: "<b>Ada</b>" })
            const sentence = findChild(crypto, "partnerSentence").text
            verify(sentence.indexOf("&lt;b&gt;Ada&lt;/b&gt;") > 0)
            verify(sentence.indexOf("<b>") < 0)
            verify(findChild(crypto, "cryptoRules").visible)
            verify(!findChild(crypto, "dmDivider").visible)
            const group = createTemporaryObject(start, suite, { kind: "group", name: "Weekend", groupPrivate: true })
            verify(findChild(group, "groupPrivacyTips").visible)
            verify(findChild(group, "groupIcon").visible)
            const open = createTemporaryObject(start, suite, { kind: "group", name: "Weekend" })
            verify(!findChild(open, "groupPrivacyTips").visible)
            waitForRendering(crypto)
            shots.save(dm, "start_dm.png")
            shots.save(crypto, "start_crypto.png")
            shots.save(group, "start_group_private.png")
        }
    }
}
