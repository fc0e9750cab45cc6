import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 920
    height: 700

    Component {
        id: pageComponent
        CircleDetailWebPage { width: root.width; height: root.height; focusDelay: 0 }
    }

    // The painted like line beside the styled text and chevron row it stands in for, with a box for the likers.
    Component {
        id: likeLinePairComponent
        Column {
            id: lines
            property string text
            property real trailing: 0
            property alias painted: painted
            property alias texts: texts
            Rectangle {
                width: 320; height: 28; color: "white"
                PostLikeLine {
                    id: painted
                    x: 4; y: 2
                    text: lines.text; color: "#606060"; chevronColor: "#909090"
                    trailingWidth: lines.trailing; trailingHeight: lines.trailing > 0 ? 20 : 0
                    Rectangle {
                        visible: lines.trailing > 0
                        x: painted.trailingX; anchors.verticalCenter: parent.verticalCenter
                        width: lines.trailing; height: 20; color: "#40a040"
                    }
                }
            }
            Rectangle {
                width: 320; height: 28; color: "white"
                Row {
                    id: texts
                    x: 4; y: 2
                    spacing: 4
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.StyledText; text: lines.text; font.pixelSize: 13; color: "#606060"
                    }
                    KvlGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: 61916; size: 12; color: "#909090" }
                    Rectangle {
                        visible: lines.trailing > 0
                        anchors.verticalCenter: parent.verticalCenter
                        width: lines.trailing; height: 20; color: "#40a040"
                    }
                }
            }
        }
    }

    KorvellaTestCase {
        name: "CircleDetailWebPage"
        when: windowShown

        function init() { CircleTest.reset(); CircleTest.setEveryone([Permission.PostComment]) }

        function pictures(n, video) {
            const list = []
            for (let i = 0; i < n; ++i)
                list.push({ filename: "a" + i + ".png", url: "http://127.0.0.1:1/a" + i + ".png", content_type: "image/png",
                            size: 100, width: 240, height: 160 })
            if (video) list.push({ filename: "v.mp4", url: "http://127.0.0.1:1/v.mp4", content_type: "video/mp4", size: 1 })
            return JSON.stringify(list)
        }
        function open(post, circle) {
            const page = createTemporaryObject(pageComponent, root)
            verify(page)
            page.detail.openIds(circle || "c1", post, "")
            return page
        }
        function shown(page) {
            tryCompare(page.detail, "view", "post", 10000)
            tryVerify(() => page.comments.loaded && page.comments.listEnd !== "loading", 10000)
            waitForRendering(page)
        }
        // Each theme on a page opened under it.
        function shoot(post, name) {
            for (const dark of [false, true]) {
                root.Theme.mode = dark ? Theme.Dark : Theme.Light
                const page = open(post)
                shown(page)
                wait(200)
                let saved = false
                verify(page.grabToImage(r => { saved = r.saveToFile(CircleTest.path(name + (dark ? "_dark.png" : "_light.png"))) }))
                tryVerify(() => saved, 10000)
                // Gone before the caller's next click, which would land on its arrows.
                page.destroy()
                wait(0)
            }
            root.Theme.mode = Theme.Inherit
        }

        function test_aMediaPostOpensByIdsBesideItsPager() {
            const post = CircleTest.seedPost(4, 0, 3)
            CircleTest.setPostField(post, "attachments", pictures(3, true))
            const page = open(post)
            verify(findChild(page, "circleDetailLoading").visible, "the placeholder until the post arrives")
            shown(page)
            const pane = findChild(page, "circleWebMediaPane")
            verify(pane)
            compare(pane.width, 524)
            compare(findChild(page, "circleDetailWebColumn").width, 920 - 524)
            verify(findChild(page, "likeLineText").text.indexOf(">3</font> people already supported it") > 0)
            compare(findChild(page, "postTitle").text, "Harbour")
            verify(findChild(page, "circleDetailMore").visible)
            verify(findChild(page, "circleDetailAuthor").showUserInfoOnTap, "a member gets the author's popover")
            // The arrows walk the pages and stop at both ends.
            const previous = findChild(pane, "circleWebMediaPrevious")
            const next = findChild(pane, "circleWebMediaNext")
            verify(findChild(pane, "circleWebMediaDots").visible)
            verify(!previous.enabled)
            shoot(post, "circle_detail_web_media")
            for (let i = 1; i < 4; ++i) {
                mouseClick(next)
                tryCompare(pane.pager, "currentIndex", i, 10000)
                tryVerify(() => !pane.pager.moving && Math.abs(pane.pager.contentX - i * pane.pager.width) < 1, 10000)
            }
            verify(!next.enabled)
            mouseClick(next)
            compare(pane.pager.currentIndex, 3)
            mouseClick(previous)
            tryCompare(pane.pager, "currentIndex", 2, 10000)
        }

        // The like line is painted: sized and drawn as the styled text, its coloured count and the chevron were.
        function test_theLikeLineDrawsAsItsStyledTextAndChevron_data() {
            const count = n => "<font color=\"#1f5bff\">" + n + "</font>"
            return [
                { tag: "count inside", text: "Have " + count(3) + " people already supported it", trailing: 0 },
                { tag: "count between ideographs", text: "已有" + count(12) + "人支持", trailing: 0 },
                { tag: "count first, shaped script", text: count(3) + " लोग पहले ही समर्थन कर चुके हैं", trailing: 0 },
                { tag: "likers after the chevron", text: "Have " + count(2) + " people already supported it", trailing: 32 },
                { tag: "no count", text: "Have people already supported it", trailing: 0 },
            ]
        }
        function test_theLikeLineDrawsAsItsStyledTextAndChevron(data) {
            const pair = createTemporaryObject(likeLinePairComponent, root, { text: data.text, trailing: data.trailing })
            waitForRendering(pair)
            compare([pair.painted.implicitWidth, pair.painted.implicitHeight], [pair.texts.implicitWidth, pair.texts.implicitHeight])
            const a = grabImage(pair.painted.parent), b = grabImage(pair.texts.parent)
            let differing = 0, counted = 0
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x) {
                    if (String(a.pixel(x, y)) !== String(b.pixel(x, y))) ++differing
                    const c = a.pixel(x, y)
                    if (c.b - c.r > 0.3) ++counted
                }
            compare(differing, 0)
            verify(data.text.indexOf("font") < 0 || counted > 0, "the count in its own colour")
        }

        function test_panes_data() {
            return [
                { tag: "one picture", attachments: 1, pane: true, arrows: false },
                { tag: "text only", attachments: 0, pane: false, arrows: false },
            ]
        }
        function test_panes(data) {
            const post = CircleTest.seedPost(1, 0, 0)
            if (data.attachments) CircleTest.setPostField(post, "attachments", pictures(data.attachments, false))
            const page = open(post)
            shown(page)
            const pane = findChild(page, "circleWebMediaPane")
            compare(pane !== null, data.pane)
            compare(findChild(page, "circleDetailWebColumn").width, data.pane ? 920 - 524 : 920)
            if (pane) {
                verify(!findChild(pane, "circleWebMediaDots").visible)
                verify(!findChild(pane, "circleWebMediaPrevious").visible)
                verify(!findChild(pane, "circleWebMediaNext").visible)
            } else {
                shoot(post, "circle_detail_web_text")
            }
        }

        // A held post's pager makes the pages near the shown one, not one page (and picture) per attachment.
        function test_thePagerMakesOnlyThePagesNearTheShownOne() {
            const post = CircleTest.seedPost(1, 0, 0)
            CircleTest.setPostField(post, "attachments", pictures(9, false))
            shown(open(post))
            const pager = findChild(open(post), "circleWebMediaPane").pager
            compare(pager.count, 9)
            verify(pager.contentItem.children.length <= 3, pager.contentItem.children.length + " pages made")
        }

        // The page beside the shown one asks for its picture once the shown one is done with (here it fails).
        function test_theNeighbourPictureComesAfterTheShownOne() {
            const post = CircleTest.seedPost(1, 0, 0)
            CircleTest.setPostField(post, "attachments", pictures(3, false))
            const page = open(post)
            shown(page)
            const pager = findChild(page, "circleWebMediaPane").pager
            const image = i => findChild(pager.itemAtIndex(i), "circleWebMediaImage")
            tryCompare(image(0), "status", AppImage.Error, 10000)
            tryVerify(() => image(1).url.indexOf("a1.png") >= 0, 10000, "the neighbour's picture asked for")
        }

        // The header comes to the top with three comments or more, to four fifths down with fewer.
        function test_aJumpToTheHeader_data() {
            return [ { tag: "two comments", comments: 2, align: 0.8 }, { tag: "twelve comments", comments: 12, align: 0 } ]
        }
        function test_aJumpToTheHeader(data) {
            const post = CircleTest.seedPost(data.comments, 0, 0)
            CircleTest.setPostField(post, "content", Array(60).fill("A long morning by the water.").join("\n\n"))
            const page = open(post)
            shown(page)
            tryVerify(() => page.list.contentHeight > page.list.height * 2, 10000)
            page.detail.commentTopRequested()
            const header = findChild(page, "commentHeader")
            tryVerify(() => !page.scrolling && Math.abs(header.mapToItem(page.list, 0, 0).y - page.list.height * data.align) < 2,
                      10000, "the header at " + data.align + " of the view")
        }

        function test_theNextCommentPageLoadsNearTheEndWhileMoreRemain() {
            const post = CircleTest.seedPost(25, 0, 0)
            const page = open(post)
            shown(page)
            compare(CircleTest.requests("/comments", "GET").length, 1)
            page.list.positionViewAtEnd()
            tryVerify(() => CircleTest.requests("/comments", "GET").length === 2, 10000)
            tryCompare(page.list, "count", 25, 10000)
            tryVerify(() => page.comments.listEnd !== "loading", 10000)
            page.list.positionViewAtBeginning()
            page.list.positionViewAtEnd()
            wait(100)
            compare(CircleTest.requests("/comments", "GET").length, 2, "none remain: no further page")
        }

        // A post held already (here by the first page) opens straight into view: a second page builds neither
        // the loading placeholder nor, for a member, the visitor's join bar; a visitor's has it from the start,
        // and no comment bar.
        function test_aHeldPostOpensWithoutPlaceholders_data() {
            return [
                { tag: "member", circle: "c1", flags: 0, joinBar: false, commentBar: true },
                { tag: "visitor", circle: "c2", flags: 48, joinBar: true, commentBar: false },
            ]
        }
        function test_aHeldPostOpensWithoutPlaceholders(data) {
            const post = CircleTest.seedPost(1, 0, 2, false)
            if (data.flags) CircleTest.setPostField(post, "community_flags", data.flags)
            const first = open(post, data.circle)
            shown(first)
            const second = open(post, data.circle)
            compare(second.detail.view, "post")
            compare(findChild(second, "circleDetailLoading"), null)
            compare(findChild(second, "circleJoinBar") !== null, data.joinBar)
            compare(findChild(second, "webBar") !== null, data.commentBar)
        }

        // The menu is made on its button's first tap: it opens there with the post's entries and closes on the
        // next tap.
        function test_theMoreButtonOpensThePostMenu() {
            verify(UiHost.install(root.Window.window))
            const page = open(CircleTest.seedPost(4, 0, 0))
            shown(page)
            const more = findChild(page, "circleDetailMore")
            verify(more.visible)
            mouseClick(more)
            let overlay = null
            tryVerify(() => { overlay = findChild(UiHost.layer.popupLayer, "menuOverlay"); return overlay !== null }, 10000)
            verify(findChild(overlay, "menuLabel") !== null, "the post's entries")
            mouseClick(more)
            tryVerify(() => findChild(UiHost.layer.popupLayer, "menuOverlay") === null, 10000)
        }

        function test_aNonMemberSeesTheJoinBarNoMenuAndNoPopover() {
            const post = CircleTest.seedPost(1, 0, 2, false)
            CircleTest.setPostField(post, "community_flags", 48)
            const page = open(post, "c2")
            shown(page)
            const bar = findChild(page, "circleJoinBar")
            verify(bar.visible)
            compare(findChild(bar, "joinText").text, "No input permission, Please join the community")
            verify(!findChild(page, "circleDetailMoreMenu").visible)
            verify(!findChild(page, "circleDetailAuthor").showUserInfoOnTap)
            let saved = false
            verify(page.grabToImage(r => { saved = r.saveToFile(CircleTest.path("circle_detail_web_join_bar.png")) }))
            tryVerify(() => saved, 10000)
            // The bar's button joins the post's community.
            const join = findChild(bar, "joinCommunityButton")
            tryVerify(() => join.width > 0 && join.mapToItem(page, 0, 0).y + join.height <= page.height, 10000)
            mouseClick(join)
            tryVerify(() => CircleTest.requests("/communities/join/g2", "POST").length === 1, 10000, "the join")
        }

        function test_sendingAReplyClearsItsTargetAndHidesTheInput() {
            const post = CircleTest.seedPost(3, 0, 0)
            const page = open(post)
            shown(page)
            const id = page.comments.data(page.comments.index(1, 0), 257)
            page.comments.tap(1)
            tryVerify(() => page.inputShown && page.detail.replyTarget.commentId === id, 10000)
            tryVerify(() => findChild(page, "circleDetailBottom").height > 0, 10000)
            page.detail.sendComment("Answer")
            verify(!page.inputShown)
            compare(page.detail.replyTarget, ({}))
            tryVerify(() => CircleTest.requests("/comments", "POST").length === 1, 10000)
            // The next opening starts without a target.
            page.detail.inputRequested()
            tryVerify(() => page.inputShown, 10000)
            compare(page.detail.replyTarget, ({}))
        }
    }
}
