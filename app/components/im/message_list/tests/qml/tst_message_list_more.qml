import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Im
import Korvella.ListTest

Item {
    id: window
    width: 968
    height: 700

    Component {
        id: listComponent
        Rectangle {
            property alias list: list
            width: 968; height: 700
            color: Theme.tokens.colors.background01
            MessageList { id: list; anchors.fill: parent }
        }
    }
    Component {
        id: composerCheck
        CheckDmRecipientDeleted {
            width: 968
            child: Rectangle { objectName: "composer"; implicitHeight: 56; color: "#eeeeee" }
        }
    }

    KorvellaTestCase {
        name: "MessageListMore"
        when: windowShown

        function save(item, name) {
            let done = false
            item.grabToImage(function(result) { done = result.saveToFile(ListTest.path(name + ".png")) })
            tryVerify(function() { return done }, 10000)
        }
        function message(id, channel, author, minute, content, extra) {
            const m = { message_id: String(id), channel_id: channel, type: 0, content: content,
                        author: { user_id: author, username: "u" + author, nickname: "u" + author } }
            // Snowflake ids carry the time; spread them by minutes from one morning.
            return Object.assign(m, extra || {})
        }
        function row(list, id) { return findChild(list.view, "messageRow_" + id) }

        function test_groupCallBannerAndDialog() {
            // Ids as snowflakes a minute apart: (minutes since the epoch) << 22.
            const base = 200000000
            const msgs = []
            for (let i = 0; i < 6; ++i)
                msgs.push(message((base + i) * 4194304, "80", i % 2 ? "7" : "42", i, "Hike plan " + (i + 1)))
            ListTest.put("80", JSON.stringify(msgs))
            ListTest.inCall("80", "7")
            ListTest.inCall("80", "8")
            const host = createTemporaryObject(listComponent, window)
            host.list.communityId = "dm"
            host.list.channelId = "80"
            const state = createTemporaryQmlObject("import Korvella.Im; GroupCallState { channelId: \"80\" }", host)
            host.list.isGroupCalling = Qt.binding(function() { return state.showBanner })
            const banner = findChild(host.list, "groupCallBanner")
            verify(!banner.visible, "nobody known in the call yet")
            state.fetch()
            tryVerify(function() { return banner.visible }, 10000)
            compare(findChild(banner, "groupCallText").text, "Group call in progress")
            tryVerify(function() { return row(host.list, msgs[5].message_id) !== null }, 10000)
            save(host, "message_list_group_call_banner")

            const before = ListTest.requests("/v1/channels/80/media/users")
            const dialog = host.list.showVoiceMemberList()
            tryVerify(function() { return dialog.opened }, 10000)
            tryVerify(function() { return ListTest.requests("/v1/channels/80/media/users") > before }, 10000)
            tryCompare(findChild(dialog.contentItem, "groupCallCount"), "text", "Group call participants: 2", 10000)
            const members = findChild(dialog.contentItem, "groupCallMembers")
            tryCompare(members, "count", 2, 10000)
            tryVerify(function() { return members.itemAtIndex(0) !== null && members.itemAtIndex(1) !== null }, 10000)
            // Member profiles are open in this group: the user name shows under each name.
            verify(findChild(members.itemAtIndex(0), "groupCallUsername").visible)
            verify(findChild(members.itemAtIndex(1), "groupCallUsername").visible)
            wait(100)
            save(dialog.contentItem, "message_list_group_call_members")
            dialog.close()
        }

        // A reply shows its quote, which the row looks up itself (here in the window), and reactions show under
        // the message.
        function test_replyQuotesAndReactions() {
            const base = 200002000
            const quoted = message((base + 0) * 4194304, "83", "7", 0, "The weekly call is on Thursdays")
            const reply = message((base + 1) * 4194304, "83", "11", 1, "On it", {
                reference_id: quoted.message_id, reference: quoted,
                reactions: { thumbs_up: { name: "thumbs_up", count: 2, me: true, avatar: "" } } })
            // A still picture's cell makes no play button.
            const picture = message((base + 2) * 4194304, "83", "7", 2, "", {
                attachments: [{ filename: "p.png", url: "https://files.test/p.png", size: 1000, content_type: "image/png",
                                width: 800, height: 600 }] })
            ListTest.put("83", JSON.stringify([quoted, reply, picture]))
            const host = createTemporaryObject(listComponent, window)
            host.list.communityId = "dm"
            host.list.channelId = "83"
            function quote() {
                const r = row(host.list, reply.message_id)
                return r ? findChild(r, "referenceRow") : null
            }
            tryVerify(function() { return quote() !== null && quote().visible && quote().height > 0 }, 10000)
            verify(findChild(quote(), "quotedText").sourceText.indexOf("The weekly call") >= 0)
            const reactions = findChild(row(host.list, reply.message_id), "reactionsSlot")
            tryVerify(function() { return reactions.visible && reactions.height > 0 }, 10000)
            // Nothing in the rows asks to hear of every move of the list.
            tryVerify(function() { return findChild(row(host.list, picture.message_id), "mediaCell0") !== null }, 10000)
            compare(findChild(row(host.list, picture.message_id), "playButton"), null)
            compare(ListTest.viewportWatchers(findChild(host.list, "messageListView")), 0)
            save(host, "message_list_reply_and_reactions")
        }

        // A text bubble shows in the lean row, reactions and all; once it gains what that cannot draw (a web link's
        // preview), the general row takes over inside the same row.
        function test_textRowHandsOverToTheGeneralRow() {
            const base = 200200000
            const plain = message((base + 0) * 4194304, "79", "7", 0, "Plain words")
            ListTest.put("79", JSON.stringify([plain]))
            const host = createTemporaryObject(listComponent, window)
            host.list.communityId = "dm"
            host.list.channelId = "79"
            tryVerify(function() { return row(host.list, plain.message_id) !== null }, 10000)
            const r = row(host.list, plain.message_id)
            verify(r.lean)
            verify(findChild(r, "reactionsSlot") === null)
            const reacted = Object.assign({}, plain, { reactions: { heart: { name: "heart", count: 1, me: false, avatar: "" } } })
            ListTest.put("79", JSON.stringify([reacted]))
            tryVerify(function() { const s = findChild(r, "reactionsSlot"); return s !== null && s.visible && s.height > 0 }, 10000)
            verify(r.lean)
            ListTest.put("79", JSON.stringify([Object.assign({}, reacted, { content: "Plain words, see https://docs.example/notes" })]))
            tryVerify(function() { return findChild(r, "linkPreview") !== null }, 10000)
            verify(!r.lean)
            compare(row(host.list, plain.message_id), r)
        }

        // Bubbles in one author's run tighten their left corners where the run goes on; a message joining the run
        // tightens the corner of the row before it, which the list refreshes in place.
        function test_runCornersFollowTheNeighbours() {
            const base = 200300000
            const run = [0, 1, 2].map(function(i) { return message((base + i) * 4194304, "78", "7", i, "Run " + i) })
            ListTest.put("78", JSON.stringify(run))
            const host = createTemporaryObject(listComponent, window)
            host.list.communityId = "dm"
            host.list.channelId = "78"
            function bubble(i) { const r = row(host.list, run[i].message_id); return r ? findChild(r, "bubble") : null }
            tryVerify(function() { return bubble(0) !== null && bubble(1) !== null && bubble(2) !== null }, 10000)
            const corners = function(i) { return [bubble(i).topLeftRadius, bubble(i).bottomLeftRadius] }
            compare(corners(0), [12, 4])
            compare(corners(1), [4, 4])
            compare(corners(2), [4, 12])
            const shown = bubble(2)
            run.push(message((base + 3) * 4194304, "78", "7", 3, "Run 3"))
            ListTest.put("78", JSON.stringify(run))
            tryVerify(function() { return bubble(3) !== null }, 10000)
            compare(bubble(2), shown)
            compare(corners(2), [4, 4])
            compare(corners(3), [4, 12])
        }

        // A jump to a message flashes its row, reaching 8 px past the message above and below.
        function test_jumpedToRowFlashesOverItsMessage() {
            const base = 200003000
            const first = message((base + 0) * 4194304, "84", "7", 0, "Where were we")
            const second = message((base + 1) * 4194304, "84", "11", 1, "Here")
            ListTest.put("84", JSON.stringify([first, second]))
            const host = createTemporaryObject(listComponent, window)
            host.list.communityId = "dm"
            host.list.channelId = "84"
            tryVerify(function() { return row(host.list, first.message_id) !== null }, 10000)
            host.list.controller.jumpToMessage(first.message_id)
            const r = row(host.list, first.message_id)
            tryVerify(function() { return findChild(r, "flash") !== null }, 10000)
            const flash = findChild(r, "flash")
            verify(flash.visible)
            const top = findChild(r, "userRow").mapToItem(r, 0, 0).y
            const body = findChild(r, "rowBackground")
            compare(flash.mapToItem(r, 0, 0).y, top - 8)
            compare(flash.mapToItem(r, 0, 0).y + flash.height, body.mapToItem(r, 0, 0).y + body.height + 8)
            compare(flash.width, r.width)
        }

        // Closing a conversation empties its list; the skeleton is not built for the moment before it goes.
        function test_closingBuildsNoSkeleton() {
            const base = 200003000
            ListTest.put("84", JSON.stringify([message(base * 4194304, "84", "7", 0, "Shown, then closed")]))
            const host = createTemporaryObject(listComponent, window)
            host.list.communityId = "dm"
            host.list.channelId = "84"
            tryVerify(function() { return row(host.list, String(base * 4194304)) !== null }, 10000)
            const loader = findChild(host.list, "messageListLoading")
            let built = 0
            loader.loaded.connect(function() { ++built })
            host.destroy()
            wait(50)
            compare(built, 0)
        }

        // A list dropped before the event loop turns: the calls it queued while it was made find it gone.
        function test_droppedBeforeItsQueuedCalls() {
            const base = 200006000
            ListTest.put("95", JSON.stringify([message(base * 4194304, "95", "7", 0, "Opened and dropped")]))
            failOnWarning(/TypeError|ReferenceError/)
            const host = listComponent.createObject(window)
            host.list.communityId = "dm"
            host.list.channelId = "95"
            ListTest.destroyNow(host)
            wait(50)
        }

        // The skeleton stands in while the first page is still pending once a frame is out, and goes with the rows;
        // a page already at hand when the list opens shows without one.
        function test_skeletonOnlyWhileThePageIsPending() {
            const ready = 200005000
            const shown = createTemporaryObject(listComponent, window)
            const unused = findChild(shown.list, "messageListLoading")
            let built = 0
            unused.loaded.connect(function() { ++built })
            shown.list.communityId = "dm"
            shown.list.channelId = "93"
            verify(unused.item === null, "no skeleton before a frame has gone out")
            // In the window before any frame, as a page read from the database usually is.
            ListTest.put("93", JSON.stringify([message(ready * 4194304, "93", "7", 0, "At hand")]))
            tryVerify(function() { return row(shown.list, String(ready * 4194304)) !== null }, 10000)
            waitForRendering(shown)
            compare(built, 0)
            shown.destroy()

            const host = createTemporaryObject(listComponent, window)
            host.list.communityId = "dm"
            host.list.channelId = "94"
            const loader = findChild(host.list, "messageListLoading")
            tryVerify(function() { return loader.item !== null && loader.visible }, 10000)
            const base = 200004000
            ListTest.put("94", JSON.stringify([message(base * 4194304, "94", "7", 0, "Late first page")]))
            tryVerify(function() { return row(host.list, String(base * 4194304)) !== null }, 10000)
            verify(!loader.visible)
            verify(loader.item === null, "the skeleton goes with the first rows")
        }

        function test_blockedRunFolds() {
            const base = 200001000
            const msgs = [
                message((base + 0) * 4194304, "82", "7", 0, "Before the blocked run"),
                message((base + 1) * 4194304, "82", "9", 1, "Blocked one"),
                message((base + 2) * 4194304, "82", "9", 2, "Blocked two"),
                message((base + 3) * 4194304, "82", "7", 3, "Between"),
                message((base + 4) * 4194304, "82", "9", 4, "Blocked alone")
            ]
            ListTest.block("9")
            ListTest.put("82", JSON.stringify(msgs))
            const host = createTemporaryObject(listComponent, window)
            host.list.communityId = "dm"
            host.list.channelId = "82"
            tryVerify(function() { return row(host.list, msgs[0].message_id) !== null }, 10000)
            const single = findChild(row(host.list, msgs[4].message_id), "blockedGroupToggle")
            verify(single.visible)
            verify(single.text.indexOf("1 messages have been blocked") === 0, single.text)
            verify(single.text.indexOf("Expand message") > 0)
            // The merged run: one box at its newest message, an empty row for the older one.
            const run = findChild(row(host.list, msgs[2].message_id), "blockedGroupToggle")
            verify(run.text.indexOf("2 messages have been blocked") === 0, run.text)
            compare(row(host.list, msgs[1].message_id).height, 0)
            save(host, "message_list_blocked_folded")
            mouseClick(run)
            tryVerify(function() { return run.text.indexOf("Collapse message") > 0 }, 10000)
            tryVerify(function() { return findChild(row(host.list, msgs[2].message_id), "blockedGroup").height > 120 }, 10000)
            wait(400)  // the rows fade in
            save(host, "message_list_blocked_open")
        }

        function test_encryptedGuardedOnceLoaded() {
            const host = createTemporaryObject(listComponent, window)
            host.list.communityId = "dm"
            host.list.channelId = "81"
            verify(!ListTest.guarded(), "the skeleton is not protected")
            ListTest.put("81", JSON.stringify([message(200002000 * 4194304, "81", "7", 0, "secret")]))
            tryVerify(function() { return ListTest.guarded() }, 10000)
            host.destroy()
            tryVerify(function() { return !ListTest.guarded() }, 10000)
        }

        function history(channel, base, n) {
            const msgs = []
            for (let i = 0; i < n; ++i)
                msgs.push(message((base + i * 10) * 4194304, channel, i % 3 ? "7" : "8", i, "Line " + (i + 1) + " of the history"))
            ListTest.put(channel, JSON.stringify(msgs))
            return msgs
        }
        function openList(channel) {
            const host = createTemporaryObject(listComponent, window)
            host.list.communityId = "dm"
            host.list.channelId = channel
            return host
        }
        function edges(list, id) {
            const item = row(list, id)
            if (!item) return null
            const top = item.mapToItem(list.view, 0, 0).y
            return { top: top, bottom: top + item.height }
        }

        function test_openingAlignment_data() {
            return [
                { tag: "8th newest", channel: "84", index: 22, check: "bottom" },
                { tag: "9th newest", channel: "85", index: 21, check: "top" },
                { tag: "oldest", channel: "86", index: 0, check: "oldest" }
            ]
        }
        function test_openingAlignment(data) {
            const msgs = history(data.channel, 200003000 + Number(data.channel) * 1000, 30)
            ListTest.openAt(data.channel, msgs[data.index].message_id)
            const host = openList(data.channel)
            const view = host.list.view
            // The row's edge and where it belongs; the older loading row's edge sits at 1.1 for the oldest.
            function place() {
                const e = edges(host.list, msgs[data.index].message_id)
                if (e === null) return null
                if (data.check === "bottom") return [e.bottom, view.height - 16]
                if (data.check === "top") return [e.top, 0]
                return [e.top, -0.1 * view.height]
            }
            // Settling takes a few frames, more on a loaded machine.
            tryVerify(function() { const p = place(); return p !== null && Math.abs(p[0] - p[1]) <= 1.5 }, 10000)
            wait(200)
            const p = place()
            fuzzyCompare(p[0], p[1], 1.5)
        }

        // Scrolled a frame at a time, the window draws only what changed over its last frame; what it shows
        // must be what the scene drawn whole shows.
        function test_scrolledFramesMatchAWholeFrame() {
            const msgs = history("88", 200190000, 40)
            const host = openList("88")
            const view = host.list.view
            tryVerify(function() { return row(host.list, msgs[39].message_id) !== null }, 10000)
            wait(200)
            for (const step of [-137, -60, -301, 45, 220]) {
                view.contentY += step
                waitForRendering(host)
                // A row that finishes loading during the step is drawn on the next frame; a stale region stays.
                tryVerify(function() { return ListTest.staleOnScreen(host) === 0 }, 10000, "after a step of " + step)
            }
            // And the rows are there to see: nothing over them hides their text.
            const text = findChild(row(host.list, msgs[39].message_id), "messageText")
            verify(text !== null)
            view.positionViewAtBeginning()
            waitForRendering(host)
            const shot = grabImage(host)
            const box = text.mapToItem(host, 0, 0, text.width, text.height)
            const paper = shot.pixel(2, 2)
            let inked = 0
            for (let y = box.y; y < box.y + box.height; y += 2)
                for (let x = box.x; x < box.x + box.width; x += 2)
                    if (shot.pixel(x, y) !== paper) ++inked
            verify(inked > 20, "the newest row's text shows")
        }

        function test_liveMessageWhileScrolledUpKeepsRowsInPlace() {
            const msgs = history("87", 200090000, 40)
            const host = openList("87")
            const view = host.list.view
            tryVerify(function() { return row(host.list, msgs[39].message_id) !== null }, 10000)
            wait(200)
            view.contentY -= 900
            wait(300)
            verify(!host.list.controller.atBottom)
            // The rows in view, by id, with their places.
            const before = {}
            for (let i = 0; i < msgs.length; ++i) {
                const e = edges(host.list, msgs[i].message_id)
                if (e && e.bottom > 0 && e.top < view.height) before[msgs[i].message_id] = e.top
            }
            verify(Object.keys(before).length > 2)
            const grabBefore = grabImage(host)
            ListTest.arrive("87", JSON.stringify(message(200099000 * 4194304, "87", "7", 99, "Are you still there?")))
            tryVerify(function() { return host.list.controller.model.rowCount() === 41 }, 10000)
            wait(300)
            for (const id in before)
                fuzzyCompare(edges(host.list, id).top, before[id], 1.0)
            const grabAfter = grabImage(host)
            let same = true
            for (let y = 0; y < host.height && same; y += 37)
                for (let x = 0; x < host.width && same; x += 41)
                    same = grabBefore.pixel(x, y) === grabAfter.pixel(x, y)
            verify(same, "the visible rows are pixel-stable")
            save(host, "message_list_live_scrolled_up")
        }

        // A jump places the row it goes to by the rows' heights as they are made: each row has its kind's item
        // (a tall rich text, a file, a check-in, a call, a voice clip, a sticker) from its making, so the rows in
        // view stay where the jump put them.
        function test_jumpedToRowsHaveTheirHeightsAtOnce() {
            const lines = []
            for (let i = 0; i < 40; ++i) lines.push("Guide line " + (i + 1))
            const kinds = [
                { type: 7, content: JSON.stringify({ title: "Guide", content: [{ insert: lines.join("\n") + "\n" }] }) },
                { type: 1, attachments: [{ filename: "plan.pdf", url: "https://files.test/plan.pdf", size: 123456,
                                           content_type: "application/pdf" }] },
                { type: 15 },
                { type: 6, call: { started_at: "1", ended_at: "61" } },
                { type: 1, attachments: [{ filename: "v.m4a", url: "https://files.test/v.m4a", size: 100,
                                           content_type: "audio/mp4", duration_secs: 30, blur_hash: "abcabc" }] },
                { type: 1, attachments: [{ filename: "s.png", url: "stickers/wave.png", size: 10, content_type: "image/sticker" }] }]
            const base = 200230000
            const msgs = []
            const add = (extra, text) => msgs.push(message((base + msgs.length) * 4194304, "70", msgs.length % 2 ? "7" : "8",
                                                           msgs.length, text || "", extra))
            for (let i = 0; i < 40; ++i) add({}, "Older " + i)
            for (const k of kinds) add(k)
            for (let i = 0; i < 40; ++i) add({}, "Newer " + i)
            ListTest.put("70", JSON.stringify(msgs))
            const host = openList("70")
            const view = host.list.view
            tryVerify(function() { return host.list.filled }, 10000)
            wait(200)
            // The rows in view, by id: where they sit and how tall they are.
            function inView() {
                const out = {}
                for (const m of msgs) {
                    const e = edges(host.list, m.message_id)
                    if (e && e.bottom > 0 && e.top < view.height)
                        out[m.message_id] = Math.round(e.top) + " + " + Math.round(e.bottom - e.top)
                }
                return out
            }
            // The check-in, with the file and the guide above it and the call, the clip and the sticker below.
            view.positionViewAtIndex(msgs.length - 1 - 42, ListView.Center)
            const placed = inView()
            verify(Object.keys(placed).length >= 5, JSON.stringify(placed))
            waitForRendering(host)
            wait(300)
            compare(JSON.stringify(inView()), JSON.stringify(placed))
        }

        // At the bottom, the newest row growing or shrinking in place (an edit, a quote arriving late) keeps the
        // list at the bottom.
        function test_newestRowResizingKeepsTheBottom_data() {
            return [ { tag: "grows", lines: 6 }, { tag: "shrinks", lines: 0 } ]
        }
        function test_newestRowResizingKeepsTheBottom(data) {
            const channel = data.lines ? "96" : "97"
            const msgs = history(channel, 200100000 + (data.lines ? 0 : 5000), 40)
            const newest = msgs[39]
            if (!data.lines) {
                newest.content = "A long first version\nwith\nseveral\nlines\nof\ntext"
                ListTest.put(channel, JSON.stringify([newest]))
            }
            const host = openList(channel)
            const view = host.list.view
            function bottomGap() {
                const e = edges(host.list, newest.message_id)
                return e === null ? null : view.height - e.bottom
            }
            tryVerify(function() { const g = bottomGap(); return g !== null && Math.abs(g - 16) <= 1 }, 10000)
            wait(200)
            verify(host.list.controller.atBottom)
            const before = row(host.list, newest.message_id).height
            newest.content = data.lines ? "An edit\nthat\nruns\nover\nsix\nlines" : "Short"
            ListTest.put(channel, JSON.stringify([newest]))
            tryVerify(function() { return row(host.list, newest.message_id).height !== before }, 10000)
            wait(200)
            fuzzyCompare(bottomGap(), 16, 1)
            verify(host.list.controller.atBottom)
        }

        function test_olderSpinnerTurnsOnlyInView() {
            const msgs = history("90", 200120000, 40)
            ListTest.olderLoading("90")
            const host = openList("90")
            const view = host.list.view
            tryVerify(function() { return row(host.list, msgs[39].message_id) !== null }, 10000)
            verify(host.list.controller.hasOlder)
            const older = view.footerItem
            const spinner = findChild(older, "olderLoadingSpinner")
            // Above the newest rows the row waits in the cache buffer: a spinner turning there costs frames unseen.
            wait(200)
            verify(older.y + older.height <= view.contentY, "the row is out of view")
            verify(!spinner.visible)
            view.contentY = older.y
            verify(spinner.visible, "in view it turns")
        }

        function test_dragUnfocusesTheComposer() {
            const msgs = history("88", 200095000, 40)
            const host = openList("88")
            tryVerify(function() { return row(host.list, msgs[39].message_id) !== null }, 10000)
            const before = ListTest.unfocused()
            // A wheel scroll moves the list without a drag: the composer keeps its focus.
            mouseWheel(host.list.view, 400, 300, 0, 120)
            wait(100)
            compare(ListTest.unfocused(), before)
            mouseDrag(host.list.view, 400, 200, 0, 300)
            tryVerify(function() { return ListTest.unfocused() === before + 1 }, 10000)
        }

        function test_selfDestructRowDissolves() {
            const base = 200097000
            const msgs = [message(base * 4194304, "89", "7", 0, "Stays"),
                          message((base + 1) * 4194304, "89", "7", 1, "Gone after reading", { ttl: 30 })]
            ListTest.put("89", JSON.stringify(msgs))
            const host = openList("89")
            tryVerify(function() { return row(host.list, msgs[1].message_id) !== null }, 10000)
            verify(findChild(row(host.list, msgs[0].message_id), "rowDissolve") === null)
            const dissolve = findChild(row(host.list, msgs[1].message_id), "rowDissolve")
            verify(dissolve !== null)
            tryVerify(function() { return dissolve.height > 20 }, 10000, "the row is laid out at its height")
            wait(100)
            ImRows.announceDestruction(msgs[1].message_id)
            tryVerify(function() { return dissolve.collapsed }, 10000)
            tryCompare(dissolve, "height", 0, 10000)
        }

        function test_deletedPartnerBar() {
            const check = createTemporaryObject(composerCheck, window, { channelId: "80" })
            verify(findChild(check, "composer") !== null)
            ListTest.setAccountDeleted("7", true)
            tryVerify(function() { return check.deleted }, 10000)
            verify(findChild(check, "dmRecipientDeletedBar").visible)
            tryVerify(function() { return findChild(check, "composer") === null }, 10000)
            save(check, "message_list_account_deleted")
            ListTest.setAccountDeleted("7", false)
            tryVerify(function() { return findChild(check, "composer") !== null }, 10000)
        }
    }
}
