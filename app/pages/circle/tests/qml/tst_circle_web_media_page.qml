import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Circle
import Korvella.CircleTest

Item {
    id: root
    width: 600
    height: 420

    Component {
        id: pageComponent
        CirclePublishMediaPage { }
    }
    KorvellaTestCase {
        name: "CircleWebMediaPage"
        when: windowShown
        property var editor: null
        property var shown: null

        function init() { CircleTest.reset() }

        // The pane in front of the media post editor, which receives what it hands over.
        function pane() {
            const page = createTemporaryObject(pageComponent, root)
            CircleTest.openMediaEditor(page.editor, { circleId: "c1" })
            tryVerify(() => findChild(page, "circleWebMediaPage") !== null, 10000)
            const p = findChild(page, "circleWebMediaPage")
            editor = page.editor
            shown = page
            return p
        }
        function handOvers(p) {
            return createTemporaryObject(spyComponent, root, { target: p, signalName: "accepted" })
        }
        Component { id: spyComponent; SignalSpy {} }

        function test_drops_data() {
            return [
                { tag: "twelve images", kinds: ["png", "png", "png", "png", "png", "png", "jpeg", "jpeg", "jpeg", "jpeg", "jpeg", "jpeg"],
                  passed: 9, toast: "You can upload up to 9 images or 1 video at a time" },
                { tag: "two videos", kinds: ["video", "video"], passed: 1, toast: "You can upload up to 9 images or 1 video at a time" },
                { tag: "an image and a video", kinds: ["png", "video"], passed: 0, toast: "Mix upload of images and videos is not supported" },
                { tag: "a text file with images", kinds: ["png", "text", "jpeg"], passed: 0, toast: "Only images and videos are supported" },
                { tag: "no attach right", kinds: ["png"], refused: true, passed: 0, toast: "You have no permission to Attach Files" },
                { tag: "two images", kinds: ["png", "jpeg"], passed: 2, toast: "" },
            ]
        }
        function test_drops(data) {
            const p = pane()
            const spy = handOvers(p)
            if (data.refused) CircleTest.setAttachable(false)
            p.picker.drop(CircleTest.fileUrls(data.kinds))
            // Each video is played up to its first frame, one after the other: slow on a loaded machine.
            const reading = 10000 + 15000 * data.kinds.filter(k => k === "video").length
            if (data.passed > 0) {
                tryCompare(spy, "count", 1, reading)
                tryCompare(editor, "mediaLength", data.passed, 10000)
            } else {
                tryVerify(() => CircleTest.toasts().length > 0, reading)
                tryCompare(p.picker, "busy", false, 10000)
                wait(50)
                compare(spy.count, 0, "nothing is handed over")
                compare(editor.mediaLength, 0)
            }
            const toasts = CircleTest.toasts()
            compare(toasts.filter(t => t === data.toast).length, data.toast ? 1 : 0, "the warning shows once")
            compare(toasts.length, data.toast ? 1 : 0)
        }

        function test_anEmptyOrRemoteDropDoesNothing() {
            const p = pane()
            const spy = handOvers(p)
            CircleTest.setAttachable(false)
            p.picker.drop([])
            p.picker.drop([Qt.url("https://example.org/a.png")])
            compare(p.picker.busy, false)
            wait(50)
            compare(spy.count, 0)
            compare(CircleTest.toasts(), [], "not even the right is asked for")
        }

        // A click opens the picker: twelve picked images pass nine, with one warning.
        function test_aClickPicksAndChecks() {
            const p = pane()
            const spy = handOvers(p)
            CircleTest.scriptPicks(["png", "png", "png", "png", "png", "png", "png", "png", "png", "png", "png", "png"])
            mouseClick(findChild(p, "circleUploadZone"))
            tryCompare(spy, "count", 1, 10000)
            tryCompare(editor, "mediaLength", 9, 10000)
            compare(CircleTest.toasts(), ["You can upload up to 9 images or 1 video at a time"])
        }

        // Each theme on a pane made under it.
        function test_zScreenshots() {
            for (const dark of [false, true]) {
                root.Theme.mode = dark ? Theme.Dark : Theme.Light
                pane()
                const dialog = findChild(shown, "circleUploadDialog")
                waitForRendering(dialog)
                let saved = false
                verify(dialog.grabToImage(r => { saved = r.saveToFile(CircleTest.path(dark ? "circle_web_media_page_dark.png"
                                                                                         : "circle_web_media_page_light.png")) }))
                tryVerify(() => saved, 10000)
                shown.destroy()
            }
            root.Theme.mode = Theme.Inherit
        }
    }
}
