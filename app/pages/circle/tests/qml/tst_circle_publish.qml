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
    height: 300

    Component {
        id: buttonComponent
        PublishButton { communityId: "g1" }
    }
    Component {
        id: bannerComponent
        Rectangle {
            property alias banner: banner
            property alias channelId: banner.channelId
            width: root.width
            height: 120
            color: Theme.tokens.colors.background02
            PublishProgressWidget { id: banner; x: 16; y: 20 }
        }
    }

    KorvellaTestCase {
        name: "CirclePublish"
        when: windowShown

        function init() { CircleTest.reset() }

        function draft(title) {
            return JSON.stringify({ post_id: "", author: { user_id: "42" }, title: title, content: "Body", post_type: "image",
                                   attachments: JSON.stringify([{ filename: "a.png", url: "http://127.0.0.1:1/a.png",
                                                                  content_type: "image/png", size: 100, width: 24, height: 16 }]) })
        }
        function button(circleId, props) {
            const p = Object.assign({ circleId: circleId }, props || {})
            return createTemporaryObject(buttonComponent, root, p)
        }

        function test_aKeptDraftShowsTheDotAndAPressRestoresIt() {
            CircleTest.keepDraft("pb1", draft("Kept title"))
            const b = button("pb1")
            tryCompare(b.state, "hasDraft", true, 10000)
            verify(findChild(b, "publishDraftDot").visible)
            mouseClick(findChild(b, "publishPostButton"))
            tryVerify(() => JSON.stringify(CircleTest.editors()) === JSON.stringify(["image topic=- page=home medias=- title=Kept title"]), 10000)
            // A blank draft is no draft.
            CircleTest.keepDraft("pb1", "   ")
            tryCompare(b.state, "hasDraft", false, 10000)
            verify(!findChild(b, "publishDraftDot").visible)
        }

        function test_whilePublishingTheDotHidesAndAPressOnlyToasts() {
            CircleTest.keepDraft("pb2", draft("Kept"))
            const b = button("pb2")
            tryCompare(b.state, "dotShown", true, 10000)
            CircleTest.setPublishFlag("pb2", true)
            compare(b.state.dotShown, false)
            b.state.press("", false)
            tryVerify(() => JSON.stringify(CircleTest.toasts()) === JSON.stringify(["There are post being published, please wait a moment"]), 10000)
            compare(CircleTest.editors(), [])
            CircleTest.setPublishFlag("pb2", false)
            compare(b.state.dotShown, true)
        }

        function test_withoutADraftTheTypeChoiceOpensTheEditor_data() {
            return [
                { tag: "post on the home", type: "image", topic: "", want: "image topic=- page=home medias=0 title=-" },
                { tag: "post on a topic tab", type: "image", topic: "t7", want: "image topic=t7 page=topic medias=0 title=-" },
                { tag: "long article", type: "richText", topic: "", want: "richText topic=- page=home medias=- title=-" },
            ]
        }
        function test_withoutADraftTheTypeChoiceOpensTheEditor(data) {
            const b = button("pb3", { topicId: data.topic, topicName: data.topic ? "Topic" : "" })
            let asked = 0
            b.state.typeChoiceRequested.connect(() => ++asked)
            b.state.press("", false)
            tryVerify(() => asked === 1, 10000)
            compare(CircleTest.editors(), [])
            b.state.press(data.type, false)
            tryVerify(() => JSON.stringify(CircleTest.editors()) === JSON.stringify([data.want]), 10000)
        }

        // A refused publication says so rather than going on as running, then goes with its flag.
        function test_aRefusedPublicationShowsTheFailureLineUntilTheBannerGoes() {
            CircleTest.keepDraft("pb5", draft("Banner"))
            const f = createTemporaryObject(bannerComponent, root, { channelId: "pb5" })
            const b = f.banner
            verify(!b.visible)
            CircleTest.startPublish("pb5", true)
            tryCompare(b, "visible", true, 10000)
            tryCompare(b.state, "hasPost", true, 10000)
            tryCompare(findChild(b, "publishText"), "text", "Publishing failed, your post is kept as a draft", 10000)
            verify(!findChild(b, "publishTick").visible)
            verify(findChild(b, "publishPercent").visible)
            tryCompare(b, "visible", false, 10000)
        }

        function test_zScreenshots() {
            for (const dark of [false, true]) {
                CircleTest.keepDraft("pb6", draft("Shot"))
                const b = button("pb6")
                if (dark) b.Theme.mode = Theme.Dark
                tryCompare(b.state, "dotShown", true, 10000)
                waitForRendering(b)
                verify(b.grabToImage((r) => r.saveToFile(CircleTest.path(dark ? "circle_publish_button_dark.png" : "circle_publish_button_light.png"))))
                wait(50)
                CircleTest.keepDraft("pb7", draft("A post with a long title being published"))
                CircleTest.setPublishFlag("pb7", true)
                const f = createTemporaryObject(bannerComponent, root, { channelId: "pb7" })
                if (dark) f.Theme.mode = Theme.Dark
                waitForRendering(f)
                verify(f.grabToImage((r) => r.saveToFile(CircleTest.path(dark ? "circle_publish_banner_dark.png" : "circle_publish_banner_light.png"))))
                wait(50)
                CircleTest.setPublishFlag("pb7", false)
            }
        }
    }
}
