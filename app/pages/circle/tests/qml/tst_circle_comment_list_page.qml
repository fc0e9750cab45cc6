import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 390
    height: 640

    Component {
        id: sheetComponent
        CircleVideoTabDialog { width: root.width; height: root.height; circleId: "c1"; communityId: "g1" }
    }

    KorvellaTestCase {
        name: "CircleCommentListPage"
        when: windowShown

        function init() { CircleTest.reset(); CircleTest.setEveryone([Permission.PostComment]) }

        function open(post) {
            const sheet = createTemporaryObject(sheetComponent, root, { postId: post })
            verify(sheet)
            sheet.commentPage.focusDelay = 0
            return sheet
        }
        function shown(sheet, view) {
            const page = sheet.commentPage
            tryVerify(() => page.pageState.view !== "loading", 10000)
            compare(page.pageState.view, view || "list")
            tryVerify(() => page.comments.loaded && page.comments.listEnd !== "loading", 10000)
            waitForRendering(sheet)
            return page
        }
        function row(page, text) {
            for (let i = 0; i < page.comments.count; ++i)
                if (page.comments.data(page.comments.index(i, 0), 262) === text) return i
            return -1
        }

        function test_aPostWithoutCommentsShowsTheEmptyViewAboveTheBar() {
            const sheet = open(CircleTest.seedPost(0, 0, 0))
            const page = shown(sheet, "empty")
            verify(findChild(page, "commentPageEmpty").visible)
            verify(!findChild(page, "commentPageList").visible)
            verify(findChild(page, "portraitBar").visible)
        }

        function test_aFailedLoadShowsTheBadConnectionView() {
            CircleTest.failDetail()
            const sheet = open(CircleTest.seedPost(2, 0, 0))
            tryCompare(sheet.commentPage.pageState, "view", "failed", 10000)
            verify(findChild(sheet.commentPage, "commentPageFailed").visible)
        }

        function test_aTopLevelCommentGoesToTheHeadAndTheListScrollsUp() {
            const post = CircleTest.seedPost(25, 0, 0)
            const sheet = open(post)
            const page = shown(sheet)
            compare(CircleTest.requests("/comments", "GET").length, 1)
            page.list.positionViewAtEnd()
            tryCompare(page.comments, "count", 25, 10000, "a full page pages on near the end")
            tryCompare(page.comments, "listEnd", "noMore", 10000)
            page.list.positionViewAtEnd()
            compare(CircleTest.requests("/comments", "GET").length, 2, "a short page ends the paging")
            CircleTest.focusPost(post)
            tryVerify(() => page.pageState.inputShown, 10000)
            verify(page.list.contentY - page.list.originY > 200)
            page.pageState.sendComment("Fresh one")
            verify(!page.pageState.inputShown, "sending closes the input")
            compare(row(page, "Fresh one"), 0)
            tryVerify(() => !page.scrolling && page.list.atYBeginning, 10000, "the list comes to its head")
            compare(page.list.indexAt(10, page.list.contentY + 10), 0)
            tryVerify(() => CircleTest.storedQuote("Fresh one") === "-", 10000, "a top-level comment has no thread")
        }

        function test_aTappedCommentIsAnsweredInItsThreadWithoutScrolling() {
            const post = CircleTest.seedPost(3, 2, 0)
            const sheet = open(post)
            const page = shown(sheet)
            const target = row(page, "Reply 1")
            verify(target > 0)
            const thread = page.comments.data(page.comments.index(target - 1, 0), 257)
            compare(page.comments.tap(target), "reply")
            tryVerify(() => page.pageState.inputShown, 10000)
            compare(page.pageState.replyTarget.content, "Reply 1")
            const before = page.list.contentY
            page.pageState.sendComment("Answer")
            verify(!page.pageState.inputShown)
            compare(page.pageState.replyTarget, ({}))
            compare(row(page, "Answer"), target + 1, "the reply follows its target")
            tryVerify(() => CircleTest.storedQuote("Answer") === thread, 10000, "the thread id goes as quoteL1")
            compare(page.list.contentY, before, "a reply does not scroll")
            for (const dark of [false, true]) {
                if (dark) sheet.Theme.mode = Theme.Dark
                waitForRendering(sheet)
                let saved = false
                verify(sheet.grabToImage(r => { saved = r.saveToFile(CircleTest.path(dark ? "circle_video_sheet_dark.png"
                                                                                           : "circle_video_sheet_light.png")) }))
                tryVerify(() => saved, 10000)
            }
        }

        function test_theLikesTabClosesTheInputAndKeepsTheText() {
            const post = CircleTest.seedPost(3, 0, 4)
            const sheet = open(post)
            const page = shown(sheet)
            compare(sheet.tabs.commentsTitle, "Comments 3")
            compare(sheet.tabs.likesTitle, "Likes 4")
            page.comments.tap(0)
            tryVerify(() => page.pageState.inputShown && page.pageState.replyTarget.commentId !== undefined, 10000)
            page.inputMarkup = "Half a thought"
            sheet.currentTab = 1
            tryVerify(() => !page.pageState.inputShown, 10000, "a tab change closes the input")
            compare(page.pageState.replyTarget, ({}))
            compare(page.inputMarkup, "Half a thought", "the text stays")
            verify(sheet.likePage.visible)
            tryVerify(() => sheet.likePage.likes.rowCount() === 4, 10000)
            sheet.currentTab = 0
            CircleTest.focusPost(post)
            tryVerify(() => page.pageState.inputShown, 10000)
        }

        function test_anotherPostsFocusChangesNothing() {
            const sheet = open(CircleTest.seedPost(2, 0, 0))
            const page = shown(sheet)
            CircleTest.focusPost("elsewhere")
            CircleTest.events()
            verify(!page.pageState.inputShown)
            compare(page.pageState.replyTarget, ({}))
        }

        function test_theTabCountsFollowASentComment() {
            const post = CircleTest.seedPost(2, 0, 0)
            const sheet = open(post)
            shown(sheet)
            compare(sheet.tabs.commentsTitle, "Comments 2")
            sheet.commentPage.pageState.sendComment("One more")
            tryCompare(sheet.tabs, "commentsTitle", "Comments 3", 10000)
        }
    }
}
