import QtQuick
import QtTest
import Korvella.Testing
import QtQuick.Window
import QtQuick.Dialogs
import Korvella.Design
import Korvella.Components
import Korvella.MediaTest

Item {
    id: root
    width: 1000
    height: 700

    function shot(item, name) {
        let saved = false, ok = false
        item.grabToImage(function(result) { ok = result.saveToFile(TestMedia.path(name)); saved = true })
        suite.tryVerify(() => saved, 10000)
        suite.verify(ok, "saved " + name)
    }

    Rectangle { anchors.fill: parent; color: "#EEF1F4" }

    Component {
        id: pillComponent
        Item {
            width: 420
            height: 200
            property alias state1: s1
            property alias state2: s2
            property alias pill1: p1
            property alias pill3: p3
            Rectangle { anchors.fill: parent; color: "#3A3F47" }
            DownloadProgressState { id: s1 }
            DownloadProgressState { id: s2 }
            DownloadProgressState { id: s3 }
            Column {
                anchors.centerIn: parent
                spacing: 12
                DownloadProgressBar { id: p1; progress: s1 }
                DownloadProgressBar { progress: s2 }
                DownloadProgressBar { id: p3; progress: s3 }
            }
            Component.onCompleted: s3.onUpdateProgress(3 * 1048576, -1)
        }
    }

    KorvellaTestCase {
        id: suite
        name: "Media"
        when: windowShown

        function initTestCase() {
            verify(UiHost.install(root.Window.window))
        }

        function test_gallery() {
            const media = [
                { url: "", file: TestMedia.picture("a", 1600, 900, "#2A9D8F"), isVideo: false, width: 1600, height: 900 },
                { url: "", file: TestMedia.picture("b", 600, 800, "#E76F51"), isVideo: false, width: 600, height: 800 },
                { url: "", file: TestMedia.picture("c", 300, 300, "#264653"), isVideo: false, width: 300, height: 300 },
            ]
            TestMedia.open(media, 1, true)
            tryVerify(() => MediaGallery.shown, 10000)
            const gallery = findChild(UiHost.layer, "desktopGallery")
            verify(gallery)
            compare(findChild(gallery, "galleryCounter").text, "2/3")
            // 600 x 800 in a 1000 x 700 window (viewport 760 x 564): fitted at 564 / 800.
            compare(findChild(gallery, "galleryPercent").text, "71%")
            compare(findChild(gallery, "galleryFit").label, "Original size")
            for (const name of ["galleryRotate", "galleryEdit", "galleryForward", "galleryCopy", "galleryDownload"])
                verify(findChild(gallery, name).visible, name)
            const image = findChild(gallery, "galleryImage")
            tryCompare(image, "status", Image.Ready, 10000)
            compare(image.width, 600)

            findChild(gallery, "galleryMagnify").tapped()
            findChild(gallery, "galleryMagnify").tapped()
            compare(findChild(gallery, "galleryPercent").text, "102%")
            findChild(gallery, "galleryFit").tapped()
            compare(findChild(gallery, "galleryPercent").text, "100%")
            compare(findChild(gallery, "galleryFit").label, "Fit to page")
            findChild(gallery, "galleryFit").tapped()

            findChild(gallery, "galleryRotate").tapped()
            compare(gallery.quarterTurns, 1)
            tryCompare(gallery, "opening", 1, 10000)
            waitForRendering(gallery)
            shot(root.Window.window.contentItem, "desktop_gallery.png")

            keyClick(Qt.Key_Right)
            compare(findChild(gallery, "galleryCounter").text, "3/3")
            compare(gallery.quarterTurns, 0)
            compare(findChild(gallery, "galleryPercent").text, "100%")
            verify(findChild(gallery, "galleryNext").disabled)
            keyClick(Qt.Key_Right)
            compare(findChild(gallery, "galleryCounter").text, "3/3")
            keyClick(Qt.Key_Left)
            compare(findChild(gallery, "galleryCounter").text, "2/3")
            // Holding the key down moves one item: its repeats move no further.
            TestMedia.pressRepeated(Qt.Key_Left)
            TestMedia.pressRepeated(Qt.Key_Left)
            compare(findChild(gallery, "galleryCounter").text, "2/3")

            keyClick(Qt.Key_Escape)
            tryCompare(TestMedia, "result", "closed", 10000)
            verify(!MediaGallery.shown)

            // An encrypted conversation's picture: no edit, copy or download.
            TestMedia.openEncrypted([media[2]], 0)
            tryVerify(() => MediaGallery.shown, 10000)
            let shown = findChild(UiHost.layer, "desktopGallery")
            verify(!findChild(shown, "galleryNavigator").visible)
            for (const name of ["galleryEdit", "galleryCopy", "galleryDownload"])
                verify(!findChild(shown, name).visible, name)
            verify(findChild(shown, "galleryRotate").visible)
            verify(findChild(shown, "galleryForward").visible)
            // A drag pans and stays; a click on the picture closes.
            mouseDrag(shown, 500, 400, 60, 40)
            verify(MediaGallery.shown)
            mouseClick(shown, 500, 400)
            tryCompare(TestMedia, "result", "closed", 10000)

            // A post's gallery sits on the light theme's scrim and has no forward action.
            TestMedia.openPostGallery([media[0].file, media[1].file], 0)
            tryVerify(() => MediaGallery.shown, 10000)
            shown = findChild(UiHost.layer, "desktopGallery")
            compare(findChild(shown, "galleryCounter").text, "1/2")
            verify(Qt.colorEqual(shown.color, ThemeSwitcher.lightTheme.colors.scrimQuinary))
            verify(!findChild(shown, "galleryForward").visible)
            verify(findChild(shown, "galleryPrevious").disabled)
            keyClick(Qt.Key_Escape)
            tryCompare(TestMedia, "result", "closed", 10000)
            verify(!MediaGallery.shown)
        }

        function test_postPickingOpensTheSystemDialogForTheKindAndCount() {
            const picture = TestMedia.picture("picked", 20, 20, "#2A9D8F")
            TestMedia.pickPostFiles(true)
            tryVerify(() => TestMedia.openFileDialog() !== null, 10000)
            let dialog = TestMedia.openFileDialog()
            compare(dialog.fileMode, FileDialog.OpenFiles)
            verify(dialog.nameFilters.join(" ").indexOf("*.png") >= 0)
            dialog.reject()
            tryVerify(() => TestMedia.pickedCount() === 0, 10000)
            tryVerify(() => TestMedia.openFileDialog() === null, 10000)

            // One file at most: the single-file mode; the chosen file comes back.
            TestMedia.pickPostFiles(false)
            tryVerify(() => TestMedia.openFileDialog() !== null, 10000)
            dialog = TestMedia.openFileDialog()
            compare(dialog.fileMode, FileDialog.OpenFile)
            dialog.selectedFile = "file://" + picture
            // As when the user picks it: the implementation's own list is empty offscreen.
            dialog.accepted()
            tryVerify(() => TestMedia.pickedCount() === 1, 10000)
        }

        function test_videoPlaysInTheGalleryAndFullScreenKeepsTheDisplayOn() {
            verify(TestMedia.busReady())
            // The picking test's dialog, accepted by hand, is still up.
            if (TestMedia.openFileDialog()) TestMedia.openFileDialog().close()
            TestMedia.open([{ url: "", file: TestMedia.clip(), isVideo: true, width: 320, height: 240 }], 0, false)
            tryVerify(() => MediaGallery.shown, 10000)
            const gallery = findChild(UiHost.layer, "desktopGallery")
            const player = findChild(gallery, "galleryVideo")
            verify(player, "the video plays in the gallery")
            verify(!findChild(gallery, "galleryZoom").visible)
            verify(findChild(gallery, "galleryDownload").visible)
            tryVerify(() => player.controller !== null && player.controller.playing, 15000)
            tryVerify(() => player.controller.position > 300, 10000)
            tryCompare(gallery, "opening", 1, 10000)
            shot(root.Window.window.contentItem, "desktop_gallery_video.png")
            const controls = findChild(player, "videoControls")
            mouseMove(player, 50, 50)
            mouseMove(player, 60, 60)
            verify(!controls.hidden)
            findChild(player, "videoExpand").tapped()
            const page = findChild(UiHost.layer, "videoFullScreenPage")
            verify(page)
            compare(root.Window.window.visibility, Window.FullScreen)
            tryVerify(() => TestMedia.activeInhibitions() === 1, 10000)
            // Escape leaves full screen, the gallery stays.
            keyClick(Qt.Key_Escape)
            tryVerify(() => findChild(UiHost.layer, "videoFullScreenPage") === null, 10000)
            tryVerify(() => TestMedia.activeInhibitions() === 0, 10000)
            verify(root.Window.window.visibility !== Window.FullScreen)
            verify(MediaGallery.shown)
            keyClick(Qt.Key_Escape)
            tryCompare(TestMedia, "result", "closed", 10000)
        }

        function test_pill() {
            const view = createTemporaryObject(pillComponent, root)
            compare(findChild(view.pill1, "progressText").text, "Downloading 0.0MB/0%")
            compare(findChild(view.pill1, "progressFill").width, 0)
            view.state1.onUpdateProgress(1048576, 2097152)
            compare(findChild(view.pill1, "progressText").text, "Downloading 1.0MB/50%")
            compare(findChild(view.pill1, "progressFill").width, view.pill1.width / 2)
            view.state2.onUpdateProgress(999, 1000)
            compare(findChild(view.pill3, "progressText").text, "Downloading 3.0MB")
            verify(findChild(view.pill3, "indeterminateFill").visible)
            let cancelled = 0
            view.state1.cancelRequested.connect(() => cancelled++)
            mouseClick(findChild(view.pill1, "cancelButton"))
            tryVerify(() => cancelled === 1, 10000)
            waitForRendering(view)
            shot(view, "media_download_pill.png")
        }
    }
}
