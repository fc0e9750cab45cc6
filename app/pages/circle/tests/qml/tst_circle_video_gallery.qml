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
        id: galleryComponent
        CircleVideoGalleryPage { width: root.width; height: root.height }
    }

    KorvellaTestCase {
        name: "CircleVideoGalleryPage"
        when: windowShown

        function init() { CircleTest.reset(); CircleTest.setEveryone([Permission.PostComment]) }

        function open(count, at, author) {
            const ids = CircleTest.fillGallery(count, at, author || "7")
            const page = createTemporaryObject(galleryComponent, root)
            verify(page)
            page.gallery.openIds("c1", ids[at])
            tryCompare(page.gallery, "count", count, 10000)
            tryVerify(() => page.panel !== null, 10000)
            return { page: page, ids: ids }
        }
        function swipeTo(page, index) {
            page.pager.positionViewAtIndex(index, ListView.Beginning)
            page.gallery.setPage(index)
            tryCompare(page.gallery, "currentIndex", index, 10000)
        }

        function test_openedInTheMiddleThePagerPreparesBothNeighboursAndOneMoreAhead() {
            const g = open(5, 2)
            compare(g.page.gallery.currentIndex, 2)
            tryCompare(g.page.pager, "currentIndex", 2, 10000)
            for (const i of [1, 2, 3]) verify(CircleTest.galleryPrepared(g.ids[i]), "player " + i)
            verify(!CircleTest.galleryPrepared(g.ids[4]))
            g.page.gallery.setPage(2.4)
            verify(CircleTest.galleryPrepared(g.ids[4]), "a swipe toward 3 prepares 4")
            compare(g.page.gallery.currentIndex, 2)
        }

        function test_thePanelShowsTheTitleOrTheFirstLineAndExpandsToHalfTheScreen() {
            const g = open(3, 0)
            compare(findChild(g.page.panel, "videoPanelLine").text, "Clip 0")
            swipeTo(g.page, 1)
            tryVerify(() => g.page.panel && g.page.panel.post.postId === g.ids[1], 10000)
            compare(findChild(g.page.panel, "videoPanelLine").text, "First line 1", "a blank title gives way")
            verify(!g.page.panel.expanded, "each post gets a collapsed panel")
            g.page.panel.expanded = true
            const full = findChild(g.page.panel, "videoPanelFull")
            tryVerify(() => full.visible && full.parent.height <= g.page.height / 2, 10000)
            waitForRendering(g.page)
            for (const dark of [false, true]) {
                if (dark) g.page.Theme.mode = Theme.Dark
                waitForRendering(g.page)
                let saved = false
                verify(g.page.grabToImage(r => { saved = r.saveToFile(CircleTest.path(dark ? "circle_video_gallery_dark.png"
                                                                                             : "circle_video_gallery_light.png")) }))
                tryVerify(() => saved, 10000)
            }
        }

        function test_theCommentControlsOpenTheSheet_andThePromptItsInputLater() {
            const g = open(2, 0)
            const panel = g.page.panel
            panel.focusDelay = 0
            let opened = []
            panel.sheetOpened.connect(f => opened.push(f))
            panel.bar.comments(true)
            tryCompare(opened, "length", 1, 10000)
            compare(opened[0], false, "the count opens the sheet without the input")
            verify(CircleTest.location() !== "/friend", "the sheet is open: " + CircleTest.location())
            CircleTest.events()
            panel.bar.prompt(true, true)
            tryCompare(opened, "length", 2, 10000)
            compare(opened[1], true)
            tryVerify(() => CircleTest.events().indexOf("focus -") >= 0, 10000, "then the input opens")
        }

        function test_withoutTheCommentRightThePromptOpensOnlyTheSheet() {
            CircleTest.setEveryone([])
            tryVerify(() => !CircleTest.holds(Permission.PostComment), 10000)
            const g = open(2, 0)
            g.page.panel.focusDelay = 0
            let opened = []
            g.page.panel.sheetOpened.connect(f => opened.push(f))
            g.page.panel.bar.prompt(true, false)
            tryCompare(opened, "length", 1, 10000)
            compare(opened[0], false)
        }

        function test_inACallTheVideosPlayMuted() {
            const g = open(2, 0)
            compare(g.page.gallery.volume(), 1)
            CircleTest.setCallRoom("room-1")
            compare(g.page.gallery.volume(), 0)
            CircleTest.setCallRoom("")
            compare(g.page.gallery.volume(), 1)
        }

        // A deleted or hidden post refuses on its own page; the other videos stay reachable.
        function test_aRefusedPostKeepsTheOthersWatchable() {
            const g = open(3, 0)
            CircleTest.markGalleryPost(1, "deleted")
            CircleTest.markGalleryPost(2, "onlyMe")
            swipeTo(g.page, 1)
            compare(g.page.gallery.refusalAt(1), "Sorry, the content you are accessing does not exist")
            compare(g.page.gallery.refusalAt(2), "This dynamic has been set to be visible to the author")
            compare(g.page.gallery.refusalAt(0), "")
            compare(g.page.gallery.pageRefusal, "")
            swipeTo(g.page, 0)
            verify(findChild(g.page.pager.itemAtIndex(0), "videoPlayer").visible)
        }

        // The share sheet's link and items follow the post in view, not the one the page was opened on.
        function test_theMoreButtonActsOnThePostInView() {
            const g = open(3, 0)
            verify(findChild(g.page, "videoMore").visible)
            compare(g.page.gallery.shareLink.indexOf(g.ids[0]) >= 0, true)
            swipeTo(g.page, 2)
            verify(g.page.gallery.shareLink.indexOf(g.ids[2]) >= 0)
            compare(g.page.gallery.currentPostJson.post_id, g.ids[2])
            g.page.openMore()
            compare(CircleDialogs.shareArgs.postId, g.ids[2])
            verify(CircleDialogs.shareArgs.link.indexOf(g.ids[2]) >= 0)
            verify(CircleDialogs.shareArgs.items.length > 0, "the post's own actions")
            verify(CircleTest.location() !== "/friend", "the sheet is open")
        }

        // "Edit again" in the sheet opens the editor of the author's post in view.
        function test_editAgainEditsThePostInView() {
            CircleTest.setEveryone([Permission.PostComment, Permission.PostCircle])
            const g = open(3, 0, "42")
            swipeTo(g.page, 2)
            g.page.openMore()
            const edit = CircleDialogs.shareArgs.items.filter(i => i.key === "1")
            compare(edit.length, 1, "the author's sheet offers the edit")
            edit[0].onTap()
            tryVerify(() => CircleTest.location().indexOf("/circle_publish_media_page") >= 0, 10000, "the editor")
        }
    }
}
