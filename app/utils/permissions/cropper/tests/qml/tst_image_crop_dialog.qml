import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.ImageCropper
import Korvella.CropperTest

Item {
    id: host
    width: 600
    height: 560

    Rectangle {
        anchors.fill: parent
        color: Theme.tokens.colors.fill04
    }

    Component {
        id: dialogComponent
        DesktopImageCropDialog {
            x: 32
            y: 32
            property var results: []
            onFinished: function(result) { results.push(result) }
        }
    }

    Component {
        id: embeddedComponent
        Item {
            width: 420
            height: 420
            property alias view: view
            property alias controller: controller
            DesktopImageCropperViewController { id: controller }
            DesktopImageCropperView {
                id: view
                anchors.fill: parent
                controller: controller
            }
        }
    }

    Component {
        id: viewComponent
        DesktopImageCropperView { width: 300; height: 300 }
    }

    KorvellaTestCase {
        name: "ImageCropDialog"
        when: windowShown

        function open(props) {
            const d = createTemporaryObject(dialogComponent, host, props)
            verify(d)
            return d
        }
        function loaded(d) {
            tryVerify(() => d.editor.ready, 10000, "the image loads")
            // The base scale is taken after the first layout.
            tryCompare(findChild(d, "cropZoomLabel"), "text", "100%", 10000)
            wait(50)
        }
        function press(d, name) {
            const button = findChild(findChild(d, name), "cropToolbarButton")
            mouseClick(button)
        }

        function test_zoomSteps_busyConfirm_andTheBytes() {
            CropperTest.clearToasts()
            const d = open({ sourcePath: CropperTest.writeImage("field.jpg", 1600, 1200), ratioX: 1, ratioY: 1,
                             maxWidth: 300, maxHeight: 300 })
            loaded(d)
            const label = findChild(d, "cropZoomLabel")
            press(d, "cropMagnify")
            compare(label.text, "120%")
            press(d, "cropMagnify")
            compare(label.text, "140%")
            press(d, "cropReduce")
            compare(label.text, "120%")
            press(d, "cropReduce")
            compare(label.text, "100%")
            press(d, "cropRotate")
            press(d, "cropRotate")
            compare(d.editor.rotationDegrees, 180)
            press(d, "cropReset")
            compare(d.editor.rotationDegrees, 0)
            // A mouse wheel turned away from the user magnifies one step, not by the editor's own amount.
            mouseWheel(d.editor, 200, 200, 0, 120)
            compare(label.text, "120%")

            host.grabToImage(function(r) { r.saveToFile(CropperTest.path("image_crop_dialog.png")) })
            wait(200)

            const confirm = findChild(d, "cropConfirm")
            mouseClick(confirm)
            verify(d.cropState.busy, "busy while the worker runs")
            compare(confirm.pressHandler, null)
            // The toolbar is disabled: neither its buttons nor the wheel zoom.
            press(d, "cropMagnify")
            mouseWheel(d.editor, 200, 200, 0, 120)
            compare(label.text, "120%")
            tryCompare(d.results, "length", 1, 10000)
            compare(CropperTest.imageSize(d.results[0]), Qt.size(300, 300))
            compare(CropperTest.toasts, [])
        }

        function test_cancelGivesNone() {
            const d = open({ sourcePath: CropperTest.writeImage("small.jpg", 320, 200) })
            loaded(d)
            mouseClick(findChild(d, "cropCancel"))
            compare(d.results.length, 1)
            compare(d.results[0], undefined)
            compare(CropperTest.imageSize(d.results[0]), Qt.size(-1, -1))
        }

        function test_unreadableFileSaysSaveFailedAndStaysOpen() {
            CropperTest.clearToasts()
            const d = open({ sourcePath: CropperTest.writeJunk("junk.png") })
            tryVerify(() => !d.editor.loading && d.editor.errorText.indexOf("Path: ") >= 0, 10000)
            mouseClick(findChild(d, "cropConfirm"))
            compare(CropperTest.toasts, ["error: Save failed"])
            compare(d.results.length, 0)
            verify(!d.cropState.busy)
        }
    
        function test_embeddedCropperAnswersItsControllerOnce() {
            CropperTest.clearToasts()
            const holder = createTemporaryObject(embeddedComponent, host)
            const answers = []
            // No image yet: the toast, and null.
            holder.controller.crop(function(bytes) { answers.push(bytes) })
            tryCompare(answers, "length", 1, 10000)
            compare(answers[0], null)
            compare(CropperTest.toasts, ["error: Save failed"])

            holder.view.sourcePath = CropperTest.writeImage("photo.jpg", 4000, 3000)
            tryVerify(() => holder.view.editor.ready, 20000)
            holder.controller.crop(function(bytes) { answers.push(bytes) })
            verify(holder.view.cropState.busy)
            // A second export while the first runs answers nothing at once.
            holder.controller.crop(function(bytes) { answers.push(bytes) })
            tryCompare(answers, "length", 3, 20000)
            compare(answers[1], null)
            compare(CropperTest.imageSize(answers[2]), Qt.size(400, 400))
            verify(!holder.view.cropState.busy)

            // A later view takes the controller over; the earlier one going away leaves it registered.
            const later = createTemporaryObject(viewComponent, host,
                { controller: holder.controller, sourcePath: CropperTest.writeImage("later.jpg", 300, 200) })
            tryVerify(() => later.editor.ready, 10000)
            holder.view.destroy()
            tryVerify(() => !holder.view, 10000)
            holder.controller.crop(function(bytes) { answers.push(bytes) })
            tryCompare(answers, "length", 4, 10000)
            compare(CropperTest.imageSize(answers[3]), Qt.size(200, 200))
        }
    }
}
