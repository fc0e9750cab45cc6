import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.QuestionAnswer
import Korvella.QuestionTest
import Korvella.Circle

Item {
    id: root
    width: 640
    height: 760

    Component {
        id: homeComponent
        QuestionHomePage { width: root.width; height: root.height }
    }
    Component {
        id: listComponent
        QuestionListPage { width: root.width; height: root.height; channelId: "q1"; communityId: "g1" }
    }
    Component {
        id: detailComponent
        QuestionDetailPage { width: 390; height: root.height }
    }
    Component {
        id: answerComponent
        AnswerDetailPage { width: 390; height: root.height; visible: false }
    }
    Component {
        id: darkDetailComponent
        QuestionDetailPage { width: 390; height: root.height; Theme.mode: Theme.Dark }
    }
    Component {
        id: shareQuestion
        ShareQuestionItem { width: 300 }
    }
    Component {
        id: shareAnswer
        ShareAnswerItem { width: 300 }
    }
    Component {
        id: placeholders
        Column {
            width: 400
            property alias list: list
            property alias detail: detail
            property alias button: button
            QuestionLoadingList { id: list; width: 400; height: 300; maxItemWidth: 200 }
            QuestionDetailLoading { id: detail; width: 400; height: 360 }
            AppActionButton { id: button; width: 120; height: 36; icon: 0xF21F; label: "Helpful" }
        }
    }

    KorvellaTestCase {
        name: "Questions"
        when: windowShown

        function init() { QuestionTest.reset() }

        function find(parent, name) {
            if (!parent) return null
            if (parent.objectName === name) return parent
            const kids = parent.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = find(kids[i], name)
                if (hit) return hit
            }
            // Named parts a drawn item holds beside its child items.
            const parts = parent.resources || []
            for (let i = 0; i < parts.length; ++i)
                if (parts[i].objectName === name) return parts[i]
            const items = parent.contentItem ? parent.contentItem.children : []
            for (let i = 0; i < items.length; ++i) {
                const hit = find(items[i], name)
                if (hit) return hit
            }
            return null
        }
        function showList(listType, props) {
            const page = createTemporaryObject(listComponent, root, Object.assign({ listType: listType }, props || {}))
            tryVerify(() => !page.model.loading, 10000)
            return page
        }
        function tapItem(item) { mouseClick(item, 10, 10) }

        // Cards scrolled past are reused: the first question's badges, cover and deleted line are not left on the
        // cards that show later questions.
        function test_reusedCardsShowTheirOwnQuestion() {
            QuestionTest.clear("q1")
            QuestionTest.seed("q1", 20, { top: 0, onlyMe: 0, cover: 0, deleted: 0 })
            const page = showList(0)
            const list = findChild(page, "questionList")
            tryVerify(() => list.itemAtIndex(0) !== null, 10000)
            list.positionViewAtEnd()
            waitForRendering(list)
            const kids = list.contentItem.children
            let seen = 0
            for (let i = 0; i < kids.length; ++i) {
                const row = kids[i]
                if (!row.postId || !row.visible || row.index === 0) continue
                const card = findChild(row, "questionItem_" + row.postId)
                verify(card !== null, row.postId)
                verify(!findChild(card, "questionBadge_pinned").visible, row.postId)
                verify(!findChild(card, "questionBadge_onlyMe").visible, row.postId)
                verify(!findChild(card, "questionDeletedLine").visible, row.postId)
                verify(!findChild(card, "questionCard").hasCover, row.postId)
                ++seen
            }
            verify(seen > 3, "cards at the end")
        }

        function test_tabsByMembership() {
            QuestionTest.clear("q1")
            QuestionTest.seed("q1", 2)
            const member = createTemporaryObject(homeComponent, root, { channelId: "q1" })
            compare(member.state.tabs.map(t => t.title), ["All", "Featured", "Favorite"])
            compare(member.state.currentIndex, 0)
            verify(find(member, "questionHomeAsk").visible)
            verify(!find(member, "questionHomeJoinBar").visible)
            const visitor = createTemporaryObject(homeComponent, root, { channelId: "q2" })
            compare(visitor.state.tabs.map(t => t.title), ["All", "Featured"])
            verify(!find(visitor, "questionHomeAsk").visible)
            verify(find(visitor, "questionHomeJoinBar").visible)
            verify(find(find(visitor, "questionHomeJoinBar"), "joinCommunityButton").visible, "the bar offers to join")
            // A member who may not post in the channel gets no ask button and no join bar.
            QuestionTest.setEveryone([])
            try {
                tryVerify(() => !QuestionTest.holds(Permission.SendContent), 10000)
                const silent = createTemporaryObject(homeComponent, root, { channelId: "q1" })
                verify(!find(silent, "questionHomeAsk").visible)
                verify(!find(silent, "questionHomeJoinBar").visible)
            } finally {
                QuestionTest.setEveryone([Permission.SendContent])
                tryVerify(() => QuestionTest.holds(Permission.SendContent), 10000)
            }
        }

        // A press on the ask button over a card opens the editor only: the card under it is not chosen.
        function test_askButtonKeepsItsPressFromTheCard() {
            QuestionTest.clear("q1")
            QuestionTest.seed("q1", 20)
            const home = createTemporaryObject(homeComponent, root, { channelId: "q1", selecting: true })
            const cards = () => find(home, "questionListPage0")
            tryVerify(() => cards() && !cards().model.loading && cards().model.count === 20, 10000)
            const chosen = []
            home.chosen.connect(id => chosen.push(id))
            const ask = find(home, "questionHomeAsk")
            tryVerify(() => ask.visible, 10000)
            mouseClick(ask)
            tryVerify(() => QuestionTest.location().indexOf("/question_publish") === 0, 10000, "the editor")
            wait(100)
            compare(chosen, [])
        }

        // Each step: [tab, taps ("o<i>" order chip, "r<i>" resolution chip, "reset", "ok", "close"), the kind of
        // request expected, the new requests ("page order resolve")].
        function test_filterTable() {
            QuestionTest.clear("q1")
            QuestionTest.seed("q1", 4)
            const home = createTemporaryObject(homeComponent, root, { channelId: "q1" })
            tryVerify(() => find(home, "questionListPage0") && !find(home, "questionListPage0").model.loading, 10000)
            const steps = [
                [0, ["o2", "ok"], "threads", ["1 most_ask -"]],
                [0, ["r2", "ok"], "threads", ["1 most_ask false"]],
                [0, ["r1", "o1", "ok"], "threads", ["1 earliest true"]],
                [0, ["r0", "ok"], "threads", ["1 earliest -"]],
                [0, ["reset", "ok"], "threads", ["1 latest -"]],
                [0, ["o2", "reset", "close"], "threads", []],
                [1, ["r1", "ok"], "recommends", ["1 latest true"]],
            ]
            for (const [tab, taps, kind, expected] of steps) {
                home.state.currentIndex = tab
                tryVerify(() => { const p = find(home, "questionListPage" + tab); return p && !p.model.loading }, 10000)
                QuestionTest.reset()
                home.openFilter()
                const panel = find(home, "questionFilterPanel")
                verify(panel, "the panel opens")
                for (const t of taps) {
                    if (t === "ok") mouseClick(find(panel, "filterOk"))
                    else if (t === "reset") mouseClick(find(panel, "filterReset"))
                    else if (t === "close") mouseClick(home, 4, home.height - 4)
                    else mouseClick(find(panel, (t[0] === "o" ? "filterOrder" : "filterResolution") + t.substring(1)))
                }
                verify(!home.filterOpen, taps.join(","))
                tryVerify(() => QuestionTest.listRequests(kind).join("|") === expected.join("|"), 10000, taps.join(","))
                wait(100)
                compare(QuestionTest.listRequests(kind), expected, taps.join(","))
            }
            // A list sorted by most asked opens with that chip.
            home.state.currentIndex = 0
            home.openFilter()
            const panel = find(home, "questionFilterPanel")
            mouseClick(find(panel, "filterOrder2"))
            mouseClick(find(panel, "filterOk"))
            tryVerify(() => !find(home, "questionListPage0").model.loading, 10000)
            home.openFilter()
            compare(find(home, "questionFilterPanel").state.orderChip, 2)
            compare(find(home, "questionFilterPanel").state.resolveChip, 0)
            if (home.filterOpen) mouseClick(home, 4, home.height - 4)
        }

        // "OK" in the filter, then the home is left while the filtered page is still out: the list stays held
        // until that page is in, then goes; a home opened afterwards loads as ever.
        function test_leavingWhileAFilteredPageLoads() {
            QuestionTest.clear("q1")
            QuestionTest.seed("q1", 4)
            const home = homeComponent.createObject(root, { channelId: "q1" })
            const loaded = () => { const p = find(home, "questionListPage0"); return p && !p.model.loading && p.model.count === 4 }
            tryVerify(loaded, 10000)
            QuestionTest.slowLists(500)
            home.openFilter()
            // The panel's taps are the filter table's; here only what "OK" starts matters.
            const filter = find(home, "questionFilterPanel").state
            filter.selectResolve(1)
            filter.confirm()
            tryVerify(() => QuestionTest.listRequests("threads").indexOf("1 latest true") >= 0, 10000, "the filtered page is out")
            home.destroy()
            wait(100)
            verify(QuestionTest.holdsList("q1", 0), "the page out holds its list")
            tryVerify(() => !QuestionTest.holdsList("q1", 0), 10000, "the list goes once its page is in")
            QuestionTest.slowLists(0)
            const again = createTemporaryObject(homeComponent, root, { channelId: "q1" })
            tryVerify(() => find(again, "questionListPage0") && find(again, "questionListPage0").model.count === 4, 10000)
        }

        function test_panelBeforeTheListLoaded() {
            const panel = createTemporaryObject(Qt.createComponent("qrc:/qt-project.org/imports/Korvella/QuestionAnswer/QuestionAnswerFilterWidget.qml"),
                                                root, { channelId: "q3", listType: 2, width: 325 })
            compare(panel.state.orderChip, -1)
            mouseClick(find(panel, "filterOrder1"))
            compare(panel.state.orderChip, 1)
            let closed = false
            panel.closeRequested.connect(() => closed = true)
            mouseClick(find(panel, "filterOk"))
            verify(closed)
            wait(100)
            compare(QuestionTest.listRequests("favorites", "q3"), [])
            // "Reset" makes a working copy.
            mouseClick(find(panel, "filterReset"))
            compare(panel.state.orderChip, 0)
        }

        function openDetail(postId) {
            const page = createTemporaryObject(detailComponent, root)
            page.detail.openIds("q1", postId)
            tryVerify(() => page.detail.view !== "loading" && page.detail.listEnd !== "loading", 10000)
            // The rows are made on the next layout.
            if (page.detail.view === "question")
                tryVerify(() => page.detail.count === 0 || page.list.itemAtIndex(0) !== null, 10000)
            return page
        }

        // The question with its answers and replies: the asker's rows marked, the end line, and the screenshots.
        function test_detailShowsTheQuestionAndItsAnswers() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 2)
            QuestionTest.setQuestion(ids[1], { like_number: 1500, content: "What time does the **harbour ferry** leave on Sundays, @{!7}? <b>Any</b> tips &amp; [times](https://korvella.app)" })
            QuestionTest.seedAnswers(ids[1], 3)
            const page = openDetail(ids[1])
            compare(page.detail.view, "question")
            // A mention reads as the member's name; markdown renders, while a tag or entity a member typed stays
            // as typed.
            tryCompare(find(page, "questionDetailContent"), "text",
                       "What time does the **harbour ferry** leave on Sundays, @user7? &lt;b>Any&lt;/b> tips &amp;amp; [times](https://korvella.app)", 10000)
            compare(find(page, "questionDetailContent").textFormat, Text.MarkdownText)
            compare(find(page, "questionDetailTitle").text, "Question 2")
            compare(page.detail.helpfulText, "Helpful 1.5K")
            compare(page.detail.askText, "Same question")
            compare(page.detail.listEnd, "noMore")
            verify(find(page, "questionDetailNoMore").visible)
            compare(page.detail.count, 3)
            tryVerify(() => page.list.itemAtIndex(2) !== null, 10000)
            let op = 0
            for (let i = 0; i < page.detail.count; ++i) {
                const row = page.list.itemAtIndex(i)
                verify(row, "row " + i)
                if (row.isOp) ++op
            }
            compare(op, 1)
            // A long answer opens with "Expand" and stays open when its row comes back.
            const longest = page.list.itemAtIndex(0)
            verify(!longest.collapsed)
            QuestionTest.clear("q1")
            const more = QuestionTest.seed("q1", 1)
            QuestionTest.seedAnswers(more[0], 1, "A long answer. ".repeat(60))
            const tall = openDetail(more[0])
            let row = tall.list.itemAtIndex(0)
            verify(row.collapsed)
            compare(row.height, row.implicitHeight)
            verify(find(row, "questionAnswerExpand").visible)
            mouseClick(find(row, "questionAnswerExpand"))
            tryVerify(() => !tall.list.itemAtIndex(0).collapsed, 10000)
            verify(tall.list.itemAtIndex(0).expanded)
            for (const dark of [false, true]) {
                if (dark) page.Theme.mode = Theme.Dark
                waitForRendering(page)
                verify(page.grabToImage(r => r.saveToFile(QuestionTest.path(dark ? "question_detail_dark.png" : "question_detail_light.png"))))
                wait(50)
            }
        }

        function test_detailWithoutAnswersAndPaging() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 2)
            QuestionTest.seedAnswers(ids[1], 25)
            const empty = openDetail(ids[0])
            compare(empty.detail.listEnd, "empty")
            compare(find(empty, "questionDetailNoAnswers").title, "No response received yet")
            compare(find(empty, "questionDetailNoAnswers").text, "Be the first to answer")
            verify(!find(empty, "questionDetailNoMore").visible)
            const paged = openDetail(ids[1])
            compare(paged.detail.count, 20)
            compare(paged.detail.listEnd, "more")
            waitForRendering(paged.list)
            paged.list.positionViewAtEnd()
            tryCompare(paged.detail, "listEnd", "noMore", 10000)
            compare(paged.detail.count, 25)
        }

        // Who sees a restricted question: "admins only" is hidden from a plain member too (mend); a question the
        // service no longer has.
        function test_detailGate() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 3)
            for (const [i, display] of [[0, 1], [1, 2], [2, 3]]) {
                QuestionTest.setQuestion(ids[i], { display: display })
                const page = openDetail(ids[i])
                tryCompare(page.detail, "view", "hidden", 10000)
                compare(page.detail.refusalText, "This dynamic has been set to be visible to the author")
                verify(find(page, "questionDetailRefusal").visible)
            }
            const gone = createTemporaryObject(detailComponent, root)
            gone.detail.openIds("q1", "999999")
            tryCompare(gone.detail, "view", "missing", 10000)
            compare(gone.detail.refusalText, "Sorry, the content you are accessing does not exist")
            verify(!gone.detail.starShown)
            // A community the user has not joined, whose questions are not public.
            const closed = createTemporaryObject(detailComponent, root)
            closed.detail.openIds("q2", QuestionTest.seed("q2", 1)[0])
            tryCompare(closed.detail, "view", "nonPublic", 10000)
            compare(closed.detail.refusalText, "The current community is in a non-public state")
        }

        // Opened on an answer: it comes first and glows for three seconds, then the jump is forgotten.
        // Each answer row is drawn as one picture: rows gone back to the list's pool draw nothing under the one
        // answer left and the list's end line, and a row with shown image tiles keeps the page's colour around
        // them (it was drawn over black).
        function test_detailRowPicturesDrawOnlyTheirAnswers() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 1)
            QuestionTest.seedAnswers(ids[0], 6)
            const kept = QuestionTest.answerIds(ids[0])[0]
            QuestionTest.setAnswerImages(kept, 2, true)
            const page = openDetail(ids[0])
            const list = page.list
            tryVerify(() => page.detail.count === 6 && list.itemAtIndex(5) !== null, 10000)
            waitForRendering(list)
            manage(true)
            try {
                for (const id of QuestionTest.answerIds(ids[0]).filter(id => id !== kept)) {
                    const before = page.detail.count
                    let row = null
                    for (let i = 0; i < before; ++i)
                        if (list.itemAtIndex(i) && list.itemAtIndex(i).commentId === id) row = list.itemAtIndex(i)
                    verify(row !== null, id)
                    page.detail.remove(row.index)
                    tryCompare(page.detail, "count", before - 1, 10000)
                }
            } finally {
                manage(false)
            }
            waitForRendering(list)
            const image = grabImage(list)
            const below = list.footerItem.mapToItem(list, 0, list.footerItem.height).y + 4
            verify(below < list.height - 40, "room under the list's end")
            for (let x = 4; x < list.width - 4; x += 8) {
                const blank = String(image.pixel(x, list.height - 4))
                for (let y = below; y < list.height - 8; y += 8)
                    if (String(image.pixel(x, y)) !== blank) {
                        fail("drawn at " + x + "," + y + " under the one answer left")
                        return
                    }
            }
            const row = list.itemAtIndex(0)
            compare(row.commentId, kept)
            const tile = find(row, "questionAnswerImage_1")
            tryVerify(() => tile.children[0].status === Image.Ready, 10000)
            waitForRendering(list)
            const shown = grabImage(list)
            // Beside the tiles, left of the reply count.
            const at = tile.mapToItem(list, tile.width + 40, tile.height / 2)
            compare(String(shown.pixel(at.x, at.y)), String(shown.pixel(list.width - 4, list.height - 4)))
        }

        function test_detailJumpsToAnAnswer() {
            QuestionTest.clear("q1")
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.seedAnswers(q, 4)
            const target = QuestionTest.answerIds(q)[3]
            const page = createTemporaryObject(detailComponent, root)
            page.detail.openIds("q1", q, target)
            tryVerify(() => page.detail.jumpCommentId === target && page.list.itemAtIndex(0)
                      && page.list.itemAtIndex(0).commentId === target, 10000)
            const row = page.list.itemAtIndex(0)
            verify(row.highlight)
            verify(!page.list.itemAtIndex(1) || !page.list.itemAtIndex(1).highlight)
            // The fetched answer may replace the first row meanwhile: its glow ends all the same.
            tryVerify(() => page.list.itemAtIndex(0) && !page.list.itemAtIndex(0).highlight
                      && page.detail.jumpCommentId === "", 10000)
        }

        // Rows scrolled past are reused: the glowing row, reused for another answer, no longer glows.
        function test_detailReusedRowDropsTheGlow() {
            QuestionTest.clear("q1")
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.seedAnswers(q, 20)
            const target = QuestionTest.answerIds(q)[0]
            const page = createTemporaryObject(detailComponent, root)
            page.detail.openIds("q1", q, target)
            tryVerify(() => page.list.itemAtIndex(0) && page.list.itemAtIndex(0).commentId === target
                      && page.list.itemAtIndex(0).highlight, 10000)
            page.list.positionViewAtEnd()
            waitForRendering(page.list)
            verify(page.detail.jumpCommentId === target, "still within the three seconds")
            const kids = page.list.contentItem.children
            for (let i = 0; i < kids.length; ++i)
                if (kids[i].commentId && kids[i].visible && kids[i].commentId !== target) verify(!kids[i].highlight, kids[i].commentId)
        }

        function shotOf(item, name) {
            waitForRendering(item)
            let saved = false
            verify(item.grabToImage(r => { saved = r.saveToFile(QuestionTest.path(name)) }))
            tryVerify(() => saved, 10000)
        }
        // The desktop's in-body "Write Answer" sits in the action row; once it scrolls away the header offers it.
        function test_detailHeaderWriteAnswerFollowsTheBodyButton() {
            QuestionTest.clear("q1")
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.seedAnswers(q, 25)
            QuestionTest.setEveryone([Permission.SendContent, Permission.PostComment])
            try {
                tryVerify(() => QuestionTest.holds(Permission.PostComment), 10000)
                // As wide as the home's pane beside the list.
                const page = createTemporaryObject(detailComponent, root, { width: 460 })
                page.detail.openIds("q1", q)
                tryVerify(() => page.detail.view === "question" && page.list.itemAtIndex(0) !== null, 10000)
                const body = find(page, "questionDetailWriteAnswer")
                const header = find(page, "questionDetailHeaderWriteAnswer")
                tryVerify(() => body.visible, 10000)
                verify(!header.visible)
                verify(!find(page, "questionDetailFloatingWriteAnswer").visible)
                shotOf(page, "question_detail_write_body.png")
                page.list.contentY = page.list.originY + 600
                tryVerify(() => header.visible, 10000)
                shotOf(page, "question_detail_write_header.png")
                page.list.contentY = page.list.originY
                tryVerify(() => !header.visible, 10000)
                page.list.contentY = page.list.originY + 600
                tryVerify(() => header.visible, 10000)
                mouseClick(header)
                tryVerify(() => QuestionTest.location().indexOf("/answer_publish_page") === 0, 10000, QuestionTest.location())
            } finally {
                QuestionTest.setEveryone([Permission.SendContent])
            }
        }

        // Opened by ids from a link: an empty question shows at once, its record fills it when it arrives.
        function test_detailByIdsShowsAnEmptyQuestionAtOnce() {
            QuestionTest.clear("q1")
            const id = QuestionTest.seed("q1", 1)[0]
            const key = QuestionTest.push("/question_detail_id?channel-id=q1&post-id=" + id)
            const page = createTemporaryObject(detailComponent, root)
            page.detail.pageKey = key
            compare(page.detail.view, "question")
            verify(!find(page, "questionDetailPlaceholder").visible)
            tryCompare(find(page, "questionDetailTitle"), "text", "Question 1", 10000)
        }

        // Counts move only after the service took the reaction; a refused one leaves them, and taps while it
        // runs are ignored.
        function test_detailReactions() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 2)
            const page = openDetail(ids[1])
            compare(page.detail.helpfulText, "Helpful")
            const helpful = find(page, "questionDetailHelpful")
            mouseClick(helpful)
            tryCompare(page.detail, "helpfulText", "Helpful 1", 10000)
            verify(page.detail.liked)
            QuestionTest.refuseReactions(400)
            mouseClick(helpful)
            verify(page.detail.helpfulBusy)
            verify(helpful.loading)
            mouseClick(helpful)
            tryVerify(() => !page.detail.helpfulBusy, 10000)
            tryVerify(() => !helpful.loading, 10000)
            compare(page.detail.helpfulText, "Helpful 1")
            verify(page.detail.liked)
            // The star: favourite, then unfavourite.
            verify(find(page, "questionDetailStar").visible)
            verify(!page.detail.favorited)
            mouseClick(find(page, "questionDetailStar"))
            tryVerify(() => page.detail.favorited, 10000)
        }

        function sheetLabels() { return CircleDialogs.shareArgs.items.map(i => i.title) }
        function sheetItem(label) { return CircleDialogs.shareArgs.items.find(i => i.title === label) }
        function toastText() { return Toast.current ? Toast.current.text : "" }
        function manage(on) {
            QuestionTest.setEveryone(on ? [Permission.SendContent, Permission.ManageMessages] : [Permission.SendContent])
            tryVerify(() => QuestionTest.holds(Permission.ManageMessages) === on, 10000)
        }

        // The more button: "share" for a plain member, whose sheet offers only "Report"; a manager of messages
        // gets "more" and the management entries; pinning a question not visible to everyone sends nothing.
        function test_detailMoreButtonAndShareSheet() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 2)
            manage(false)
            const plain = openDetail(ids[1])
            compare(plain.detail.moreGlyph, 0xF198)
            verify(find(plain, "questionDetailMore").visible)
            plain.openMore()
            compare(sheetLabels(), ["Report"])
            compare(CircleDialogs.shareArgs.title, "Share Question")
            verify(CircleDialogs.shareArgs.link.indexOf("/question/q1/thread/" + ids[1]) >= 0)
            QuestionTest.reset()
            manage(true)
            try {
                const page = openDetail(ids[1])
                tryCompare(page.detail, "moreGlyph", 0xF182, 10000)
                page.openMore()
                compare(sheetLabels(), ["Favorite", "Visibility", "Unfeature", "Delete", "Report"])
                QuestionTest.reset()
                QuestionTest.setQuestion(ids[0], { display: 2 })
                const restricted = openDetail(ids[0])
                verify(UiHost.install(root.Window.window))
                restricted.openMore()
                sheetItem("Favorite").onTap()
                tryVerify(() => toastText() === "Operation failed. Please set the visibility first before proceeding.", 10000)
                compare(QuestionTest.changes("/top"), [])
            } finally {
                UiHost.uninstall()
                manage(false)
            }
        }

        function rowOf(page, id) {
            for (let i = 0; i < page.detail.count; ++i) {
                page.list.positionViewAtIndex(i, ListView.Contain)
                const row = page.list.itemAtIndex(i)
                if (row && row.commentId === id) return row
            }
            return null
        }

        // Answers with their first replies: "OP" on the asker's reply, "View more comments" only under the last
        // loaded reply of an answer with more, image tiles with "+n", and who is offered deletion (the message
        // right, not the circle's).
        function test_detailAnswerRowsAndReplies() {
            QuestionTest.clear("q1")
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.seedAnswers(q, 2)
            const answers = QuestionTest.answerIds(q).sort()
            const replies = QuestionTest.seedReplies(answers[0], 5, "7")
            const mine = QuestionTest.seedReplies(answers[1], 1, "42")[0]
            QuestionTest.setAnswerImages(answers[0], 3)
            QuestionTest.setAnswerImages(answers[1], 5)
            manage(false)
            const page = openDetail(q)
            compare(page.detail.count, 2 + 3 + 1)
            const asker = rowOf(page, replies[0])
            verify(asker.isReply && asker.isOp)
            verify(!asker.hasMore)
            verify(!rowOf(page, replies[1]).hasMore)
            const last = rowOf(page, replies[2])
            verify(last.hasMore)
            verify(find(last, "questionAnswerViewMore").visible)
            // An answer's more button opens its context menu on the desktop and asks for its share sheet on a
            // phone's browser; a reply has none.
            const shared = rowOf(page, answers[0])
            const more = find(shared, "questionAnswerMore")
            verify(more.visible)
            verify(!find(asker, "questionAnswerMore").visible)
            let asked = 0
            shared.shareRequested.connect(function() { ++asked })
            verify(UiHost.install(root.Window.window))
            try {
                mouseClick(more)
                tryVerify(() => more.effectiveOpen, 10000)
                compare(asked, 0)
                compare(more.items.map(e => e.isDivider ? "-" : e.label), ["Copy Link", "Share to Friend", "Share to Channel", "-", "Report"])
                // "Report", the last entry, opens its dialog.
                more.items[more.items.length - 1].onTap()
                tryVerify(() => QuestionTest.location().indexOf("/dialog") === 0, 10000, QuestionTest.location())
                more.toggle(false)
            } finally {
                UiHost.uninstall()
            }
            QuestionTest.reset()
            QuestionTest.useMobileBrowser(true)
            try {
                mouseClick(more)
                compare(asked, 1)
            } finally {
                QuestionTest.useMobileBrowser(false)
            }
            verify(!rowOf(page, mine).hasMore, "an answer whose replies are all loaded")
            compare(rowOf(page, answers[0]).images.length, 3)
            compare(rowOf(page, answers[0]).imagesMore, 0)
            const five = rowOf(page, answers[1])
            compare(five.images.length, 3)
            compare(five.imagesMore, 2)
            verify(find(find(five, "questionAnswerImage_2"), "questionAnswerImagesMore").visible)
            verify(!find(find(five, "questionAnswerImage_1"), "questionAnswerImagesMore").visible)
            // Deletion: one's own entry, another's only with manageMessages.
            const at = id => rowOf(page, id).index
            verify(page.detail.offersDelete(at(mine)))
            verify(!page.detail.offersDelete(at(answers[1])))
            manage(true)
            try {
                verify(page.detail.offersDelete(at(answers[1])))
                const before = page.detail.count
                page.detail.remove(at(mine))
                tryCompare(page.detail, "count", before - 1, 10000)
                compare(QuestionTest.changes("/answers/" + mine).length, 1)
            } finally {
                manage(false)
            }
            // A page made under each mode: a mode set on a page already drawn does not reach its rows.
            for (const dark of [false, true]) {
                const shown = createTemporaryObject(dark ? darkDetailComponent : detailComponent, root)
                shown.detail.openIds("q1", q)
                tryVerify(() => shown.detail.listEnd !== "loading" && shown.list.itemAtIndex(1) !== null, 10000)
                waitForRendering(shown)
                let saved = false
                verify(shown.grabToImage(r => { saved = r.saveToFile(QuestionTest.path(dark ? "question_rows_dark.png" : "question_rows_light.png")) }))
                tryVerify(() => saved, 10000)
            }
        }

        // A tap on a sent answer opens its page with the input; on a reply, its answer's page.
        function test_detailRowTapsOpenTheAnswer() {
            QuestionTest.clear("q1")
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.seedAnswers(q, 1)
            const answer = QuestionTest.answerIds(q)[0]
            const reply = QuestionTest.seedReplies(answer, 1)[0]
            const page = openDetail(q)
            for (const id of [answer, reply]) {
                QuestionTest.reset()
                const row = rowOf(page, id)
                compare(page.detail.tap(row.index), "open")
                tryVerify(() => QuestionTest.location().indexOf("/answer_detail") === 0, 10000)
                const where = QuestionTest.location()
                verify(where.indexOf("answer-id=" + answer) > 0, where)
                verify(where.indexOf("auto-show-input=true") > 0, where)
            }
        }

        // The input other screens open: a reply stays in its answer's thread (mend); a refused answer shows as
        // failed and a tap sends it again once, in place.
        function test_detailInputRepliesAndResends() {
            QuestionTest.clear("q1")
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.seedAnswers(q, 1)
            const answer = QuestionTest.answerIds(q)[0]
            const page = openDetail(q)
            QuestionTest.focusInput(q, answer)
            verify(page.inputShown)
            compare(page.detail.replyTarget.commentId, answer)
            page.detail.sendComment("Agreed, the early boat.")
            verify(!page.inputShown)
            tryVerify(() => QuestionTest.changes("/threads/" + q + "/answers").length === 1, 10000)
            const body = JSON.parse(QuestionTest.changes("/threads/" + q + "/answers")[0].split(" ").slice(2).join(" "))
            compare(body.quote_l1, answer)
            compare(page.detail.count, 2)
            // The new row is made on the list's next layout.
            tryVerify(() => page.list.itemAtIndex(1) !== null && page.list.itemAtIndex(1).isReply, 10000, "the reply under its answer")
            // A refused answer: failed, then resent where it stands.
            QuestionTest.refuseSend(true)
            QuestionTest.focusInput(q)
            compare(page.detail.replyTarget.commentId, undefined)
            page.detail.sendComment("First!")
            tryVerify(() => page.list.itemAtIndex(0) && page.list.itemAtIndex(0).status === "failed", 10000)
            compare(page.detail.count, 3)
            QuestionTest.refuseSend(false)
            compare(page.detail.tap(0), "resend")
            tryVerify(() => page.list.itemAtIndex(0).status === "sent", 10000)
            compare(page.detail.count, 3, "no second copy")
            compare(page.list.itemAtIndex(0).content, "First!")
        }

        // A reply to an answer whose row sat near the bottom nudges the list on by 150 px; one near the top
        // leaves it where it is.
        function test_detailReplyNearTheBottomNudgesTheList() {
            QuestionTest.clear("q1")
            const q = QuestionTest.seed("q1", 1)[0]
            QuestionTest.seedAnswers(q, 12)
            const page = openDetail(q)
            waitForRendering(page.list)
            const rowOf = function(low) {
                const kids = page.list.contentItem.children
                for (let i = 0; i < kids.length; ++i) {
                    const k = kids[i]
                    if (!k.commentId || !k.visible || k.isReply) continue
                    const y = k.mapToItem(page.list, 0, 0).y
                    if (low ? (y + 80 > page.list.height && y < page.list.height) : (y >= 0 && y + 80 < page.list.height)) return k
                }
                return null
            }
            const low = rowOf(true)
            verify(low, "a row near the bottom")
            const start = page.list.contentY
            QuestionTest.focusInput(q, low.commentId)
            page.detail.sendComment("Near the bottom.")
            tryVerify(() => Math.abs(page.list.contentY - (start + 150)) < 1, 10000, "nudged by 150 px")
            const high = rowOf(false)
            const settled = page.list.contentY
            QuestionTest.focusInput(q, high.commentId)
            page.detail.sendComment("Near the top.")
            wait(400)
            fuzzyCompare(page.list.contentY, settled, 1)
        }

        // The jump after a send goes over the bus to every page of that question: a comment sent from one of its
        // answers' pages brings this question's answer header into view; another question's page stays put.
        function test_detailFollowsTheJumpsOfItsQuestion() {
            QuestionTest.clear("q1")
            const qs = QuestionTest.seed("q1", 2)
            QuestionTest.seedAnswers(qs[0], 12)
            QuestionTest.seedAnswers(qs[1], 12)
            QuestionTest.setEveryone([Permission.SendContent, Permission.PostComment])
            try {
                tryVerify(() => QuestionTest.holds(Permission.PostComment), 10000)
                const page = openDetail(qs[0])
                const other = openDetail(qs[1])
                waitForRendering(page.list)
                const top = page.list.contentY
                const answerPage = createTemporaryObject(answerComponent, root)
                answerPage.detail.openIds("q1", qs[0], QuestionTest.answerIds(qs[0])[0], "")
                tryVerify(() => answerPage.detail.view === "answer" && answerPage.detail.mayComment, 10000)
                answerPage.detail.sendComment("Seen from the answer.")
                const head = page.list.headerItem
                tryVerify(() => page.list.contentY > top + 100
                          && Math.abs(head.y + head.height - 40 - page.list.contentY) < 2, 10000, "the answer header at the top")
                wait(300)
                fuzzyCompare(other.list.contentY, other.list.originY, 1)
            } finally {
                QuestionTest.setEveryone([Permission.SendContent])
            }
        }

        function test_emptyTexts() {
            QuestionTest.clear("q1")
            const titles = ["Post your first question", "No featured questions at the moment", "No favorites at the moment"]
            for (let t = 0; t < 3; ++t) {
                const page = showList(t)
                const empty = find(page, "questionListEmpty")
                verify(empty.visible)
                compare(empty.title, titles[t])
                if (t === 1) {
                    waitForRendering(page)
                    verify(page.grabToImage(r => r.saveToFile(QuestionTest.path("question_list_empty_featured.png"))))
                }
            }
        }

        function test_failedFirstPageReloads() {
            QuestionTest.clear("q1")
            QuestionTest.seed("q1", 3)
            QuestionTest.failLists(true)
            const page = showList(0)
            tryVerify(() => page.model.failed, 10000)
            QuestionTest.failLists(false)
            verify(find(page, "questionListFailed").visible)
            find(page, "questionListFailed").reload()
            tryVerify(() => page.model.count === 3, 10000)
        }

        function test_operationEvents() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 4)
            const all = showList(0)
            const featured = showList(1)
            const favorite = showList(2)
            tryCompare(all.model, "count", 4, 10000)
            compare(featured.model.count, 1)
            compare(favorite.model.count, 1)
            // Unfavouriting: gone from "Favorite", only updated in "All".
            QuestionTest.operate("update", "q1", ids[2], { isFavorited: false })
            tryCompare(favorite.model, "count", 0, 10000)
            compare(all.model.count, 4)
            tryVerify(() => find(all, "questionItem_" + ids[2]).title === "Question changed", 10000)
            // A withdrawn recommendation leaves "Featured"; an update without one keeps it.
            QuestionTest.operate("update", "q1", ids[1], {})
            wait(50)
            compare(featured.model.count, 1)
            QuestionTest.operate("update", "q1", ids[1], { recommendAt: 0 })
            tryCompare(featured.model, "count", 0, 10000)
            // "add" from elsewhere is ignored; from here the first page is loaded again.
            QuestionTest.reset()
            QuestionTest.operate("add", "q9", ids[0])
            wait(100)
            compare(QuestionTest.listRequests("threads"), [])
            QuestionTest.operate("add", "q1", ids[0])
            tryVerify(() => QuestionTest.listRequests("threads").length === 1, 10000)
            compare(QuestionTest.listRequests("threads"), ["1 latest -"])
            QuestionTest.operate("delete", "q1", ids[3])
            tryCompare(all.model, "count", 3, 10000)
        }

        function test_cardBadgesCoverAndDeleted() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 4, { top: 0, onlyMe: 0, video: 1, cover: 2, deleted: 3 })
            const page = showList(0)
            tryCompare(page.model, "count", 4, 10000)
            const pinned = find(page, "questionItem_" + ids[0])
            compare(pinned.badges, ["pinned", "onlyMe"])
            const featuredCard = find(page, "questionItem_" + ids[1])
            compare(featuredCard.badges, ["recommended"])
            verify(featuredCard.isVideo)
            const featuredBox = find(featuredCard, "questionCard")
            const play = featuredBox.playBadge
            verify(play.width > 0)
            // Centred on the desktop card's cover.
            compare(play.x + play.width / 2, featuredBox.width - 12 - featuredBox.coverWidth / 2)
            compare(play.y + play.height / 2, 12 + featuredBox.contentHeight / 2)
            compare(find(pinned, "questionCard").playBadge.width, 0)
            compare(featuredBox.borderWidth, 1)
            compare(featuredCard.contentHeight, 70)
            compare(find(pinned, "questionViews").text, "1.2K")
            compare(find(pinned, "questionComments").text, "3M")
            const deleted = find(page, "questionItem_" + ids[3])
            verify(deleted.isDeleted)
            verify(find(deleted, "questionDeletedLine").visible)
            compare(find(deleted, "questionTitle").text, "Question 4")
            for (const dark of [false, true]) {
                if (dark) page.Theme.mode = Theme.Dark
                waitForRendering(page)
                verify(page.grabToImage(r => r.saveToFile(QuestionTest.path(dark ? "question_list_dark.png" : "question_list_light.png"))))
                wait(50)
            }
        }

        function test_choosingAQuestion() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 2)
            const pane = showList(0, { selecting: true })
            tryCompare(pane.model, "count", 2, 10000)
            const chosen = []
            pane.chosen.connect(id => chosen.push(id))
            tapItem(find(pane, "questionItem_" + ids[1]))
            compare(chosen, [ids[1]])
            verify(find(pane, "questionItem_" + ids[1]).selected)
            compare(QuestionTest.location(), "/friend")
            pane.destroy()
            const page = showList(0)
            tryCompare(page.model, "count", 2, 10000)
            tapItem(find(page, "questionItem_" + ids[0]))
            tryVerify(() => QuestionTest.location().startsWith("/question_detail"), 10000)
        }

        function test_pendingSelectionIsTakenOnce() {
            QuestionTest.clear("q1")
            const ids = QuestionTest.seed("q1", 3)
            QuestionTest.selectOther(ids[1])
            const pane = createTemporaryObject(listComponent, root, { selecting: true })
            const chosen = []
            pane.chosen.connect(id => chosen.push(id))
            tryCompare(pane.model, "count", 3, 10000)
            tryCompare(chosen, "length", 1, 10000)
            compare(chosen[0], ids[1])
        }

        function test_placeholders() {
            const p = createTemporaryObject(placeholders, root)
            let cards = 0
            const column = p.list.children[0]
            for (let i = 0; i < column.children.length; ++i)
                if (column.children[i].objectName === "questionLoadingCard") {
                    ++cards
                    compare(column.children[i].width, 200)
                }
            compare(cards, 6)
            const bars = []
            const walk = (n) => {
                if (n.objectName === "questionDetailBar") bars.push(n)
                for (let i = 0; i < n.children.length; ++i) walk(n.children[i])
            }
            walk(p.detail)
            compare(bars.length, 15)
            compare(bars[0].parent.parent.x, 24)  // the desktop margin
            // The action button ignores taps while its work runs, and cannot be tapped without an action.
            verify(!p.button.tappable)
            let runs = 0
            let finish = null
            p.button.action = function() { ++runs; return { then: (ok, fail) => finish = fail } }
            mouseClick(p.button)
            mouseClick(p.button)
            compare(runs, 1)
            verify(p.button.loading)
            verify(find(p.button, "appActionButtonRing").visible)
            finish()
            verify(!p.button.loading)
            mouseClick(p.button)
            compare(runs, 2)
        }

        function test_shareCards() {
            const q = createTemporaryObject(shareQuestion, root, {
                title: "A very long question title that goes on and on about the harbour and its boats in the morning light, and more",
                authorId: "7", communityId: "g9", viewNumber: 1200, commentNumber: 3000000 })
            compare(find(q, "shareQuestionCommunityName").text, "The Community No Longer Exists")
            verify(find(q, "shareQuestionDefaultCommunity"))
            compare(find(q, "shareCounterFirst").text, "1.2K")
            compare(find(q, "shareCounterSecond").text, "3M")
            verify(find(q, "shareQuestionTitle").truncated)
            const known = createTemporaryObject(shareQuestion, root, { title: "Short", communityId: "g1", coverUrl: "http://127.0.0.1:1/c.png" })
            compare(find(known, "shareQuestionCommunityName").text, "Korvella Guild")
            const a = createTemporaryObject(shareAnswer, root, { title: "Q", authorId: "", communityId: "g1",
                content: "Open the channel's menu and pick the option there, then scroll down a long way until the bottom of it all", likeNumber: 1200 })
            verify(find(a, "shareAnswerLine").text.startsWith(":"))
            verify(find(a, "shareAnswerLine").truncated)
            compare(find(a, "shareAnswerLikes").text, "1.2K")
            for (const dark of [false, true]) {
                for (const [card, name] of [[known, "share_question"], [a, "share_answer"]]) {
                    if (dark) card.Theme.mode = Theme.Dark
                    waitForRendering(card)
                    verify(card.grabToImage(r => r.saveToFile(QuestionTest.path(name + (dark ? "_dark.png" : "_light.png")))))
                    wait(50)
                }
            }
        }

        function test_zFilterScreenshot() {
            QuestionTest.clear("q1")
            QuestionTest.seed("q1", 5, { top: 4, cover: 3, video: 2 })
            const home = createTemporaryObject(homeComponent, root, { channelId: "q1" })
            tryVerify(() => find(home, "questionListPage0") && find(home, "questionListPage0").model.count === 5, 10000)
            home.openFilter()
            for (const dark of [false, true]) {
                if (dark) home.Theme.mode = Theme.Dark
                waitForRendering(home)
                verify(home.grabToImage(r => r.saveToFile(QuestionTest.path(dark ? "question_filter_dark.png" : "question_filter_light.png"))))
                wait(50)
            }
        }
    }
}
