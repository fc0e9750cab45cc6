import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Im
import Korvella.ItemsTest

Rectangle {
    id: suite
    width: 700
    height: 1400
    color: "white"

    function rec(fields) {
        const base = { message_id: "100000101", channel_id: "111111111", community_id: "900000001", author: "800000002",
                       content: "", type: 0, time: "2026-03-10T11:59:00Z" }
        return ImRows.fromJson(JSON.stringify(Object.assign(base, fields)))
    }
    function picture(i, w, h, type) {
        const a = { filename: "p" + i + ".png", url: "https://files.test/p" + i + ".png", size: 1000,
                    content_type: type || "image/png" }
        if (w !== undefined) { a.width = w; a.height = h }
        return a
    }
    function pictures(n, uploading) {
        const out = []
        for (let i = 0; i < n; ++i) {
            const p = picture(i, 800, 600, i === 1 ? "video/mp4" : "image/png")
            if (uploading) p.url = ""
            out.push(p)
        }
        return out
    }
    function cell(root, i) { return findChildIn(root, "mediaCell" + i) }
    function findChildIn(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        const kids = item.children
        for (let i = 0; i < kids.length; ++i) {
            const found = findChildIn(kids[i], name)
            if (found) return found
        }
        return null
    }
    function within(a, b) { return a.mapToItem(suite, 0, 0) }

    Shots { id: shots; test: testCase }
    Component { id: single; ImSingleImage {} }
    Component { id: medias; ImMedias {} }
    Component { id: files; ImFiles {} }
    Component { id: sticker; ImSticker {} }
    Component { id: call; ImCall { ownUserId: "800000001" } }
    Component { id: audios; ImAudios {} }
    Component { id: checkIn; ImCheckIn {} }
    Component { id: richText; ImRichText {} }
    Component { id: delta; DeltaPresentationView { width: 400 } }
    Component { id: layout; MessageLayout { width: 640 } }
    Component {
        id: scrolledRichText
        Flickable {
            id: flick
            property alias rich: scrolled
            property var message
            width: 640
            height: 400
            clip: true
            contentHeight: scrolled.height
            ImRichText { id: scrolled; message: flick.message }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "MessageItemViews"
        when: windowShown

        function init() { ItemsTest.reset() }

        function test_singleImageSizes() {
            const big = createTemporaryObject(single, suite, { mediaWidth: 1200, mediaHeight: 800, poster: "https://files.test/a.png" })
            fuzzyCompare(big.width, 320, 0.01)
            fuzzyCompare(big.height, 213.33, 0.01)
            const narrow = createTemporaryObject(single, suite, { mediaWidth: 1200, mediaHeight: 800, maxWidth: 160 })
            fuzzyCompare(narrow.width, 160, 0.01)
            fuzzyCompare(narrow.height, 106.67, 0.01)
            const wide = createTemporaryObject(single, suite, { mediaWidth: 3000, mediaHeight: 1000, y: 240 })
            compare(wide.width, 320)
            compare(wide.height, 320)
            compare(findChild(wide, "aspectLabel").children[0].text, "Landscape Long Image")
            const invalid = createTemporaryObject(single, suite, { mediaWidth: 800, mediaHeight: 0 })
            compare(invalid.width, 100)
            verify(!findChild(invalid, "aspectLabel").visible)
            shots.save(wide, "single_image_wide")
        }

        function test_grids_data() {
            const rows = []
            for (let n = 1; n <= 10; ++n) rows.push({ tag: "n" + n, n: n })
            return rows
        }
        function test_grids(data) {
            const m = suite.rec({ attachments: suite.pictures(data.n) })
            const block = createTemporaryObject(medias, suite, { message: m })
            waitForRendering(block)
            compare(block.medias.length, data.n)
            for (let i = 0; i < data.n; ++i) verify(suite.cell(block, i), "cell " + i)
            if (data.n === 5) {
                const c1 = suite.cell(block, 1).mapToItem(block, 0, 0), c2 = suite.cell(block, 2).mapToItem(block, 0, 0)
                compare(c1.y, 0)
                verify(c2.y > 0)                                      // the square row under the 4:3 pair
                compare(suite.cell(block, 2).width, suite.cell(block, 2).height)
            }
            if (data.n === 7) compare(suite.cell(block, 0).width, 296)
            if (data.n <= 9) shots.save(block, "media_grid_" + data.n)
            if (data.n === 4) {
                // The block's own corners are cut round; the cells' middles are not.
                compare(ItemsTest.alphaAt("media_grid_4", 1, 1), 0)
                compare(ItemsTest.alphaAt("media_grid_4", block.width - 2, block.height - 2), 0)
                compare(ItemsTest.alphaAt("media_grid_4", 20, 20), 255)
                const first = suite.cell(block, 0)
                compare(ItemsTest.alphaAt("media_grid_4", first.width - 1, first.height - 1), 255)  // an inner corner
                // Only the video's poster carries a play button.
                verify(findChildIn(suite.cell(block, 1), "playButton"))
                compare(findChildIn(suite.cell(block, 0), "playButton"), null)
            }
        }

        function test_singlePictureSizes() {
            const wide = createTemporaryObject(medias, suite, { message: suite.rec({ attachments: [suite.picture(0, 4000, 1000)] }) })
            compare(wide.width, 296)
            compare(wide.height, 100)
            const plain = createTemporaryObject(medias, suite, { message: suite.rec({ attachments: [suite.picture(0)] }) })
            compare(plain.width, 100)
            compare(plain.height, 100)
        }

        // A reused list row hands its block the next message: the cells kept show that one's pictures, new ones
        // come and the ones left over go.
        function test_anotherMessageInPlace() {
            const block = createTemporaryObject(medias, suite, { message: suite.rec({ attachments: [suite.picture(0, 800, 600)] }) })
            block.message = suite.rec({ message_id: "100000102", attachments: [suite.picture(7, 400, 400), suite.picture(8), suite.picture(9)] })
            waitForRendering(block)
            for (let i = 0; i < 3; ++i) {
                verify(suite.cell(block, i), "cell " + i)
                compare(suite.cell(block, i).media.picture, "https://files.test/p" + (7 + i) + ".png")
            }
            compare(block.width, 296)
            block.message = suite.rec({ message_id: "100000103", attachments: [suite.picture(5, 4000, 1000)] })
            waitForRendering(block)
            tryVerify(() => suite.cell(block, 1) === null && suite.cell(block, 2) === null, 10000)
            compare(suite.cell(block, 0).media.picture, "https://files.test/p5.png")
            compare(suite.cell(block, 0).width, 296)
            compare(suite.cell(block, 0).height, 100)
        }

        function test_galleryOpensOnlyForSentAndLocateJumps() {
            const sent = suite.rec({ message_id: "100000301", attachments: suite.pictures(2) })
            const block = createTemporaryObject(medias, suite, { message: sent, heroPrefix: "h" })
            ItemsTest.locate = true
            mouseClick(suite.cell(block, 1))
            tryCompare(ItemsTest, "gallery", ["100000301:1:h:800"], 10000)
            tryCompare(ItemsTest, "jumps", ["111111111/100000301"], 10000)

            ItemsTest.reset()
            const sending = ItemsTest.withLocalFiles(suite.rec({ message_id: "100000302", send_status: "sending",
                                                                 attachments: suite.pictures(2, true) }), "a.png")
            const busy = createTemporaryObject(medias, suite, { message: sending, y: 300 })
            mouseClick(suite.cell(busy, 0), 10, 60)
            wait(50)
            compare(ItemsTest.gallery.length, 0)
            // Each uploading cell carries its ring; progress shows as it arrives.
            const ring = findChildIn(busy, "uploadRing")
            verify(ring && ring.visible)
            ItemsTest.setProgress(sending, 0, 1)
            tryVerify(() => findChildIn(suite.cell(busy, 0), "uploadDone").visible, 10000)
            shots.save(busy, "media_uploading")
        }

        function test_fileCards() {
            const m = suite.rec({ type: 13, attachments: [
                { filename: "report.PDF", url: "https://files.test/r.pdf", size: 1536, content_type: "application/pdf" },
                { filename: "setup.EXE", url: "https://files.test/s.exe", size: 1234567, content_type: "application/x-msdownload" },
                { filename: "notes.txt", url: "https://files.test/n.txt", size: 512 }] })
            const column = createTemporaryObject(files, suite, { message: m })
            compare(findChildIn(column, "fileCard0").file.label, "PDF")
            compare(findChildIn(column, "fileCard1").file.label, "EXE")
            compare(findChildIn(column, "fileCard2").file.sizeText, "512B")
            compare(findChildIn(column, "fileCard1").file.sizeText, "1.2M")
            shots.save(column, "file_cards")
        }

        function test_sticker() {
            const m = suite.rec({ message_id: "100000401", attachments: [
                { filename: "s.png", url: "stickers/wave.png", size: 10, content_type: "image/sticker" },
                { filename: "t.png", url: "stickers/other.png", size: 10, content_type: "image/sticker" }] })
            const item = createTemporaryObject(sticker, suite, { message: m })
            compare(findChild(item, "sticker").url, "https://files.test/stickers/wave.png")
            compare(item.heroTag, "100000401")
            const pinned = createTemporaryObject(sticker, suite, { message: m, fromPinList: true })
            compare(pinned.heroTag, "pin100000401")
            mouseClick(pinned)
            tryCompare(ItemsTest, "gallery", ["100000401:0:pin:480"], 10000)
            compare(item.width, 160)
            shots.save(item, "sticker")
        }

        function test_dmCalls_data() {
            return [
                { tag: "ringing", now: "2026-03-10T12:00:30Z", call: undefined, own: false, status: "Call in progress", detail: "Click to join" },
                { tag: "missed", now: "2026-03-10T12:01:01Z", call: undefined, own: false, status: "Missed call" },
                { tag: "notConnected", now: "2026-03-10T12:01:01Z", call: undefined, own: true, status: "Not connected" },
                { tag: "running", now: "2026-03-10T13:02:05Z", call: { started_at: String(Date.UTC(2026, 2, 10, 12) / 1000) },
                  own: false, status: "Call in progress", detail: "01:02:05", next: "01:02:06" },
                { tag: "ended", now: "2026-03-10T13:00:00Z",
                  call: { started_at: String(Date.UTC(2026, 2, 10, 12) / 1000), ended_at: String(Date.UTC(2026, 2, 10, 12) / 1000 + 59) },
                  own: false, status: "Call ended", detail: "00:59" },
            ]
        }
        function test_dmCalls(data) {
            ItemsTest.setNow(data.now)
            ItemsTest.setConversation("111111111", true, "800000002")
            const fields = { type: 6, time: "2026-03-10T12:00:00Z", author: data.own ? "800000001" : "800000002" }
            if (data.call) fields.call = data.call
            const item = createTemporaryObject(call, suite, { message: suite.rec(fields), own: data.own })
            compare(findChild(item, "callStatus").text, data.status)
            if (data.detail) compare(findChild(item, "callDetail").text, data.detail)
            if (data.next) {
                const at = new Date(Date.parse(data.now) + 1000).toISOString().replace(".000", "")
                ItemsTest.setNow(at)
                item.tick()
                compare(findChild(item, "callDetail").text, data.next)
            }
            shots.save(item, "call_dm_" + data.tag)
        }

        function test_groupCall() {
            ItemsTest.setNow("2026-03-10T12:05:00Z")
            ItemsTest.setConversation("222222222", false, "")
            const running = createTemporaryObject(call, suite, { message: suite.rec({ channel_id: "222222222", type: 6,
                time: "2026-03-10T12:00:00Z", call: { started_at: String(Date.UTC(2026, 2, 10, 12) / 1000) } }) })
            compare(findChild(running, "attendees").text, "1")
            compare(findChild(running, "joinButton").label, "Join")
            compare(findChild(running, "callDetail").text, "05:00")
            shots.save(running, "call_group_running")
            const ended = createTemporaryObject(call, suite, { y: 200, message: suite.rec({ channel_id: "222222222", type: 6,
                call: { started_at: "1", ended_at: "61" } }) })
            compare(findChild(ended, "callStatus").text, "Group Call Ended")
            compare(findChild(ended, "callDetail").text, "01:00")
            // No conversation record (a community channel): nothing.
            const none = createTemporaryObject(call, suite, { message: suite.rec({ channel_id: "333333333", type: 6 }) })
            compare(none.width, 0)
        }

        function test_callsFollowTheRunningCallAndOpenItsRooms() {
            ItemsTest.setNow("2026-03-10T12:05:00Z")
            ItemsTest.setConversation("222222224", false, "")
            const item = createTemporaryObject(call, suite, { message: suite.rec({ channel_id: "222222224", type: 6,
                time: "2026-03-10T12:00:00Z", call: { started_at: String(Date.UTC(2026, 2, 10, 12) / 1000) } }) })
            const button = findChild(item, "joinButton")
            ItemsTest.setAttendees("222222224", ["800000003", "800000004"])
            tryCompare(findChild(item, "attendees"), "text", "2", 10000)
            ItemsTest.setRoom("222222224", "")
            tryCompare(button, "label", "Connecting...", 10000)
            verify(!button.enabled)
            ItemsTest.setRoom("222222224", "800000001")
            tryCompare(button, "label", "Joined", 10000)
            verify(!button.enabled)
            shots.save(item, "call_group_joined")
            ItemsTest.setRoom("999999999", "800000001")
            tryCompare(button, "label", "Join", 10000)
            ItemsTest.setRoom("", "")
            ItemsTest.setAttendees("222222224", [])
            tryCompare(findChild(item, "attendees"), "text", "1", 10000)
            // Join lists who is in the call, from which the user joins.
            mouseClick(button)
            const dialog = findChild(suite.Window.window.contentItem, "groupCallMembersDialog")
            verify(dialog, "the member list")
            tryCompare(dialog, "opened", true, 10000)
            compare(dialog.channelId, "222222224")
            // The microphone choice: its button flips both its glyph and the line above it.
            const micLine = findChild(dialog.contentItem, "groupCallMicrophoneLine")
            const mic = findChild(dialog.contentItem, "groupCallMicrophone")
            compare(micLine.text, "Microphone on when joining the group call")
            compare(mic.glyph, 0xF27F)
            mouseClick(mic)
            compare(micLine.text, "Microphone off when joining the group call")
            compare(mic.glyph, 0xF2A3)
            verify(!dialog.microphoneOn)
            dialog.close()
            tryCompare(dialog, "visible", false, 10000)

            // A running direct call joins with the conversation's own switches; an ended one opens nothing.
            ItemsTest.setConversation("111111112", true, "800000002")
            ItemsTest.setCallSwitches("111111112", true, false)
            const dm = createTemporaryObject(call, suite, { y: 300, message: suite.rec({ channel_id: "111111112", type: 6,
                time: "2026-03-10T12:00:00Z", call: { started_at: String(Date.UTC(2026, 2, 10, 12) / 1000) } }) })
            mouseClick(dm)
            tryCompare(ItemsTest, "calls", ["111111112:camera:muted"], 10000)
            const ended = createTemporaryObject(call, suite, { y: 400, message: suite.rec({ channel_id: "111111112", type: 6,
                time: "2026-03-10T12:00:00Z", call: { started_at: "1", ended_at: "61" } }) })
            mouseClick(ended)
            wait(50)
            compare(ItemsTest.calls, ["111111112:camera:muted"])
        }

        function test_voicePlaysFillsAndCountsDown() {
            let wave = ""
            for (let i = 0; i < 300; ++i) wave += String.fromCharCode(40 + (i * 7) % 200)
            // Both on the device already (fetching ahead is the C++ test's).
            const m = ItemsTest.withLocalFiles(suite.rec({ message_id: "100000501", type: 1, attachments: [
                { filename: "v.m4a", url: "https://files.test/v.m4a", size: 100, content_type: "audio/mp4", duration_secs: 30, blur_hash: wave }] }), "v.m4a")
            const next = ItemsTest.withLocalFiles(suite.rec({ message_id: "100000502", type: 1, attachments: [
                { filename: "w.m4a", url: "https://files.test/w.m4a", size: 100, content_type: "audio/mp4", duration_secs: 2, blur_hash: "abc" }] }), "w.m4a")
            ItemsTest.putInStore(m)
            ItemsTest.putInStore(next)
            ItemsTest.markUnread("100000501", true)
            ItemsTest.markUnread("100000502", true)
            const item = createTemporaryObject(audios, suite, { message: m, width: 300 })
            const other = createTemporaryObject(audios, suite, { message: next, width: 300, y: 60 })
            const clip = findChildIn(item, "voiceClip0")
            clip.width = 300
            verify(findChildIn(clip, "unreadDot").visible)
            compare(findChildIn(clip, "seconds").text, "30\"")
            compare(findChildIn(clip, "waveform").count, 14)
            mouseClick(findChildIn(clip, "seconds"))
            tryVerify(() => ItemsTest.played.length === 1 && ItemsTest.played[0].endsWith("/v.m4a"), 10000)
            verify(!findChildIn(clip, "unreadDot").visible)
            ItemsTest.sound(15)
            tryCompare(findChildIn(clip, "seconds"), "text", "15\"", 10000)
            verify(findChildIn(clip, "bar0").children[0].width > 0)
            shots.save(item, "voice_playing")
            ItemsTest.soundEnds()
            // The unplayed clip that ended starts the next unplayed one.
            tryVerify(() => ItemsTest.played.length === 2 && ItemsTest.played[1].endsWith("/w.m4a"), 10000)
            ItemsTest.soundEnds()
            verify(!findChildIn(clip, "unreadDot").visible)
            compare(findChildIn(findChildIn(other, "voiceClip0"), "waveform").count,
                    Math.min(5, Math.floor(findChildIn(findChildIn(other, "voiceClip0"), "waveform").width / 8)))
        }

        function test_voiceFailedDoesNotPlayAndUploadingRingDeletes() {
            const failed = suite.rec({ message_id: "100000601", type: 1, send_status: "failed", author: "800000001",
                attachments: [{ filename: "v.m4a", url: "", size: 1, content_type: "audio/mp4", duration_secs: 3 }] })
            const item = createTemporaryObject(audios, suite, { message: failed, own: true })
            const before = ItemsTest.played.length
            mouseClick(findChildIn(item, "seconds"))
            wait(50)
            compare(ItemsTest.played.length, before)
            const uploading = ItemsTest.withLocalFiles(suite.rec({ message_id: "100000602", type: 1, send_status: "sending",
                author: "800000001", attachments: [{ filename: "v.m4a", url: "", size: 1, content_type: "audio/mp4", duration_secs: 3 }] }), "v.m4a")
            const up = createTemporaryObject(audios, suite, { message: uploading, own: true, y: 60 })
            compare(findChildIn(up, "playButton").glyph, 61727)
            shots.save(up, "voice_uploading")
        }

        function test_checkInDefaults() {
            const card = createTemporaryObject(checkIn, suite, { message: suite.rec({ message_id: "100000703", type: 15 }) })
            compare(findChild(card, "checkInTitle").text, "Daily Check-In Reminder")
            compare(findChild(card, "checkInSubtitle").text, "Today's check-in has been opened~")
            compare(findChild(card, "checkInDescription").text, "Drop it! Your check-in radio wave has arrived")
            compare(findChild(card, "checkInButton").label, "Check In")
            compare(card.width, 420)
            shots.save(card, "check_in")
        }

        function test_richText() {
            const doc = { title: "Plan\nfor\r\nQ3", theme: "red", content: [
                { insert: "Bold red", attributes: { bold: true, color: "#ff0000" } }, { insert: " and plain\n" },
                { insert: { image: "https://files.test/i.png" }, attributes: { width: 1200, height: 800 } },
                { insert: { divider: true } }, { insert: "end\n" }] }
            const m = suite.rec({ type: 7, content: JSON.stringify(doc) })
            const item = createTemporaryObject(richText, suite, { message: m })
            compare(findChild(item, "richTitle").text, "PlanforQ3")
            compare(findChild(item, "titleBand").color, Theme.tokens.colors.schemesErrorContainer)
            shots.save(item, "rich_text")
            const medium = createTemporaryObject(richText, suite, { message: suite.rec({ type: 7,
                content: JSON.stringify({ size: "medium", content: [{ insert: "hi\n" }] }) }) })
            compare(medium.width, 600)
            const preview = createTemporaryObject(richText, suite, { message: m, maxHeight: 150, isPreview: true })
            compare(findChild(preview, "richBody").height, 150)
            const broken = createTemporaryObject(richText, suite, { message: suite.rec({ type: 7, content: "{not json" }) })
            verify(!broken.doc.ok)
        }

        // A chat's rich-text pictures are tagged as the phone gallery names them (the message and the picture's
        // place), so they fly into it and back; a preview's are not.
        function test_richTextPicturesCarryTheGallerysHeroTag() {
            const doc = { content: [
                { insert: { image: "https://files.test/a.png" }, attributes: { width: 400, height: 300 } },
                { insert: "between\n" },
                { insert: { image: "https://files.test/b.png" }, attributes: { width: 400, height: 300 } }] }
            const m = suite.rec({ message_id: "100000790", type: 7, content: JSON.stringify(doc) })
            const item = createTemporaryObject(richText, suite, { message: m, heroPrefix: "chat_" })
            const cell = findChild(item, "richTextMedia1")
            compare(cell.PhotoHero.tag, "chat_100000790/1")
            compare(findChild(item, "richTextMedia0").PhotoHero.tag, "chat_100000790/0")
            tryVerify(() => PhotoHeroes.rectOf("chat_100000790/1", suite).width > 0, 10000)
            const found = PhotoHeroes.rectOf("chat_100000790/1", suite)
            compare(Qt.point(found.x, found.y), cell.mapToItem(suite, 0, 0))
            const preview = createTemporaryObject(richText, suite, { message: m, heroPrefix: "", isPreview: true })
            compare(findChild(preview, "richTextMedia0").PhotoHero.tag, "")
        }

        function test_richTextHeadingsListsAndQuotes() {
            const ops = [{ insert: "Agenda" }, { insert: "\n", attributes: { header: 1 } },
                { insert: "one" }, { insert: "\n", attributes: { list: "ordered" } },
                { insert: "two", attributes: { bold: true } }, { insert: "\n", attributes: { list: "ordered" } },
                { insert: "plain\n" },
                { insert: "again" }, { insert: "\n", attributes: { list: "ordered" } },
                { insert: "dot" }, { insert: "\n", attributes: { list: "checked", indent: 9 } },
                { insert: "said" }, { insert: "\n", attributes: { blockquote: true } },
                { insert: "small" }, { insert: "\n", attributes: { header: 5 } },
                { insert: { image: "https://files.test/i.png" }, attributes: { width: 200, height: 100 } },
                { insert: "\nrest" }]
            const item = createTemporaryObject(richText, suite, { message: suite.rec({ type: 7,
                content: JSON.stringify({ content: ops }) }) })
            const b = item.doc.blocks
            compare(b.map(x => x.kind).join(","), "text,text,text,text,text,text,text,text,image,text")
            compare(b[0].heading, 1)
            compare([b[1].number, b[2].number, b[4].number].join(","), "1,2,1")
            compare(b[2].html, "<b>two</b>")
            compare(b[5].list, "checked")
            compare(b[5].indent, 5)
            verify(b[6].quote)
            compare(b[7].heading, 5)
            // The line break after the picture belongs to it: the last line is "rest", not an empty line.
            compare(b[9].html, "rest")
            waitForRendering(item)
            const headings = []
            const listItems = []
            let quoteBar = null
            const walk = (node) => {
                if (node.objectName === "richHeading") headings.push(node)
                if (node.objectName === "richListItem") listItems.push(node)
                if (node.objectName === "quoteBar" && node.visible) quoteBar = node
                for (let i = 0; i < node.children.length; ++i) walk(node.children[i])
            }
            walk(item)
            compare(headings.map(h => h.font.pixelSize).join(","), "28,20")
            compare(listItems.length, 4)
            compare(listItems[0].x, 20)
            verify(listItems[1].text.indexOf("2. ") >= 0)
            verify(listItems[3].text.indexOf("\u2022 ") >= 0)
            compare(listItems[3].x, 120)
            verify(quoteBar !== null)
            compare(quoteBar.width, 3)
            shots.save(item, "rich_text_blocks")
        }

        // A quoted block of right-to-left text has its bar at the right edge; a left-to-right one at the left.
        function test_richTextQuoteBarFollowsTheTextsDirection() {
            const ops = [{ insert: "\u05e9\u05dc\u05d5\u05dd \u05dc\u05db\u05d5\u05dc\u05dd" }, { insert: "\n", attributes: { blockquote: true } },
                         { insert: "said" }, { insert: "\n", attributes: { blockquote: true } }]
            const item = createTemporaryObject(richText, suite, { message: suite.rec({ type: 7,
                content: JSON.stringify({ content: ops }) }) })
            waitForRendering(item)
            const bars = []
            const walk = (node) => {
                if (node.objectName === "quoteBar" && node.visible) bars.push(node)
                for (let i = 0; i < node.children.length; ++i) walk(node.children[i])
            }
            walk(item)
            compare(bars.length, 2)
            bars.sort((a, b) => a.mapToItem(item, 0, 0).y - b.mapToItem(item, 0, 0).y)
            compare(bars[0].x, bars[0].parent.width - 3)
            compare(bars[1].x, 0)
            verify(bars[0].x > 0)
        }

        // A document of hundreds of lines makes the lines near the view only; scrolled to its end, the last line is
        // there, under the ones before it, and the lines gone by are let go.
        function test_richTextLongDocumentMakesTheLinesInView() {
            const ops = []
            for (let i = 0; i < 400; ++i) {
                ops.push({ insert: "Line " + i + " of the long notes" })
                ops.push(i % 5 === 0 ? { insert: "\n", attributes: { list: "ordered" } } : { insert: "\n" })
            }
            const holder = createTemporaryObject(scrolledRichText, suite,
                { message: suite.rec({ type: 7, content: JSON.stringify({ content: ops }) }) })
            const stack = findChildIn(holder.rich, "richBlocks")
            tryVerify(() => stack.madeCount > 0, 10000)
            waitForRendering(holder)
            verify(stack.madeCount < 200, "made " + stack.madeCount)
            verify(holder.rich.height > 400 * 20, "room for every line: " + holder.rich.height)
            const lineWith = (text) => {
                let found = null
                const walk = (node) => {
                    if ((node.objectName === "richParagraph" || node.objectName === "richListItem") && node.text.indexOf(text) >= 0)
                        found = node
                    for (let i = 0; i < node.children.length && !found; ++i) walk(node.children[i])
                }
                walk(stack)
                return found
            }
            verify(lineWith("Line 0 of") !== null)
            verify(lineWith("Line 399 of") === null)
            holder.contentY = holder.contentHeight - holder.height
            tryVerify(() => lineWith("Line 399 of") !== null, 10000)
            tryVerify(() => lineWith("Line 0 of") === null, 10000)
            const last = lineWith("Line 399 of"), before = lineWith("Line 398 of")
            verify(before !== null)
            compare(last.parent.y, before.parent.y + before.parent.height + 12)
            // The end of the document is at the end of its room.
            tryCompare(stack, "implicitHeight", last.parent.y + last.parent.height, 10000)
            verify(stack.madeCount < 200, "made " + stack.madeCount)
        }

        // Read in the middle of a long document: a block above the one at the view's top taking its real height
        // (here: growing by 50) scrolls the view by as much, so the line read stays where it was on screen.
        function test_richTextLongDocumentKeepsTheLineReadInPlace() {
            const ops = []
            for (let i = 0; i < 400; ++i) ops.push({ insert: "Line " + i + " of the long notes\n" })
            const holder = createTemporaryObject(scrolledRichText, suite,
                { message: suite.rec({ type: 7, content: JSON.stringify({ content: ops }) }) })
            const stack = findChildIn(holder.rich, "richBlocks")
            tryVerify(() => stack.madeCount > 0, 10000)
            holder.contentY = holder.contentHeight / 2
            waitForRendering(holder)
            // The made blocks in order of their place; the first one starting inside the view is the line read.
            const made = []
            for (let i = 0; i < stack.children.length; ++i) made.push(stack.children[i])
            made.sort((a, b) => a.y - b.y)
            const viewTop = stack.mapFromItem(holder, 0, 0).y
            const read = made.find((b) => b.y >= viewTop)
            const above = made.find((b) => b.y + b.height < viewTop)
            verify(read !== undefined && above !== undefined, "made lines on both sides of the view's top")
            const before = read.mapToItem(holder, 0, 0).y
            const contentY = holder.contentY
            above.height += 50
            compare(read.mapToItem(holder, 0, 0).y, before)
            compare(holder.contentY, contentY + 50)
            // A block under the line read changing moves nothing.
            const below = made[made.length - 1]
            below.height += 50
            compare(read.mapToItem(holder, 0, 0).y, before)
            compare(holder.contentY, contentY + 50)
        }

        // A Delta of no message (a post's body) in each form it comes in; web links go to the host's handler,
        // mentions to the link guard; a given maximum height cuts the stack.
        function test_deltaViewTakesADeltaAndHandsOnWebLinks() {
            const ops = [{ insert: "Tide" }, { insert: "\n", attributes: { list: "ordered" } },
                         { insert: "Moon" }, { insert: "\n", attributes: { list: "ordered" } },
                         { insert: { divider: true } }, { insert: "End\n" }]
            const forms = [JSON.stringify(ops), JSON.stringify({ ops: ops }), ops]
            for (let i = 0; i < forms.length; ++i) {
                const view = createTemporaryObject(delta, suite, { content: forms[i] })
                compare(view.blocks.length, 4, "form " + i)
                compare(view.blocks[1].number, 2, "form " + i)
                tryVerify(() => findChild(view, "richDivider") !== null, 10000)
            }
            compare(createTemporaryObject(delta, suite, { content: "{not json" }).blocks.length, 0)
            const opened = []
            const view = createTemporaryObject(delta, suite, { content: ops, linkHandler: (l) => opened.push(l) })
            view.openLink("https://example.test/a")
            view.openLink("mention:@800000001")
            compare(opened, ["https://example.test/a"])
            verify(view.fullHeight > 60)
            const cut = createTemporaryObject(delta, suite, { content: ops, maxHeight: 30 })
            compare(cut.height, 30)
            verify(cut.clip)
        }

        function test_richTextReadMore() {
            let lines = ""
            for (let i = 0; i < 60; ++i) lines += "line " + i + "\n"
            const folded = suite.rec({ message_id: "100000771", type: 7, flags: 8, content: JSON.stringify({ content: [{ insert: lines }] }) })
            const item = createTemporaryObject(richText, suite, { message: folded })
            waitForRendering(item)
            compare(item.height, 600)
            const button = findChild(item, "readMore")
            verify(button.visible)
            shots.save(item, "rich_text_folded")
            mouseClick(button)
            tryVerify(() => item.height > 600, 10000)
            verify(!button.visible)
            // Built again, as after scrolling away, the message stays open.
            const again = createTemporaryObject(richText, suite, { message: folded })
            verify(again.height > 600)
            const brief = createTemporaryObject(richText, suite, { message: suite.rec({ message_id: "100000772", type: 7, flags: 8,
                content: JSON.stringify({ content: [{ insert: "short\n" }] }) }) })
            verify(brief.height < 600)
            verify(findChild(brief, "readMore") === null || !findChild(brief, "readMore").visible)
            const preview = createTemporaryObject(richText, suite, { isPreview: true, message: suite.rec({ message_id: "100000773",
                type: 7, flags: 8, content: JSON.stringify({ content: [{ insert: lines }] }) }) })
            compare(preview.height, 600)
            verify(findChild(preview, "readMore") === null || !findChild(preview, "readMore").visible)
        }

        // The point of a line where `link` is, or null.
        function linkPoint(text, link) {
            for (let y = 2; y < text.height; y += 4)
                for (let x = 1; x < text.width; x += 2)
                    if (text.linkAt(x, y) === link) return Qt.point(x, y)
            return null
        }

        function test_richTextEmbedsAndRunColours() {
            ImRows.setUserName("800000001", "Ada")
            ImRows.setRoleName("420000000", "Mods", "#00aa00")
            ImRows.setChannelName("111111111", "general", "900000001")
            ImRows.setChannelName("222222222", "elsewhere", "900000999")
            const ops = [{ insert: "Hi " }, { insert: { mention: "800000001" } }, { insert: " and " },
                { insert: { mention: { id: "420000000", sign: "&" } } }, { insert: ", see " },
                { insert: { channel: "111111111" } }, { insert: " not " }, { insert: { channel: { id: "222222222" } } },
                { insert: " " }, { insert: { custom: "emoji", data: "ok" } }, { insert: { mention: "" } }, { insert: "\n" },
                { insert: "site", attributes: { link: "https://a.test/x", color: "#ff0000", strike: true } },
                { insert: " dead", attributes: { link: "" } }, { insert: "\n" }]
            const item = createTemporaryObject(richText, suite, { message: suite.rec({ message_id: "100000781", type: 7,
                content: JSON.stringify({ content: ops }) }) })
            const b = item.doc.blocks
            compare(b.length, 2)
            verify(b[0].rich)
            verify(!b[1].rich)
            const embeds = b[0].html
            verify(embeds.indexOf(">@Ada<") >= 0, embeds)
            verify(embeds.indexOf(">@Mods<") >= 0, embeds)
            verify(embeds.indexOf(">#general<") >= 0, embeds)
            // Another community's channel is not named.
            verify(embeds.indexOf(">#Channel Not Found<") >= 0, embeds)
            verify(embeds.indexOf("emoji") >= 0 && embeds.indexOf("<img") >= 0, embeds)
            compare(embeds.split("mention:").length - 1, 2)
            // The link keeps the link colour and is struck; the empty one is drawn but not an anchor.
            verify(b[1].html.indexOf("#ff0000") < 0, b[1].html)
            verify(b[1].html.indexOf("<s>") >= 0)
            compare(b[1].html.split("<a ").length - 1, 1)

            waitForRendering(item)
            const lines = []
            const walk = (node) => {
                if (node.objectName === "richParagraph") lines.push(node)
                for (let i = 0; i < node.children.length; ++i) walk(node.children[i])
            }
            walk(item)
            compare(lines.length, 2)
            compare(lines[0].textFormat, Text.RichText)
            // No red pixel: the sender's colour never reaches a link.
            const image = grabImage(lines[1])
            for (let y = 0; y < lines[1].height; ++y)
                for (let x = 0; x < lines[1].width; ++x) {
                    const p = image.pixel(x, y)
                    verify(!(p.r > 0.7 && p.g < 0.3 && p.b < 0.3), "red at " + x + "," + y)
                }
            shots.save(item, "rich_text_embeds")

            // A tap on the channel label opens it.
            const at = linkPoint(lines[0], "channel:111111111")
            verify(at !== null)
            mouseClick(lines[0], at.x, at.y)
            tryCompare(ItemsTest, "openedChannels", ["111111111"], 10000)

            // A rename shows at once.
            ImRows.setChannelName("111111111", "renamed", "900000001")
            tryVerify(() => item.doc.blocks[0].html.indexOf(">#renamed<") >= 0, 10000)
        }

        function test_rowsShowTheItems() {
            ItemsTest.setConversation("111111111", true, "800000002")
            const column = createTemporaryObject(layoutColumn, suite)
            waitForRendering(column)
            shots.save(column, "rows_with_items")
        }
    }

    Component {
        id: layoutColumn
        // On the chat's own background, as the rows are seen.
        Rectangle {
            width: 640
            height: rows.height
            color: Theme.tokens.colors.background01
            Column {
                id: rows
                width: 640
                spacing: 8
                MessageLayout { message: suite.rec({ message_id: "100000801", content: "Two pictures", attachments: suite.pictures(2) }) }
                MessageLayout { message: suite.rec({ message_id: "100000802", type: 13, attachments: [
                    { filename: "report.pdf", url: "https://files.test/r.pdf", size: 1536, content_type: "application/pdf" }] }) }
                MessageLayout { message: suite.rec({ message_id: "100000803", type: 6, call: { started_at: "1", ended_at: "60" } }) }
            }
        }
    }
}
