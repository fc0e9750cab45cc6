import QtQuick
import QtTest
import Korvella.Testing
import QtQuick.Window
import Korvella.Design
import Korvella.Components
import Korvella.MediaTest

Item {
    id: root
    width: 420
    height: 400

    Component {
        id: panelComponent
        AssetPickerWidget {
            id: panel
            property var confirmed: null
            property var taken: null
            width: 400
            height: 360
            confirmLabel: "OK"
            libraryRoot: TestMedia.libraryRoot()
            onConfirm: function(paths, original) { panel.confirmed = { paths: paths, original: original } }
            onCamera: function(path, video, original) { panel.taken = { path: path, video: video, original: original } }
        }
    }

    KorvellaTestCase {
        id: suite
        name: "AssetPicker"
        when: windowShown

        function initTestCase() {
            verify(UiHost.install(root.Window.window))
            const colours = ["#2A9D8F", "#E76F51", "#264653", "#E9C46A", "#8AB17D", "#F4A261"]
            for (let i = 0; i < 10; ++i) TestMedia.libraryPicture(i < 2 ? "Trips" : "", "p" + i, colours[i % colours.length])
        }
        function toastText() {
            return Toast.current ? (findChild(Toast.current, "toastText") || Toast.current).text : ""
        }
        function shot(item, name) {
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(TestMedia.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function thumb(panel, i) {
            const strip = findChild(panel, "assetPickerStrip")
            strip.positionViewAtIndex(i, ListView.Contain)
            let found = null
            tryVerify(() => (found = findChild(strip, "assetThumb_" + i)) !== null, 10000)
            return found
        }

        // The chosen badges under `item` have finished turning to the accent colour.
        function badgesAtRest(item) {
            const circles = []
            const walk = function(it) {
                for (let i = 0; i < it.children.length; ++i) {
                    const c = it.children[i]
                    if (c.objectName === "selectionCircle" && c.parent.selected) circles.push(c)
                    walk(c)
                }
            }
            tryVerify(function() {
                circles.length = 0
                walk(item)
                return circles.every(c => Qt.colorEqual(c.color, c.parent.colors.primary03))
            }, 10000)
        }
        function badge(panel, i) { return findChild(thumb(panel, i), "assetSelector") }
        // A page over the window comes to rest before it is used.
        function openedPage(panel, name) {
            tryVerify(() => panel.openPage !== null && panel.openPage.objectName === name, 10000)
            waitForRendering(panel.openPage)
            return panel.openPage
        }

        function test_a_confirmCountsTheChoiceAndHandsItOver() {
            const panel = createTemporaryObject(panelComponent, root)
            tryCompare(panel.picker, "count", 10, 10000)
            const confirm = findChild(panel, "assetPickerConfirm")
            compare(confirm.label, "OK")
            verify(!confirm.enabled, "nothing chosen")
            for (let i = 0; i < 3; ++i) mouseClick(badge(panel, i))
            compare(confirm.label, "OK(3)")
            verify(confirm.enabled)
            mouseClick(findChild(panel, "originalImageToggle"))
            compare(panel.picker.isOriginal, true)
            badgesAtRest(panel)
            waitForRendering(panel)
            shot(panel, "asset_picker_panel.png")
            mouseClick(confirm)
            tryVerify(() => panel.confirmed !== null, 10000)
            compare(panel.confirmed.paths.length, 3)
            compare(panel.confirmed.original, true)
            compare(panel.picker.selectedCount, 3, "the panel keeps the choice")
        }

        function test_b_nineChosenVeilTheRestAndStopTheCamera() {
            const panel = createTemporaryObject(panelComponent, root)
            tryCompare(panel.picker, "count", 10, 10000)
            for (let i = 0; i < 9; ++i) mouseClick(badge(panel, i))
            compare(panel.picker.selectedCount, 9)
            const last = thumb(panel, 9)
            verify(findChild(last, "assetVeil").visible)
            mouseClick(findChild(last, "assetSelector"))
            compare(panel.picker.selectedCount, 9, "a tenth is refused")
            mouseClick(last)
            compare(panel.openPage, null, "a veiled asset opens no preview")
            verify(!findChild(thumb(panel, 0), "assetVeil").visible)
            mouseClick(findChild(panel, "assetPicker_camera"))
            tryVerify(() => toastText() === "最多选择9个文件", 10000)
        }

        function test_c_theAlbumPageSharesTheChoiceAndSwitchesAlbums() {
            const panel = createTemporaryObject(panelComponent, root)
            tryCompare(panel.picker, "count", 10, 10000)
            mouseClick(findChild(panel, "assetPicker_albums"))
            let page = openedPage(panel, "assetAlbumPage")
            const confirm = findChild(page, "albumConfirm")
            compare(confirm.label, "Confirm")
            verify(!confirm.enabled)
            for (let i = 0; i < 2; ++i) {
                let cell = null
                tryVerify(() => (cell = findChild(findChild(page, "albumGrid"), "assetThumb_" + i)) !== null, 10000)
                mouseClick(findChild(cell, "assetSelector"))
            }
            compare(confirm.label, "Confirm(2)")
            compare(findChild(panel, "assetPickerConfirm").label, "OK(2)", "the panel shows the same choice")
            badgesAtRest(page)
            waitForRendering(page)
            shot(page, "asset_album_page.png")
            // The album list: the whole library and the one subfolder, the tick on the current one.
            mouseClick(findChild(page, "albumSelector"))
            tryVerify(() => page.listOpen && findChild(page, "albumList").y === 0, 10000)
            verify(findChild(findChild(page, "albumRow_0"), "albumTick").visible)
            compare(findChild(page, "albumRow_2"), null)
            waitForRendering(page)
            shot(page, "asset_album_list.png")
            mouseClick(findChild(page, "albumRow_1"))
            tryCompare(panel.picker, "currentAlbum", 1, 10000)
            verify(!page.listOpen)
            compare(panel.picker.count, 2)
            // Back returns nothing and the host hears nothing.
            mouseClick(findChild(page, "albumBack"))
            tryCompare(panel, "openPage", null, 10000)
            compare(panel.confirmed, null)
            mouseClick(findChild(panel, "assetPicker_albums"))
            page = openedPage(panel, "assetAlbumPage")
            verify(findChild(page, "albumConfirm").enabled)
            mouseClick(findChild(page, "albumConfirm"))
            tryVerify(() => panel.confirmed !== null, 10000)
            compare(panel.confirmed.paths.length, 2)
        }

        function test_d_confirmingThePreviewWithNothingChosenTakesTheCurrentAsset() {
            const panel = createTemporaryObject(panelComponent, root)
            tryCompare(panel.picker, "count", 10, 10000)
            const path = thumb(panel, 1).path
            mouseClick(thumb(panel, 1), 20, 150)
            const page = openedPage(panel, "assetPreviewPage")
            tryCompare(page, "currentPath", path, 10000)
            compare(findChild(page, "previewConfirm").label, "Confirm")
            waitForRendering(page)
            shot(page, "asset_preview.png")
            mouseClick(findChild(page, "previewConfirm"))
            tryVerify(() => panel.confirmed !== null, 10000)
            compare(panel.confirmed.paths, [path])
            compare(panel.openPage, null)
        }

        function test_e_aPhotoTakenJoinsTheLibraryAndTheChoice() {
            const panel = createTemporaryObject(panelComponent, root)
            tryCompare(panel.picker, "count", 10, 10000)
            // No device here: the page says so and ends with nothing.
            mouseClick(findChild(panel, "assetPicker_camera"))
            let page = openedPage(panel, "cameraPage")
            verify(findChild(page, "cameraUnavailable").visible)
            // Upright here: the viewfinder sits below the bar at the top.
            compare(page.previewOffset, Qt.point(0, 56))
            shot(page, "asset_camera_unavailable.png")
            mouseClick(findChild(page, "cameraClose"))
            tryCompare(panel, "openPage", null, 10000)
            compare(panel.taken, null)

            panel.captureOverride = function(folder, video) { return TestMedia.libraryPicture("", "taken", "#5B8DEF") }
            mouseClick(findChild(panel, "assetPicker_camera"))
            page = openedPage(panel, "cameraPage")
            mouseClick(findChild(page, "cameraShutter"))
            tryVerify(() => panel.taken !== null, 10000)
            tryCompare(panel, "openPage", null, 10000)
            verify(panel.taken.path.endsWith("/taken.png"))
            compare(panel.taken.video, false)
            compare(panel.picker.count, 11, "the library is read again")
            compare(panel.picker.selected, [panel.taken.path])
        }
    
        function test_f_anEditInThePreviewComesBackFirstAndChosen() {
            TestMedia.scriptPickerEditor("#D62828")
            const panel = createTemporaryObject(panelComponent, root)
            tryVerify(() => panel.picker.count >= 10, 10000)
            const before = panel.picker.count
            mouseClick(badge(panel, 3))
            const original = thumb(panel, 1).path
            mouseClick(thumb(panel, 1), 20, 150)
            const page = openedPage(panel, "assetPreviewPage")
            tryCompare(page, "currentPath", original, 10000)
            const edit = findChild(page, "previewEdit")
            verify(edit.visible)
            mouseClick(edit)
            tryVerify(() => page.currentPath.endsWith("/library/edited_image_1.png"), 10000)
            compare(page.current, 0)
            compare(page.currentNumber, 2, "numbered after the earlier choice")
            compare(panel.picker.count, before + 1)
            compare(panel.picker.selectionNumber(original), 0, "the original keeps its state")
            badgesAtRest(page)
            waitForRendering(page)
            shot(page, "asset_preview_edited.png")

            // A full choice leaves no room for an edit.
            for (let i = 0; i < panel.picker.count && !panel.picker.maxReached; ++i) panel.picker.select(thumb(panel, i).path)
            verify(panel.picker.maxReached)
            mouseClick(edit)
            tryVerify(() => toastText() === "最多选择9个文件", 10000)
            compare(panel.picker.count, before + 1)
            TestMedia.scriptPickerEditor("")
        }
    
        function test_g_aVideoInThePreviewPlaysWhenAskedAndABrokenOneSaysSo() {
            const clip = TestMedia.libraryClip("clip", false)
            const broken = TestMedia.libraryClip("broken", true)
            const panel = createTemporaryObject(panelComponent, root)
            tryVerify(() => panel.picker.count >= 12, 10000)
            // The last test's toast lies over the strip until it goes.
            tryVerify(() => Toast.current === null, 10000)
            mouseClick(thumb(panel, 0), 20, 150)
            const page = openedPage(panel, "assetPreviewPage")
            const pages = findChild(page, "previewPages")
            // Paged to the asset; its page once made.
            const show = function(path) {
                for (let i = 0; i < pages.count; ++i) {
                    pages.positionViewAtIndex(i, ListView.Beginning)
                    pages.currentIndex = i
                    if (page.currentPath === path) {
                        let found = null
                        tryVerify(() => (found = findChild(findChild(page, "previewPage_" + i), "previewVideoPage")) !== null, 10000)
                        return found
                    }
                }
                return null
            }
            const video = show(clip)
            verify(video !== null, "the clip is in the preview")
            verify(!findChild(page, "previewEdit").visible, "a video is not edited")
            // A screen reader hears the kind and place, the time, the length and the name; and whether it is chosen.
            const said = "视频" + (page.current + 1) + ", "
            verify(video.Accessible.name.startsWith(said), video.Accessible.name)
            verify(video.Accessible.name.endsWith(", 时长: 00:02, clip.mp4"), video.Accessible.name)
            verify(!video.Accessible.name.includes(".000"), video.Accessible.name)
            verify(!video.Accessible.selected)
            panel.picker.select(clip)
            tryVerify(() => video.Accessible.selected, 10000)
            panel.picker.unselect(clip)
            tryVerify(() => video.player !== null && video.player.initialized, 15000)
            verify(!video.playing, "nothing plays by itself")
            mouseClick(findChild(video, "previewVideoPlay"))
            tryVerify(() => video.playing && video.player.position > 0, 15000)
            verify(!page.detailsShown, "playing hides the bars")
            mouseClick(findChild(video, "previewVideoPlay"))
            tryVerify(() => !video.playing, 10000)
            // Elsewhere on a paused video a tap brings the bars back.
            mouseClick(video, 40, video.height / 2)
            verify(page.detailsShown)
            verify(!video.playing)
            waitForRendering(page)
            shot(page, "asset_preview_video.png")

            const failed = findChild(show(broken), "previewVideoFailed")
            tryVerify(() => failed.visible, 15000)
            compare(failed.text, "加载失败")
            verify(!video.playing)
        }
    }
}
