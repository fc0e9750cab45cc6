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
    height: 760

    Component {
        id: pageComponent
        CircleDetailPage { width: root.width; height: root.height; focusDelay: 0 }
    }

    KorvellaTestCase {
        name: "CircleDetailPage"
        when: windowShown

        function init() { CircleTest.reset(); CircleTest.setEveryone([Permission.PostComment]) }

        // A post of a circle outside the user's communities is opened under "c2".
        function open(post, jumpTo, circle) {
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            page.detail.openIds(circle || "c1", post, jumpTo || "")
            return page
        }
        function settled(page) {
            tryVerify(() => page.detail.view !== "loading", 10000)
            return page.detail.view
        }
        function shown(page) {
            compare(settled(page), "post")
            tryVerify(() => page.comments.loaded && page.comments.listEnd !== "loading", 10000)
            waitForRendering(page)
        }

        function test_aPageOpenedByIdsWaitsThenShowsThePost() {
            const post = CircleTest.seedPost(3, 0, 7)
            const page = open(post)
            compare(page.detail.view, "loading", "the placeholder until the post arrives")
            verify(findChild(page, "circleDetailLoading").visible)
            shown(page)
            compare(findChild(page, "postTitle").text, "Harbour")
            tryCompare(page.list, "contentY", page.list.originY, 10000, "the post shows from its top")
            compare(page.detail.commentHeader, "Number of comments  3")
            compare(page.detail.likeLine, "Have 7 people already supported it")
            compare(page.list.count, 3)
            compare(page.list.endGap, 20, "three comments end on a gap")
            verify(findChild(page, "circleDetailMore").visible)
            verify(!findChild(page, "circleJoinBar").visible)
            compare(CircleTest.requests("/comments", "GET").length, 1, "a short first page asks for no second")
            for (const dark of [false, true]) {
                if (dark) page.Theme.mode = Theme.Dark
                waitForRendering(page)
                let saved = false
                verify(page.grabToImage(r => { saved = r.saveToFile(CircleTest.path(dark ? "circle_detail_page_dark.png"
                                                                                            : "circle_detail_page_light.png")) }))
                tryVerify(() => saved, 10000)
            }
        }

        function test_refusals_data() {
            return [
                { tag: "gone", field: "", value: 0, own: false, text: "Sorry, the content you are accessing does not exist" },
                { tag: "only me", field: "display", value: 1, own: false, text: "This dynamic has been set to be visible to the author" },
                { tag: "only me and admin", field: "display", value: 3, own: false, text: "This dynamic has been set to be visible to the author" },
                { tag: "the author sees it", field: "display", value: 1, own: true, text: "" },
            ]
        }
        function test_refusals(data) {
            const post = CircleTest.seedPost(1, 0, 0)
            if (data.field !== "") CircleTest.setPostField(post, data.field, data.value)
            if (data.own) CircleTest.ownPost(post)
            const page = open(data.tag === "gone" ? post + "-gone" : post)
            settled(page)
            compare(page.detail.refusalText, data.text)
            compare(findChild(page, "circleDetailRefusal").visible, data.text !== "")
        }

        function test_aNonPublicCircleIsClosedToANonMember() {
            const post = CircleTest.seedPost(1, 0, 0, false)
            CircleTest.setPostField(post, "community_flags", 16)
            const page = open(post, "", "c2")
            settled(page)
            compare(page.detail.refusalText, "The current community is in a non-public state")
        }

        function test_aNonMemberGetsTheJoinBarAndNoLikes() {
            const post = CircleTest.seedPost(1, 0, 2, false)
            CircleTest.setPostField(post, "community_flags", 48)
            const page = open(post, "", "c2")
            shown(page)
            verify(findChild(page, "circleJoinBar").visible)
            verify(!findChild(page, "circleDetailMore").visible)
            const before = CircleTest.requests("/like").length
            page.detail.like()
            verify(!page.detail.mayOpenLikes())
            verify(CircleTest.toasts().indexOf("Please join the community first") >= 0)
            compare(CircleTest.requests("/like").length, before, "nothing is sent")
        }

        function test_anUnknownPostShowsOnlyTheUpgradeLine() {
            const post = CircleTest.seedPost(4, 0, 0)
            CircleTest.setPostField(post, "post_type", "xyz")
            const page = open(post)
            shown(page)
            verify(findChild(page, "unsupportedLine").visible)
            verify(!findChild(page, "postTitle").visible)
            verify(findChild(page, "likeArea").visible)
            compare(page.list.endGap, 0, "four comments end without a gap")
        }

        // An article's body is rich text, its picture in its place between the lines; the pager stays away.
        function test_anArticleShowsItsRichBodyWithItsPictureInPlace() {
            const post = CircleTest.seedPost(1, 0, 0)
            CircleTest.setPostField(post, "post_type", "richText")
            CircleTest.setPostField(post, "content", JSON.stringify([{ insert: "Low tide" },
                                                                     { insert: "\n", attributes: { header: 1 } },
                                                                     { insert: { image: "x.png" } },
                                                                     { insert: "at dawn\n" },
                                                                     { insert: "Boats out", attributes: { bold: true } },
                                                                     { insert: "\n", attributes: { list: "ordered" } },
                                                                     { insert: "Nets in" },
                                                                     { insert: "\n", attributes: { list: "ordered" } },
                                                                     { insert: "Calm water all morning" },
                                                                     { insert: "\n", attributes: { blockquote: true } }]))
            const page = open(post)
            shown(page)
            const body = findChild(page, "postRichContent")
            verify(body.visible)
            verify(!findChild(page, "postContent").visible)
            verify(!findChild(page, "imagePager").visible)
            const heading = findChild(body, "richHeading"), picture = findChild(body, "richTextMedia0"),
                  line = findChild(body, "richParagraph")
            compare(heading.text, "Low tide")
            compare(line.text, "at dawn")
            verify(heading.parent.y < picture.y && picture.y < line.parent.y)
            waitForRendering(page)
            let saved = false
            verify(page.grabToImage(r => { saved = r.saveToFile(CircleTest.path("circle_detail_article.png")) }))
            tryVerify(() => saved, 10000)
        }

        function test_twentyCommentsPageOnNearTheEnd() {
            const post = CircleTest.seedPost(25, 0, 0)
            const page = open(post)
            shown(page)
            compare(CircleTest.requests("/comments", "GET").length, 1)
            page.list.positionViewAtEnd()
            tryVerify(() => CircleTest.requests("/comments", "GET").length === 2, 10000)
            tryCompare(page.list, "count", 25, 10000)
        }

        function test_aTopLevelCommentBringsTheHeaderIntoView_andAReplyNearTheBottomScrolls() {
            const post = CircleTest.seedPost(12, 0, 0)
            const page = open(post)
            shown(page)
            // The bar's prompt opens the input; sending brings the comment header up.
            page.detail.inputRequested()
            tryVerify(() => page.inputShown, 10000)
            page.detail.sendComment("Fresh one")
            verify(!page.inputShown)
            tryVerify(() => page.list.contentY - page.list.originY > 100, 10000, "the comment header comes up")
            tryVerify(() => !page.scrolling, 10000)
            // A reply to a comment whose bottom lies within 20 px of the view's end nudges the list 100 px.
            page.list.positionViewAtBeginning()
            tryCompare(page.list, "contentY", page.list.originY, 10000)
            const id = page.comments.data(page.comments.index(2, 0), 257)
            page.detail.noteOverBottom(id, page.list.height - 30, 40, page.list.height)
            const before = page.list.contentY
            CircleTest.events()
            page.comments.tap(2)
            tryVerify(() => page.detail.replyTarget.commentId === id, 10000)
            page.detail.sendComment("Answer")
            tryVerify(() => page.scrolling || Math.abs(page.list.contentY - (before + 100)) < 1, 10000)
            tryVerify(() => !page.scrolling && Math.abs(page.list.contentY - (before + 100)) < 1, 10000)
        }

        function test_openedOnACommentThatCommentLeadsAndItsHeaderSitsATenthDown() {
            const post = CircleTest.seedPost(25, 0, 0)
            const page = open(post, post + "-101")
            shown(page)
            verify(page.detail.jumpMode)
            compare(page.comments.data(page.comments.index(0, 0), 257), post + "-101", "the jumped-to comment first")
            const header = findChild(page, "commentHeader")
            tryVerify(() => !page.list.moving
                      && Math.abs(header.mapToItem(page.list, 0, 0).y - page.list.height * 0.1) < 2, 10000,
                      "the comment header a tenth down the list")
        }

        function test_aVideoPostPlaysInTheGalleryInItsPlace() {
            const post = CircleTest.seedPost(2, 0, 0)
            CircleTest.setPostField(post, "post_type", "video")
            CircleTest.setPostField(post, "attachments", JSON.stringify([{ filename: "v.mp4", url: "http://127.0.0.1:1/v.mp4",
                                                                          size: 1, width: 240, height: 320,
                                                                          content_type: "video/mp4" }]))
            const page = open(post)
            tryCompare(page.detail, "view", "post", 10000)
            const gallery = findChild(page, "circleVideoGalleryPage")
            verify(gallery)
            tryCompare(gallery.gallery, "count", 1, 10000, "the gallery holds the one post")
            compare(gallery.gallery.currentPostId, post)
            verify(!findChild(page, "circleDetailList").visible)
        }

        function test_theLikeLineOpensTheLikeList() {
            const page = open(CircleTest.seedPost(1, 0, 3))
            shown(page)
            const before = CircleTest.location()
            page.openLikes()
            compare(CircleDialogs.likeArgs.postId, page.detail.postId)
            verify(CircleTest.location() !== before, "the list opens")
        }

        function test_aDeletedPostClosesItsPage() {
            const post = CircleTest.seedPost(1, 0, 0)
            const page = open(post)
            shown(page)
            let closed = false
            page.detail.closeRequested.connect(() => { closed = true })
            CircleTest.deletePost(post)
            tryVerify(() => closed, 10000)
        }

        // "Edit again" on the author's post opens the media editor with that post.
        function test_editAgainOpensTheEditorOfThePost() {
            const post = CircleTest.seedPost(1, 0, 0)
            CircleTest.ownPost(post)
            const page = open(post)
            shown(page)
            page.detail.editPost()
            tryVerify(() => CircleTest.location().indexOf("/circle_publish_media_page") >= 0, 10000)
        }
    }
}
