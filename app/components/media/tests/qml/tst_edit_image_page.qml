import QtQuick
import QtQuick.Window
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.MediaTest

Item {
    id: root
    width: 390
    height: 844

    Component {
        id: pageComponent
        EditImagePage { anchors.fill: parent }
    }

    KorvellaTestCase {
        id: suite
        name: "EditImagePhone"
        when: windowShown

        function initTestCase() {
            if (!UiHost.installed) verify(UiHost.install(root.Window.window))
        }
        function cleanupTestCase() { UiHost.uninstall() }

        function shot(item, name) {
            let saved = false, ok = false
            item.grabToImage(function(result) { ok = result.saveToFile(TestEditImage.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function open(name) {
            const page = createTemporaryObject(pageComponent, root)
            page.pageState.photoFolder = TestEditImage.photoFolder()
            page.url = TestEditImage.editablePicture(name, 600, 800, "#2A6F97")
            verify(page.pageState.hasSource)
            return page
        }
        // Pressed only once it has come to rest.
        function tap(page, name) {
            const item = findChild(page, name)
            verify(item, name)
            let last = null
            tryVerify(() => {
                const at = item.mapToItem(root, 0, 0)
                const still = last !== null && at.x === last.x && at.y === last.y && item.width > 0
                last = at
                return still
            }, 10000)
            mouseClick(item)
        }

        function test_brushSliderEndsAndOneStrokeThenDone() {
            const page = open("phone_stroke")
            tap(page, "editImageTool_1")
            const slider = findChild(page, "editImageBrushSlider")
            tryVerify(() => slider.visible && slider.width > 0, 10000)
            verify(page.pageState.highlighted(1))
            // The insets clamp: the far left is 10, the far right 50.
            mousePress(slider, 2, slider.height / 2)
            mouseRelease(slider, 2, slider.height / 2)
            compare(page.pageState.strokeWidth, 10)
            mousePress(slider, slider.width - 2, slider.height / 2)
            mouseRelease(slider, slider.width - 2, slider.height / 2)
            compare(page.pageState.strokeWidth, 50)
            const canvas = findChild(page, "editImageCanvas")
            const a = canvas.mapFromImage(Qt.point(100, 300)), b = canvas.mapFromImage(Qt.point(500, 300))
            mousePress(canvas, a.x, a.y)
            mouseMove(canvas, (a.x + b.x) / 2, a.y)
            mouseMove(canvas, b.x, b.y)
            mouseRelease(canvas, b.x, b.y)
            tryVerify(() => page.pageState.canUndo, 10000)
            shot(root, "edit_image_phone_brush.png")
            const closed = signalSpy.createObject(root, { target: page.pageState, signalName: "closed" })
            tap(page, "editImageDone")
            tryCompare(closed, "count", 1, 10000)
            const asset = closed.signalArguments[0][0]
            verify(asset.indexOf(TestEditImage.photoFolder()) === 0, asset)
            compare(TestEditImage.pixel(asset, 300, 300).toString(), "#e53935")
        }

        function test_cropBarAndTextPalette() {
            const page = open("phone_crop")
            tap(page, "editImageTool_3")
            tryVerify(() => findChild(page, "editImageCropBar").visible, 10000)
            verify(!findChild(page, "editImageBottomBar").visible)
            verify(!page.pageState.highlighted(3))
            tap(page, "editImageCropRatios")
            tryVerify(() => findChild(page, "editImageRatio_1").visible, 10000)
            tap(page, "editImageRatio_1")
            tryVerify(() => findChild(page, "editImageRatio_1").selected, 10000)
            verify(!findChild(page, "editImageRatio_0").selected)
            shot(root, "edit_image_phone_crop.png")
            // Applied with a quarter turn: the canvas shows the kept square alone, turned counter-clockwise, so
            // its top-left corner lies at the bottom left.
            const canvas = findChild(page, "editImageCanvas")
            const turning = signalSpy.createObject(root, { target: canvas, signalName: "rotationChanged" })
            tap(page, "editImageCropRotate")
            tryVerify(() => turning.count > 1, 10000, "the turn is animated")
            tryCompare(canvas, "rotation", 0, 10000)
            tap(page, "editImageCropApply")
            tryVerify(() => findChild(page, "editImageBottomBar").visible, 10000)
            const side = canvas.width
            const corner = canvas.mapFromImage(Qt.point(0, 100)), centre = canvas.mapFromImage(Qt.point(300, 400))
            fuzzyCompare(centre.x, canvas.width / 2, 1)
            fuzzyCompare(centre.y, canvas.height / 2, 1)
            fuzzyCompare(corner.x, 0, 1)
            fuzzyCompare(corner.y, canvas.height / 2 + side / 2, 1)
            shot(root, "edit_image_phone_cropped.png")
            // The crop tool is still the chosen one: the first tap only clears it.
            tap(page, "editImageTool_3")
            verify(!findChild(page, "editImageCropBar").visible)
            tap(page, "editImageTool_3")
            tryVerify(() => findChild(page, "editImageCropBar").visible, 10000)
            // The close button inside the crop sub-editor leaves the whole page without a result.
            const closed = signalSpy.createObject(root, { target: page.pageState, signalName: "closed" })
            tap(page, "editImageClose")
            tryCompare(closed, "count", 1, 10000)
            compare(closed.signalArguments[0][0], "")

            const typing = open("phone_text")
            tap(typing, "editImageTool_4")
            const input = findChild(typing, "editImageTextInput")
            tryVerify(() => input.activeFocus, 10000)
            keyClick(Qt.Key_H)
            keyClick(Qt.Key_I)
            tryCompare(typing.pageState, "editingText", "hi", 10000)
            tap(findChild(typing, "editImageTextPalette"), "swatch_#ffffc107")
            tryCompare(typing.pageState, "textColor", Qt.color("#ffc107"), 10000)
            shot(root, "edit_image_phone_text.png")
            // Once placed, the text's frame offers an edit button that opens it again.
            keyClick(Qt.Key_Return)
            tryVerify(() => typing.pageState.openSubEditor === 0 && typing.pageState.canUndo, 10000)
            const board = findChild(typing, "editImageCanvas")
            const middle = board.mapFromImage(Qt.point(300, 400))
            mouseClick(board, middle.x, middle.y)
            let edit = Qt.point(0, 0)
            tryVerify(() => (edit = board.editButtonPoint()).x !== 0, 10000, "a selected text has its edit button")
            mouseClick(board, edit.x, edit.y)
            tryCompare(typing.pageState, "openSubEditor", 2, 10000)
            compare(typing.pageState.editingText, "hi")
        }

        // The emoji tool's sheet: half the page, dragged no further than 80 % nor below half; a pick is a picture
        // layer 100 x 100 on screen, selected, which its grip scales and turns, its button removes, and the
        // finished picture holds.
        function test_stickerSheetPutsAPictureLayer() {
            const page = open("phone_sticker")
            tap(page, "editImageTool_0")
            const sheet = findChild(page, "editImageStickerSheetBody")
            tryVerify(() => sheet.visible && sheet.height > 0, 10000)
            fuzzyCompare(sheet.height, root.height * 0.5, 1)
            const handle = findChild(page, "editImageStickerHandle")
            mouseDrag(handle, handle.width / 2, 10, 0, -root.height * 0.6)
            tryVerify(() => Math.abs(sheet.height - root.height * 0.8) < 1, 10000)
            shot(root, "edit_image_phone_sticker_sheet.png")
            mouseDrag(handle, handle.width / 2, 10, 0, root.height * 0.6)
            tryVerify(() => Math.abs(sheet.height - root.height * 0.5) < 1, 10000)

            const first = emojiModel.rows[0][0]
            tap(page, "emoji_" + first)
            tryVerify(() => !sheet.visible, 10000)
            const canvas = findChild(page, "editImageCanvas")
            const gap = (a, b) => Math.hypot(a.x - b.x, a.y - b.y)
            let grip = canvas.turnGripPoint(), remove = canvas.removeButtonPoint()
            fuzzyCompare(gap(grip, remove), 100 * Math.SQRT2, 1)
            shot(root, "edit_image_phone_sticker.png")

            // The grip dragged twice as far from the centre, a quarter turn on.
            const centre = Qt.point((grip.x + remove.x) / 2, (grip.y + remove.y) / 2)
            const to = Qt.point(centre.x - 2 * (grip.y - centre.y), centre.y + 2 * (grip.x - centre.x))
            mousePress(canvas, grip.x, grip.y)
            mouseMove(canvas, (grip.x + to.x) / 2, (grip.y + to.y) / 2)
            mouseMove(canvas, to.x, to.y)
            mouseRelease(canvas, to.x, to.y)
            grip = canvas.turnGripPoint()
            remove = canvas.removeButtonPoint()
            fuzzyCompare(gap(grip, remove), 200 * Math.SQRT2, 2)
            fuzzyCompare(grip.x, to.x, 2)
            fuzzyCompare(grip.y, to.y, 2)

            mouseClick(canvas, remove.x, remove.y)
            compare(gap(canvas.removeButtonPoint(), Qt.point(0, 0)), 0, "nothing selected once removed")
            tap(page, "editImageUndo")
            const closed = signalSpy.createObject(root, { target: page.pageState, signalName: "closed" })
            tap(page, "editImageDone")
            tryCompare(closed, "count", 1, 10000)
            // The emoji's picture is drawn over the middle of the blue picture.
            verify(TestEditImage.pixel(closed.signalArguments[0][0], 300, 400).toString() !== "#2a6f97")
        }
    }
    Component { id: signalSpy; SignalSpy {} }
    EmojiKeyboardModel { id: emojiModel }
}
