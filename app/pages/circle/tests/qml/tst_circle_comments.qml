import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 420
    height: 760

    Component {
        id: listComponent
        Rectangle {
            id: frame
            property alias comments: model
            property alias view: view
            property string postId
            property bool desktop: true
            width: root.width
            height: root.height
            color: Theme.tokens.colors.background01
            CircleCommentList { id: model; circleId: "c1"; postId: frame.postId }
            CommentListView {
                id: view
                anchors.fill: parent
                comments: model
                desktop: frame.desktop
            }
        }
    }

    Component {
        id: sharedAvatarComponent
        RealtimeAvatar { showUserInfoOnTap: false }
    }

    Component {
        id: sharedNicknameComponent
        RealtimeNickname { showUserInfoOnTap: false; color: Theme.tokens.colors.text02 }
    }

    // The painted status line beside the row of texts it stands in for.
    Component {
        id: statusPairComponent
        Column {
            id: pair
            property alias painted: painted
            property alias texts: texts
            property string text
            property color color
            property string reply
            Rectangle {
                width: 200; height: 20; color: "white"
                // Inset: a glyph may reach out of the line's start.
                CommentStatusText {
                    id: painted
                    x: 4
                    text: pair.text; color: pair.color; replyText: pair.reply; replyColor: "#505050"
                }
            }
            Rectangle {
                width: 200; height: 20; color: "white"
                Row {
                    id: texts
                    x: 4
                    spacing: 8
                    Text { text: pair.text; color: pair.color; font.pixelSize: 12 }
                    Text { visible: pair.reply !== ""; text: pair.reply; color: "#505050"; font.pixelSize: 12 }
                }
            }
        }
    }

    // The painted like control beside the heart and count texts it stands in for.
    Component {
        id: likePairComponent
        Column {
            id: likes
            property bool liked
            property string countText
            property bool stacked
            property alias painted: painted
            property alias texts: texts
            readonly property var colors: Theme.tokens.colors
            Rectangle {
                width: 60; height: 40; color: "white"
                CommentLike { id: painted; liked: likes.liked; countText: likes.countText; stacked: likes.stacked; colors: likes.colors }
            }
            Rectangle {
                width: 60; height: 40; color: "white"
                Item {
                    id: texts
                    implicitWidth: likes.stacked ? Math.max(heart.width, count.implicitWidth, 24) : heart.width + 4 + count.implicitWidth
                    implicitHeight: likes.stacked ? heart.height + 2 + count.implicitHeight : Math.max(heart.height, count.implicitHeight)
                    HeartIcon {
                        id: heart
                        size: 16
                        filled: likes.liked
                        x: likes.stacked ? (texts.implicitWidth - width) / 2 : 0
                    }
                    Text {
                        id: count
                        text: likes.countText
                        font.pixelSize: 12
                        color: likes.colors.text03
                        x: likes.stacked ? (texts.implicitWidth - implicitWidth) / 2 : heart.width + 4
                        y: likes.stacked ? heart.height + 2 : (heart.height - implicitHeight) / 2
                    }
                }
            }
        }
    }

    // The painted author name beside the shared nickname it stands in for.
    Component {
        id: namePairComponent
        Column {
            id: names
            property string userId
            property string communityId
            property alias painted: painted
            property alias shared: shared
            Rectangle {
                width: 120; height: 24; color: "white"
                CommentName { id: painted; userId: names.userId; communityId: names.communityId; defaultColor: Theme.tokens.colors.text02 }
            }
            Rectangle {
                width: 120; height: 24; color: "white"
                RealtimeNickname {
                    id: shared; userId: names.userId; communityId: names.communityId
                    showUserInfoOnTap: false; color: Theme.tokens.colors.text02
                }
            }
        }
    }

    // The painted plain body beside the plain Text it stands in for, at a row's width.
    Component {
        id: paintedBodyComponent
        Column {
            id: bodies
            property string text
            property alias painted: painted
            property alias plain: plain
            Rectangle {
                width: 220; height: plain.implicitHeight + 8; color: "white"
                CommentBody { id: painted; y: 4; width: 200; text: bodies.text; color: "#202020" }
            }
            Rectangle {
                width: 220; height: plain.implicitHeight + 8; color: "white"
                Text {
                    id: plain; y: 4; width: 200; text: bodies.text; color: "#202020"
                    wrapMode: Text.Wrap; font.pixelSize: 14; textFormat: Text.PlainText
                }
            }
        }
    }

    // A body laid out as plain text beside the same body as markdown.
    Component {
        id: bodyPairComponent
        Column {
            id: bodies
            property string text
            property alias plain: plain
            property alias markdown: markdown
            Rectangle {
                width: 200; height: plain.implicitHeight; color: "white"
                Text { id: plain; width: 200; text: bodies.text; wrapMode: Text.Wrap; font.pixelSize: 14; textFormat: Text.PlainText }
            }
            Rectangle {
                width: 200; height: plain.implicitHeight; color: "white"
                Text { id: markdown; width: 200; text: bodies.text; wrapMode: Text.Wrap; font.pixelSize: 14; textFormat: Text.MarkdownText }
            }
        }
    }

    KorvellaTestCase {
        name: "CircleComments"
        when: windowShown

        function init() { CircleTest.reset(); CircleTest.setEveryone([Permission.PostComment]) }

        function show(post, props) {
            CircleTest.open(post)
            const f = createTemporaryObject(listComponent, root, Object.assign({ postId: post }, props || {}))
            verify(f)
            tryVerify(() => f.comments.loaded && f.comments.listEnd !== "loading", 10000)
            waitForRendering(f)
            return f
        }
        function rowOf(f, commentId) {
            for (let i = 0; i < f.view.contentItem.children.length; ++i) {
                const d = f.view.contentItem.children[i]
                if (d.commentId === commentId) return d
            }
            return null
        }
        function rowAt(f, index) {
            f.view.positionViewAtIndex(index, ListView.Contain)
            let found = null
            tryVerify(() => { found = f.view.itemAtIndex(index); return found !== null }, 10000)
            return found
        }
        function footerText(f) {
            const t = findChild(f.view.footerItem, "listNoMoreView")
            return t ? t.text : ""
        }
        function statusOf(row) { return findChild(row, "statusText").text }
        // A row's rarely shown parts exist only once they have shown.
        function shows(row, name) {
            const part = findChild(row, name)
            return part !== null && part.visible
        }

        function test_listEnds() {
            const two = show(CircleTest.seedPost(2, 0, 0))
            compare(two.view.count, 2)
            compare(two.comments.listEnd, "noMore")
            compare(footerText(two), "No more comments")

            const none = show(CircleTest.seedPost(0, 0, 0))
            compare(none.view.count, 0)
            compare(findChild(none.view.footerItem, "noComments").text, "No comments at the moment")

            // Before the first page answers only the loading row shows.
            const post = CircleTest.seedPost(3, 0, 0)
            CircleTest.open(post)
            const early = createTemporaryObject(listComponent, root, { postId: post })
            compare(early.view.count, 0)
            compare(early.comments.listEnd, "loading")
            verify(findChild(early.view.footerItem, "listLoadingView"))
            tryCompare(early.view, "count", 3, 10000)  // the load ends before the detail goes
        }

        function test_desktopPagingKeepsTheRows() {
            const f = show(CircleTest.seedPost(25, 0, 0))
            compare(f.view.count, 20)
            compare(f.comments.listEnd, "gap")
            CircleTest.requests("/comments")  // page 1 went out
            f.view.positionViewAtEnd()
            tryVerify(() => f.comments.listEnd === "loading", 10000)
            compare(f.view.count, 20, "the read rows stay while the next page loads")
            verify(findChild(f.view.footerItem, "listLoadingView"))
            tryCompare(f.comments, "listEnd", "noMore", 10000)
            compare(f.view.count, 25)
        }

        // A first page that fills the view asks for no second one until the view nears its end, also when its
        // rows are held already as the list is made (a post opened again).
        function test_aFullFirstPageAsksForNoMore() {
            const post = CircleTest.seedPost(25, 0, 0)
            show(post).destroy()
            const f = createTemporaryObject(listComponent, root, { postId: post })
            compare(f.view.count, 20)
            waitForRendering(f)
            wait(100)
            compare(CircleTest.requests("/comments", "GET").filter(r => r.indexOf(post) >= 0).length, 1)
            compare([f.view.count, f.comments.listEnd], [20, "gap"])
        }

        function test_rowLayout() {
            const post = CircleTest.seedPost(2, 5, 0)
            CircleTest.attachPicture(post + "-100", true)
            const f = show(post)
            // Newest first: 101 (the post author's) with its first three replies, then 100 (picture only).
            const authorsOwn = rowAt(f, 0), reply = rowAt(f, 1), top = rowAt(f, 4)
            const indentOf = (r) => findChild(r, "commentAvatar").x - f.view.inset
            compare([findChild(top, "commentAvatar").size, indentOf(top)], [32, 16])
            compare([findChild(reply, "commentAvatar").size, indentOf(reply)], [24, 46])
            verify(shows(authorsOwn, "authorMark"))
            verify(shows(reply, "authorMark"), "a reply by the post author is marked too")
            verify(!shows(top, "authorMark"))
            verify(!findChild(top, "commentText").visible, "white space shows no text block")
            compare(top.attachment.width, 100)
            compare(top.attachment.height, 25)
            const picture = findChild(top, "commentPicture")
            compare([picture.width, picture.height], [100, 25])
            verify(picture.y > findChild(top, "nickname").y && picture.y < findChild(top, "statusText").y,
                   "the picture sits between the name and the status line")
            verify(!shows(rowAt(f, 2), "replyLine"), "an answered reply that is not loaded names nobody")
            const quoting = rowAt(f, 3)
            verify(shows(quoting, "replyLine"))
            verify(findChild(quoting, "replyLine").y < findChild(quoting, "commentText").y, "the reply line is above the body")
            const more = []
            for (let i = 0; i < f.view.count; ++i) more.push(shows(rowAt(f, i), "viewMoreReplies"))
            compare(more, [false, false, false, true, false])
            verify(findChild(quoting, "viewMoreReplies").y > findChild(quoting, "desktopLike").y, "the offer is last")
            // A row that shows none of its rare parts has made none.
            for (const name of ["replyLine", "commentTextCut", "commentPicture", "viewMoreReplies", "botTag", "commentGlow"])
                compare(findChild(rowAt(f, 2), name), null, name)
            verify(shows(rowAt(f, 0), "desktopLike"))
            verify(!shows(rowAt(f, 0), "mobileLike"))
            const phone = show(post, { desktop: false })
            const like = findChild(rowAt(phone, 0), "mobileLike")
            verify(like.visible && !shows(rowAt(phone, 0), "desktopLike"))
            compare(like.x + like.width, phone.view.width - 16, "the mobile like sits at the row's end")
        }

        // A row stacks its column by what each item shows, which a hidden list does not tell: hidden rows keep
        // their heights, and rows made in a hidden list take theirs once it shows.
        function test_rowsKeepTheirHeightsWhileHidden() {
            const post = CircleTest.seedPost(2, 5, 0)
            CircleTest.attachPicture(post + "-100", true)
            const heights = (f) => [0, 1, 2, 3, 4].map(i => rowAt(f, i).height)
            const shown = show(post)
            const expected = heights(shown)
            shown.visible = false
            waitForRendering(root)
            compare(heights(shown), expected, "hidden")
            shown.visible = true
            waitForRendering(root)
            compare(heights(shown), expected, "shown again")
            const hidden = show(post, { visible: false })
            hidden.visible = true
            waitForRendering(root)
            compare(heights(hidden), expected, "made hidden")
        }

        // The row tells a tap from a hold (the delete offer) and from a drag of the list under it.
        function test_aRowTellsATapFromAHoldAndADrag_data() {
            return [
                { tag: "tap", hold: 0, move: 0, taps: 1, holds: 0 },
                { tag: "hold", hold: Qt.styleHints.mousePressAndHoldInterval + 200, move: 0, taps: 0, holds: 1 },
                { tag: "drag", hold: 0, move: 40, taps: 0, holds: 0 }
            ]
        }
        function test_aRowTellsATapFromAHoldAndADrag(data) {
            const f = show(CircleTest.seedPost(3, 0, 0))
            const row = rowAt(f, 1)
            const spy = (name) => createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"" + name + "\" }", root)
            const taps = spy("tapped"), holds = spy("longPressed")
            taps.target = row
            holds.target = row
            const x = row.width / 2, y = row.height / 2
            mousePress(row, x, y)
            if (data.hold > 0) wait(data.hold)
            for (let step = 1; step <= 4 && data.move > 0; ++step) mouseMove(row, x, y - data.move * step / 4)
            mouseRelease(row, x, y - data.move)
            compare([taps.count, holds.count], [data.taps, data.holds])
        }

        function test_viewMoreInsertsTheNextReplyPageAfterTheRow() {
            const post = CircleTest.seedPost(1, 5, 0)
            const f = show(post)
            compare(f.view.count, 4)
            const last = rowAt(f, 3)
            mouseClick(findChild(last, "viewMoreReplies").children[0])
            tryCompare(f.view, "count", 6, 10000)
            const asked = CircleTest.requests("/comments/" + post + "-100/replies")
            compare(asked.length, 1)
            compare([rowAt(f, 4).commentId, rowAt(f, 5).commentId], [post + "-503", post + "-504"])
            verify(!shows(rowAt(f, 3), "viewMoreReplies"))
            verify(!shows(rowAt(f, 5), "viewMoreReplies"))
        }

        function test_sendStates_data() {
            return [
                { tag: "quick", delay: 0, refuse: false, ring: false, end: "timeAndReply" },
                { tag: "slow", delay: 1500, refuse: false, ring: true, end: "timeAndReply" },
                { tag: "refused", delay: 0, refuse: true, ring: false, end: "failed" },
            ]
        }
        function test_sendStates(data) {
            const post = CircleTest.seedPost(2, 0, 0)
            const f = show(post)
            let sawRing = false
            f.comments.dataChanged.connect(() => {
                for (let i = 0; i < f.view.count; ++i) if (f.comments.data(f.comments.index(i, 0), 0x100 + 11) === "sending") sawRing = true
            })
            CircleTest.send(post, "New one", data.delay, data.refuse)
            tryVerify(() => f.view.count === 3, 10000)
            const row = rowAt(f, 0)  // a new comment goes first
            tryCompare(row, "statusLine", data.end, 10000)
            compare(sawRing, data.ring)
            if (data.tag === "slow") compare(CircleTest.requests("/comments", "POST").length, 1)
            if (data.tag !== "refused") return
            compare(statusOf(row), "Sending comment failed, click to resend")
            compare(findChild(row, "statusText").color, Theme.tokens.colors.redPrimary)
            CircleTest.setRefuse(false)
            mouseClick(row, 60, 20)
            tryVerify(() => CircleTest.requests("/comments", "POST").length === 2, 10000)
            const again = rowAt(f, 0)
            tryCompare(again, "statusLine", "timeAndReply", 10000)
            compare(again.content, "New one")
            compare(f.view.count, 3, "resending keeps the row in its place")
        }

        // The status line's words are the current language's, and follow a change of it.
        function test_theStatusLineFollowsTheLanguage() {
            const f = show(CircleTest.seedPost(1, 0, 0))
            const status = findChild(rowAt(f, 0), "statusText")
            compare(status.replyText, "Reply")
            CircleTest.useLanguage("zh")
            try {
                compare(status.replyText, "回复")
            } finally {
                CircleTest.useLanguage("en")
            }
            compare(status.replyText, "Reply")
        }

        function test_aSendingCommentCannotBeRepliedLikedOrDeleted() {
            const post = CircleTest.seedPost(1, 0, 0)
            const f = show(post)
            CircleTest.send(post, "Slow", 3000, false)
            tryCompare(f.view, "count", 2, 10000)
            const row = rowAt(f, 0)
            tryCompare(row, "statusLine", "sending", 10000)
            compare(statusOf(row), "Comment is being sent...")
            compare(f.comments.tap(0), "ignore")
            f.comments.like(0)
            verify(!f.comments.offersDelete(0))
            compare(CircleTest.events(), [])
            compare(CircleTest.requests("/comments/like/c1/" + row.commentId), [])
            tryCompare(row, "statusLine", "timeAndReply", 10000)  // the send ends before the detail goes
        }

        function test_tapAndLongPress() {
            const post = CircleTest.seedPost(2, 0, 0)
            const f = show(post)
            compare(f.comments.tap(0), "reply")
            compare(CircleTest.events(), ["focus " + post + "-101"])
            verify(!f.comments.offersDelete(0), "another's comment needs manageCircle")
            CircleTest.setEveryone([])
            tryVerify(() => !CircleTest.holds(Permission.PostComment), 10000)
            compare(f.comments.tap(0), "noPermission")
            compare(CircleTest.toasts(), ["You have no permission to Comments"])
            CircleTest.setEveryone([Permission.PostComment, Permission.ManageCircle])
            tryVerify(() => CircleTest.holds(Permission.ManageCircle), 10000)
            verify(f.comments.offersDelete(0))
            f.comments.remove(0)
            tryCompare(f.view, "count", 1, 10000)
            compare(CircleTest.requests("/comments/" + post + "-101", "DELETE").length, 1)
        }

        function test_likes() {
            const f = show(CircleTest.seedPost(1, 0, 0))
            const heart = findChild(rowAt(f, 0), "desktopLike")
            mouseClick(heart)
            tryCompare(rowAt(f, 0), "isLiked", true, 10000)
            tryCompare(rowAt(f, 0), "likeText", "1", 10000)
            compare(CircleTest.requests("/comments/like/c1/" + rowAt(f, 0).commentId, "POST").length, 1)
        }

        function test_likesNeedMembership() {
            const outsider = show(CircleTest.seedPost(1, 0, 0, false))
            const before = CircleTest.requests("/comments/like/c1/" + rowAt(outsider, 0).commentId).length
            mouseClick(findChild(rowAt(outsider, 0), "desktopLike"))
            compare(CircleTest.toasts(), ["Please join the community first"])
            compare(CircleTest.requests("/comments/like/c1/" + rowAt(outsider, 0).commentId).length, before,
                    "a non-member sends nothing")
            verify(!rowAt(outsider, 0).isLiked)
        }

        function test_likeCountsAreShort_data() {
            return [{ n: 999, text: "999" }, { n: 1200, text: "1.2K" }, { n: 2000, text: "2K" }, { n: 3000000, text: "3M" }]
        }
        function test_likeCountsAreShort(data) { compare(CircleWidgets.formatNum(data.n), data.text) }

        // The status line is painted: it must be sized and drawn as the row of two texts it replaced.
        function test_theStatusLineDrawsAsItsTexts_data() {
            return [
                { tag: "time", text: "10 minutes ago", color: "#808080", reply: "" },
                { tag: "time and reply", text: "2 hours ago", color: "#808080", reply: "Reply" },
                { tag: "failed", text: "Failed to send", color: "#e02020", reply: "" },
                { tag: "glyph left of the line", text: "Just now", color: "#808080", reply: "Reply" },
            ]
        }
        function test_theStatusLineDrawsAsItsTexts(data) {
            const pair = createTemporaryObject(statusPairComponent, root, { text: data.text, color: data.color, reply: data.reply })
            waitForRendering(pair)
            compare(pair.painted.implicitWidth, pair.texts.implicitWidth)
            compare(pair.painted.implicitHeight, pair.texts.implicitHeight)
            const a = grabImage(pair.painted.parent), b = grabImage(pair.texts.parent)
            let differing = 0, ink = 0
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x) {
                    if (String(a.pixel(x, y)) !== String(b.pixel(x, y))) ++differing
                    if (String(b.pixel(x, y)) !== String(Qt.color("white"))) ++ink
                }
            compare(differing, 0)
            verify(ink > 20, "the texts are drawn")
        }

        // The like control is painted: it must be sized and drawn as the heart and count it replaced.
        function test_theLikeDrawsAsItsHeartAndCount_data() {
            return [
                { tag: "desktop", liked: false, countText: "0", stacked: false },
                { tag: "desktop liked", liked: true, countText: "12", stacked: false },
                { tag: "mobile", liked: false, countText: "1.2K", stacked: true },
                { tag: "mobile liked", liked: true, countText: "3", stacked: true },
            ]
        }
        function test_theLikeDrawsAsItsHeartAndCount(data) {
            const pair = createTemporaryObject(likePairComponent, root,
                                               { liked: data.liked, countText: data.countText, stacked: data.stacked })
            waitForRendering(pair)
            compare([pair.painted.implicitWidth, pair.painted.implicitHeight], [pair.texts.implicitWidth, pair.texts.implicitHeight])
            const a = grabImage(pair.painted.parent), b = grabImage(pair.texts.parent)
            let differing = 0, ink = 0
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x) {
                    if (String(a.pixel(x, y)) !== String(b.pixel(x, y))) ++differing
                    if (String(b.pixel(x, y)) !== String(Qt.color("white"))) ++ink
                }
            compare(differing, 0)
            verify(ink > 20, "the heart and count are drawn")
        }

        function test_thePlainBodyDrawsAsItsText_data() {
            return [
                { tag: "short", text: "Comment 12", painted: true },
                { tag: "wrapped", text: "Morning light over the boats in the harbour, long before the first ferry left the quay", painted: true },
                { tag: "long word", text: "Supercalifragilisticexpialidociousness-and-more words", painted: true },
                { tag: "cjk", text: "清晨的港口很安静，渔船在第一班渡轮离开之前就已经出海了，海鸥在码头上空盘旋", painted: true },
                { tag: "accents and cjk", text: "Très beau 港口 over the harbour today", painted: true },
                // Drawn exactly, but kept a Text as every body holding an emoji is: "港口 🙂" is not.
                { tag: "emoji", text: "Nice shot 🙂 thanks", painted: false },
                { tag: "trailing spaces", text: "ends with spaces   ", painted: false },
                { tag: "newlines", text: "one\ntwo lines\n", painted: false },
                { tag: "empty", text: "", painted: true },
            ]
        }
        function test_thePlainBodyDrawsAsItsText(data) {
            const f = show(CircleTest.seedPost(1, 0, 0))
            compare(rowAt(f, 0).paintsBody(data.text), data.painted)
            const pair = createTemporaryObject(paintedBodyComponent, root, { text: data.text })
            waitForRendering(pair)
            const p = pair.painted, t = pair.plain
            compare([p.text, p.lineCount, p.implicitWidth, p.implicitHeight], [t.text, t.lineCount, t.implicitWidth, t.implicitHeight])
            compare(p.textFormat, Text.PlainText)
            const a = grabImage(p.parent), b = grabImage(t.parent)
            let differing = 0, ink = 0
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x) {
                    if (String(a.pixel(x, y)) !== String(b.pixel(x, y))) ++differing
                    if (String(b.pixel(x, y)) !== String(Qt.color("white"))) ++ink
                }
            compare(differing, 0)
            verify(data.text === "" || ink > 20, "the text is drawn")
        }

        function test_plainBodiesDrawAsMarkdownWould_data() {
            return [
                { tag: "words", text: "Comment 12", plain: true },
                { tag: "punctuation", text: "Nice shot, thanks! (really)", plain: true },
                { tag: "wrapping", text: "Morning light over the boats in the harbour, long before the first ferry left", plain: true },
                { tag: "non-ascii", text: "Très beau 港口 🙂", plain: true },
                { tag: "bold", text: "a **bold** word", plain: false },
                { tag: "emphasis", text: "snake_case_name", plain: false },
                { tag: "code", text: "run `make`", plain: false },
                { tag: "link", text: "[here](x)", plain: false },
                { tag: "autolink", text: "see https://example.org", plain: false },
                { tag: "www", text: "see www.example.org", plain: false },
                { tag: "mail", text: "ask me@example.org", plain: false },
                { tag: "entity", text: "fish &amp; chips", plain: false },
                { tag: "list", text: "- one", plain: false },
                { tag: "numbered", text: "1. one", plain: false },
                { tag: "heading", text: "# Title", plain: false },
                { tag: "line break", text: "one\ntwo", plain: false },
                { tag: "double space", text: "one  two", plain: false },
                { tag: "leading space", text: " one", plain: false },
                { tag: "escape", text: "a \\* b", plain: false },
            ]
        }
        function test_plainBodiesDrawAsMarkdownWould(data) {
            const f = show(CircleTest.seedPost(1, 0, 0))
            compare(rowAt(f, 0).drawsAsPlainText(data.text), data.plain)
            if (!data.plain) return
            const pair = createTemporaryObject(bodyPairComponent, root, { text: data.text })
            waitForRendering(pair)
            compare(pair.markdown.implicitHeight, pair.plain.implicitHeight)
            const a = grabImage(pair.plain.parent), b = grabImage(pair.markdown.parent)
            let differing = 0, ink = 0
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x) {
                    if (String(a.pixel(x, y)) !== String(b.pixel(x, y))) ++differing
                    if (String(b.pixel(x, y)) !== String(Qt.color("white"))) ++ink
                }
            compare(differing, 0)
            verify(ink > 20, "the body is drawn")
        }

        function test_eachBodyShowsInOneNamedItem_data() {
            return [
                { tag: "plain", text: "Nice shot", painted: true, format: Text.PlainText, folds: false },
                { tag: "emoji", text: "Nice shot 🙂", painted: false, format: Text.PlainText, folds: false },
                { tag: "markdown", text: "a **bold** word", painted: false, format: Text.MarkdownText, folds: false },
                { tag: "long markdown", text: Array(60).fill("**Morning** light.").join(" "), painted: false,
                  format: Text.MarkdownText, folds: true },
            ]
        }
        function test_eachBodyShowsInOneNamedItem(data) {
            const post = CircleTest.seedPost(1, 0, 0)
            CircleTest.setCommentText(post + "-100", data.text)
            const row = rowAt(show(post), 0)
            const body = row.body
            compare(row.plainBody, data.painted)
            compare(findChild(row, "commentText"), body, "the shown body is the one named")
            compare([body.text, body.textFormat, body.visible], [data.text, data.format, !data.folds])
            verify(body.implicitHeight >= 20 && body.height === body.implicitHeight)
            compare(shows(row, "commentTextCut"), data.folds)
        }

        function test_onlyALongBodyFoldsUntilExpanded() {
            const post = CircleTest.seedPost(2, 0, 0)
            CircleTest.setCommentText(post + "-100", Array(60).fill("Morning light over the boats.").join(" "))
            const f = show(post)
            const brief = rowAt(f, 0)
            verify(findChild(brief, "commentText").visible)
            compare(findChild(brief, "commentTextCut"), null, "a short body makes no expand widget")
            const lengthy = rowAt(f, 1)
            const cut = findChild(lengthy, "commentTextCut")
            verify(cut.visible && !findChild(lengthy, "commentText").visible)
            compare(cut.height, 100)
            const expand = findChild(lengthy, "commentExpand")
            verify(expand.visible)
            mouseClick(expand)
            tryVerify(() => cut.height > 300, 10000)
            verify(lengthy.expanded, "the list keeps the row open")
            verify(!expand.visible)
        }

        // The row draws its author's name itself: it must take the shared nickname's size, font and colour, and
        // the reserved account's tag sits where the shared nickname puts it.
        function test_theNameIsSizedAsTheSharedNickname_data() {
            return [{ tag: "member", user: "8", tagged: false }, { tag: "reserved", user: "1", tagged: true }]
        }
        function test_theNameIsSizedAsTheSharedNickname(data) {
            const post = CircleTest.seedPost(2, 0, 0)
            CircleTest.setCommentAuthor(post + "-100", data.user)
            const f = show(post)
            const row = rowAt(f, 1)
            const name = findChild(row, "nickname")
            const shared = createTemporaryObject(sharedNicknameComponent, root, { userId: data.user, communityId: row.communityId })
            tryVerify(() => shared.implicitWidth > 0 && name.text !== "", 10000, "both know the name")
            compare(name.text, shared.label.text)
            compare([name.width, name.height], [shared.implicitWidth, shared.implicitHeight])
            compare([name.font.family, name.font.pixelSize, String(name.color)],
                    [shared.label.font.family, shared.label.font.pixelSize, String(shared.label.color)])
            const tag = findChild(row, "botTag"), sharedTag = findChild(shared, "botTag")
            compare(tag !== null && tag.visible, data.tagged)
            if (!data.tagged) return
            const at = tag.mapToItem(name, 0, 0), sharedAt = sharedTag.mapToItem(shared, 0, 0)
            compare([at.x, at.y, tag.width, tag.height], [sharedAt.x, sharedAt.y, sharedTag.width, sharedTag.height])
        }

        function test_theNameDrawsAsTheSharedNickname() {
            const post = CircleTest.seedPost(1, 0, 0)
            const row = rowAt(show(post), 0)
            const pair = createTemporaryObject(namePairComponent, root, { userId: row.authorId, communityId: row.communityId })
            tryVerify(() => pair.painted.text !== "" && pair.shared.implicitWidth > 0, 10000, "both know the name")
            waitForRendering(pair)
            compare([pair.painted.width, pair.painted.height], [pair.shared.implicitWidth, pair.shared.implicitHeight])
            const a = grabImage(pair.painted.parent), b = grabImage(pair.shared.parent)
            let differing = 0, ink = 0
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x) {
                    if (String(a.pixel(x, y)) !== String(b.pixel(x, y))) ++differing
                    if (String(b.pixel(x, y)) !== String(Qt.color("white"))) ++ink
                }
            compare(differing, 0)
            verify(ink > 20, "the name is drawn")
        }

        // The row draws its author's picture itself: what it shows must be what the shared avatar shows, for a
        // member, the service's own account and an unknown (deleted) one; a tap on it opens the profile and
        // does not answer the comment.
        function test_theAvatarShowsAsTheSharedAvatar_data() {
            return [{ tag: "member", user: "8" }, { tag: "reserved", user: "1" }, { tag: "unknown", user: "42" }]
        }
        function test_theAvatarShowsAsTheSharedAvatar(data) {
            const post = CircleTest.seedPost(2, 0, 0)
            CircleTest.setCommentAuthor(post + "-100", data.user)
            const f = show(post)
            const avatar = findChild(rowAt(f, 1), "commentAvatar")
            const shared = createTemporaryObject(sharedAvatarComponent, root, { userId: data.user, size: avatar.size })
            tryVerify(() => shared.live.loaded === avatar.live.loaded && shared.fixed === avatar.fixed
                      && shared.shown === avatar.shown && (shared.live.loaded || shared.live.reserved), 10000)
            const disc = findChild(shared, "avatar"), picture = findChild(avatar, "avatarImage")
            const sharedPicture = findChild(shared, "avatarImage")
            compare(avatar.color.a > 0, disc.visible, "the disc shows as the shared one's")
            if (disc.visible) compare(String(avatar.color), String(disc.color))
            compare(picture !== null && picture.visible, sharedPicture.visible)
            if (sharedPicture.visible)
                compare([picture.file, picture.url, picture.width, picture.radius],
                        [sharedPicture.file, sharedPicture.url, sharedPicture.width, sharedPicture.radius])
        }
        // The row's one tap handler answers its author's picture and name: each opens the profile alone.
        function test_aTapOnTheAuthorOpensTheProfile_data() {
            return [{ tag: "avatar", part: "commentAvatar" }, { tag: "name", part: "nickname" }]
        }
        function test_aTapOnTheAuthorOpensTheProfile(data) {
            const post = CircleTest.seedPost(2, 0, 0)
            CircleTest.setCommentAuthor(post + "-100", "4242")
            const f = show(post)
            const row = rowAt(f, 1)
            const part = findChild(row, data.part)
            tryVerify(() => part.width > 0 && part.height > 0, 10000, "the author is known")
            const spy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"openRequested\" }", root)
            spy.target = UserInfoOpener
            mouseClick(part)
            tryCompare(spy, "count", 1, 10000)
            compare(spy.signalArguments[0][0], "4242")
            compare(spy.signalArguments[0][1], part)
            compare(CircleTest.events(), [], "the tap does not answer the comment")
            mouseClick(findChild(rowAt(f, 0), data.part))
            wait(50)
            compare(spy.count, 1, "the service's demo users open nothing")
        }

        // The rows draw themselves on the scene: a row scrolled half under the list's edge must draw nothing beyond it.
        function test_aRowUnderTheListsEdgeDrawsNothingBeyondIt() {
            const f = show(CircleTest.seedPost(12, 0, 0))
            f.view.anchors.fill = undefined
            f.view.y = 60
            f.view.width = f.width
            f.view.height = f.height - 60
            f.view.contentY = f.view.originY + 70
            waitForRendering(f)
            const first = f.view.itemAt(0, f.view.contentY + 1)
            verify(first && first.y < f.view.contentY, "a row reaches past the list's top: " + (first ? first.y : "none") + " " + f.view.contentY)
            const shot = grabImage(f)
            let ink = 0
            for (let y = 0; y < 60; ++y)
                for (let x = 0; x < shot.width; ++x)
                    if (String(shot.pixel(x, y)) !== String(f.color)) ++ink
            compare(ink, 0)
        }

        function test_theJumpedToCommentGlowsThenFades() {
            const post = CircleTest.seedPost(3, 0, 0)
            CircleTest.open(post)
            tryVerify(() => { CircleTest.setJump(post, post + "-101"); return CircleTest.jumpOf(post) === post + "-101" }, 10000)
            const f = show(post)
            const row = rowAt(f, 1)
            verify(row.highlight)
            verify(findChild(row, "commentGlow"))
            verify(!rowAt(f, 0).highlight)
            compare(findChild(rowAt(f, 0), "commentGlow"), null)
            tryCompare(row, "highlight", false, 10000)
            compare(CircleTest.jumpOf(post), "")
            tryVerify(() => findChild(row, "commentGlow") === null, 10000, "the glow goes once faded")
        }

        function test_zScreenshots() {
            const post = CircleTest.seedPost(4, 6, 0)
            for (const dark of [false, true]) {
                const f = show(post)
                if (dark) f.Theme.mode = Theme.Dark
                waitForRendering(f)
                verify(f.grabToImage((r) => r.saveToFile(CircleTest.path(dark ? "circle_comments_dark.png" : "circle_comments_light.png"))))
                wait(50)
            }
        }
    }
}
