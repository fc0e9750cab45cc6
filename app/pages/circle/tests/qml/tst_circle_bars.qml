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
    height: 640

    Component {
        id: barsComponent
        Rectangle {
            id: frame
            property string postId
            property bool videoMode: false
            property alias post: post
            property alias portrait: portrait
            property alias web: web
            width: root.width
            height: 200
            color: Theme.tokens.colors.background02
            CirclePostBar { id: post; circleId: "c1"; postId: frame.postId }
            Column {
                width: parent.width
                spacing: 12
                CircleDetailBottomWidget { id: portrait; post: post; videoMode: frame.videoMode }
                CircleDetailWebBottomWidget { id: web; post: post; videoMode: frame.videoMode }
            }
        }
    }
    Component {
        id: likesComponent
        Rectangle {
            property alias page: page
            property string postId
            width: root.width
            height: root.height
            color: Theme.tokens.colors.background01
            CircleLikeListPage { id: page; anchors.fill: parent; circleId: "c1"; postId: parent.postId; communityId: "g1" }
        }
    }
    Component {
        id: avatarsComponent
        CircleLikeAvatars {}
    }
    Component {
        id: mediaComponent
        CircleMediaWidget { width: 120 }
    }

    // The like button's painted heart beside the heart Text it stands in for, in the same box.
    Component {
        id: heartPairComponent
        Column {
            id: hearts
            property bool filled
            property real size
            property alias painted: painted
            property alias text: text
            Rectangle {
                width: 48; height: 48; color: "white"
                LikeHeart { id: painted; anchors.centerIn: parent; size: hearts.size; filled: hearts.filled; outlineColor: "#404040"; filledColor: "#e02020" }
            }
            Rectangle {
                width: 48; height: 48; color: "white"
                HeartIcon { id: text; anchors.centerIn: parent; size: hearts.size; filled: hearts.filled; outlineColor: "#404040"; filledColor: "#e02020" }
            }
        }
    }

    KorvellaTestCase {
        name: "CircleBars"
        when: windowShown

        function init() { CircleTest.reset(); CircleTest.setEveryone([Permission.PostComment]) }

        function bars(props) {
            const post = CircleTest.seedPost(2, 0, 3)
            CircleTest.open(post)
            const f = createTemporaryObject(barsComponent, root, Object.assign({ postId: post }, props || {}))
            verify(f)
            tryVerify(() => f.post.loaded, 10000)
            waitForRendering(f)
            return f
        }
        function promptOf(bar) { return findChild(bar, "barPrompt").text }

        function test_promptFollowsTheCommentRight() {
            const f = bars()
            tryCompare(findChild(f.portrait, "barPrompt"), "text", "Say something...", 10000)
            mouseClick(findChild(f.portrait, "promptField"))
            mouseClick(findChild(f.web, "promptButton"))
            compare(CircleTest.events(), ["focus -", "focus -"])
            compare(findChild(f.portrait, "likeCount").text, "3")

            CircleTest.setEveryone([])
            tryCompare(findChild(f.portrait, "barPrompt"), "text", "You have no permission to Comments", 10000)
            compare(promptOf(f.web), "You have no permission to Comments")
            mouseClick(findChild(f.portrait, "promptField"))
            compare(CircleTest.toasts(), ["You have no permission to Comments"])
            mouseClick(findChild(f.portrait, "commentControl"))
            compare(CircleTest.events(), ["focus -", "focus -", "jump"], "the comment control still works")
        }

        function test_tapsBesideTheControls() {
            const f = bars()
            const webBar = findChild(f.web, "webBar")
            mouseClick(webBar, webBar.width - 150, 4)
            compare(CircleTest.events(), [], "the desktop bar reacts only on its controls")
            const bar = findChild(f.portrait, "portraitBar")
            mouseClick(bar, bar.width - 150, 4)
            compare(CircleTest.events(), ["focus -"])
        }

        function test_videoModeTalksToTheGallery() {
            CircleTest.setEveryone([])
            const f = bars({ videoMode: true })
            mouseClick(findChild(f.portrait, "commentControl"))
            mouseClick(findChild(f.portrait, "promptField"))
            mouseClick(findChild(f.web, "commentControl"))
            mouseClick(findChild(f.web, "promptButton"))
            compare(CircleTest.events(), ["video list", "video input", "video list", "video input"])
            compare(CircleTest.toasts(), [])
        }

        function test_theButtonsHeartDrawsAsTheHeartText_data() {
            return [
                { tag: "bar, outlined", size: 24, filled: false },
                { tag: "bar, filled", size: 24, filled: true },
                { tag: "post, outlined", size: 30, filled: false },
                { tag: "post, filled", size: 30, filled: true },
                { tag: "odd size", size: 17, filled: false },
            ]
        }
        function test_theButtonsHeartDrawsAsTheHeartText(data) {
            const pair = createTemporaryObject(heartPairComponent, root, { size: data.size, filled: data.filled })
            waitForRendering(pair)
            compare([pair.painted.width, pair.painted.height], [pair.text.width, pair.text.height])
            const a = grabImage(pair.painted.parent), b = grabImage(pair.text.parent)
            let differing = 0, ink = 0
            for (let y = 0; y < b.height; ++y)
                for (let x = 0; x < b.width; ++x) {
                    if (String(a.pixel(x, y)) !== String(b.pixel(x, y))) ++differing
                    if (String(b.pixel(x, y)) !== String(Qt.color("white"))) ++ink
                }
            compare(differing, 0)
            verify(ink > 40, "the heart is drawn")
        }

        function test_aDoubleLikeSendsLikeThenUnlike() {
            const f = bars()
            const heart = findChild(findChild(f.web, "likeControl"), "likeIcon")
            mouseClick(heart)
            tryCompare(f.post, "liked", true, 10000)
            mouseClick(heart)
            tryCompare(f.post, "liked", false, 10000)
            tryVerify(() => CircleTest.requests("/like/c1/" + f.postId).length === 2, 10000)
            compare(CircleTest.requests("/like/c1/" + f.postId).map(r => r.split(" ")[0]), ["POST", "DELETE"])
        }

        function test_likeList_data() {
            return [
                { tag: "120", likers: 120, pages: ["1", "2", "3"], rows: 120 },
                { tag: "50", likers: 50, pages: ["1", "2"], rows: 50 },
                { tag: "none", likers: 0, pages: ["1"], rows: 0 },
            ]
        }
        function test_likeList(data) {
            const post = CircleTest.seedPost(0, 0, data.likers)
            const f = createTemporaryObject(likesComponent, root, { postId: post })
            tryVerify(() => !f.page.likes.firstLoad && !f.page.likes.busy, 10000)
            const list = findChild(f, "likeRows")
            for (let i = 0; i < 6 && f.page.likes.hasMore; ++i) {
                list.positionViewAtEnd()
                tryVerify(() => !f.page.likes.busy, 10000)
            }
            tryVerify(() => !f.page.likes.hasMore, 10000)
            compare(list.count, data.rows)
            const asked = CircleTest.requests("/like/c1/" + post, "GET")
            compare(asked.map(r => r.match(/page=(\d+)/)[1]), data.pages)
            verify(asked.every(r => r.indexOf("size=50") >= 0), asked.join())
            compare(findChild(f, "noLikes").visible, data.likers === 0)
            if (data.likers === 0) compare(findChild(f, "noLikes").text, "No likes at the moment")
        }

        function test_aFailedFirstLikePageOffersReload() {
            const post = CircleTest.seedPost(0, 0, 3)
            CircleTest.failLikeList(true)
            const f = createTemporaryObject(likesComponent, root, { postId: post })
            tryVerify(() => f.page.likes.failed, 10000)
            const bad = findChild(f, "badConnection")
            verify(bad.visible)
            compare(bad.buttonLabel, "Reload")
            CircleTest.failLikeList(false)
            bad.buttonAction()
            tryCompare(findChild(f, "likeRows"), "count", 3, 10000)
            verify(!bad.visible)
        }

        function test_mediaWidget() {
            const none = createTemporaryObject(mediaComponent, root, { attachment: { url: "x" } })
            compare(none.ratio, 0.75)
            const wide = createTemporaryObject(mediaComponent, root, { attachment: { width: 1000, height: 100 } })
            compare(wide.ratio, 4 / 3)
            mouseMove(wide, 20, 20)
            tryVerify(() => wide.hovered, 10000)
            verify(!findChild(wide, "mediaDelete").visible, "no delete without a callback")
            let deleted = 0
            const held = createTemporaryObject(mediaComponent, root, { attachment: {}, onDelete: () => ++deleted })
            verify(!findChild(held, "mediaDelete").visible)
            mouseMove(held, 20, 60)
            tryVerify(() => findChild(held, "mediaDelete").visible, 10000)
            mouseClick(findChild(held, "mediaDelete"))
            compare(deleted, 1)
            verify(findChild(createTemporaryObject(mediaComponent, root, { attachment: { contentType: "video/mp4" } }),
                             "mediaPlaySign").visible)
            // A post's picture flies into its gallery from here (the post gallery's tags are the bare ids).
            compare(createTemporaryObject(mediaComponent, root, { attachment: { id: "a7" } }).PhotoHero.tag, "a7")
            compare(createTemporaryObject(mediaComponent, root,
                                          { attachment: { id: "a8", contentType: "video/mp4" } }).PhotoHero.tag, "")
        }

        function test_likeAvatars() {
            const row = createTemporaryObject(avatarsComponent, root, { userIds: ["1", "2", "3", "4", "5", "6", "7"] })
            verify(row)
            compare(row.implicitWidth, 128)
            row.userIds = ["1"]
            compare(row.implicitWidth, 32)
        }

        function test_zScreenshots() {
            const post = CircleTest.seedPost(0, 0, 12)
            for (const dark of [false, true]) {
                const f = bars()
                if (dark) f.Theme.mode = Theme.Dark
                waitForRendering(f)
                verify(f.grabToImage((r) => r.saveToFile(CircleTest.path(dark ? "circle_bars_dark.png" : "circle_bars_light.png"))))
                wait(50)
                const l = createTemporaryObject(likesComponent, root, { postId: post })
                if (dark) l.Theme.mode = Theme.Dark
                tryCompare(findChild(l, "likeRows"), "count", 12, 10000)
                waitForRendering(l)
                verify(l.grabToImage((r) => r.saveToFile(CircleTest.path(dark ? "circle_likes_dark.png" : "circle_likes_light.png"))))
                wait(50)
            }
        }
    }
}
