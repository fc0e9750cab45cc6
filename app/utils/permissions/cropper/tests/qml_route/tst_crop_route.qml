import QtQuick
import QtTest
import Korvella.Testing
import QtQuick.Window
import QtQuick.Dialogs
import Korvella.Design
import Korvella.Router
import Korvella.CropRouteTest

Item {
    id: root
    width: 900
    height: 760

    RouterView { id: view; anchors.fill: parent; host: CropRouteTest.routerHost }

    KorvellaTestCase {
        name: "CropRoute"
        when: windowShown

        function onTop(name) {
            const page = findChild(view, "page_" + CropRouteTest.topPageKey())
            return page ? findChild(page, name) : null
        }
        function openDialog() {
            const depth = CropRouteTest.depth()
            CropRouteTest.pickSquare()
            tryVerify(() => CropRouteTest.depth() === depth + 1, 10000)
            tryVerify(() => onTop("desktopImageCropDialog") !== null, 10000)
            const dialog = onTop("desktopImageCropDialog")
            tryVerify(() => dialog.editor.ready, 10000)
            return dialog
        }

        function test_anImageFieldsPickIsCroppedSquare() {
            const dialog = openDialog()
            compare(onTop("generalDialog").cardWidth, 600)
            let saved = false
            view.grabToImage(function(r) { r.saveToFile(CropRouteTest.path("crop_dialog_route.png")); saved = true })
            tryVerify(() => saved, 10000)
            // A click outside does not close it.
            mouseClick(view, 5, 5)
            wait(100)
            verify(onTop("desktopImageCropDialog") !== null)
            mouseClick(findChild(dialog, "cropConfirm"))
            tryVerify(() => CropRouteTest.picked() !== "", 10000)
            verify(CropRouteTest.picked() !== "none")
            compare(CropRouteTest.imageSize(CropRouteTest.picked()), Qt.size(600, 600))
            tryVerify(() => CropRouteTest.depth() === 1, 10000)
        }

        function test_cancelPicksNothing() {
            const dialog = openDialog()
            mouseClick(findChild(dialog, "cropCancel"))
            tryVerify(() => CropRouteTest.picked() === "none", 10000)
        }

        function test_zz_theSystemOpenDialogShowsAndItsPictureIsCropped() {
            verify(UiHost.install(root.Window.window))
            const photo = CropRouteTest.useSystemPicker()
            const depth = CropRouteTest.depth()
            CropRouteTest.pickSquare()
            tryVerify(() => CropRouteTest.openFileDialog() !== null, 10000)
            const files = CropRouteTest.openFileDialog()
            tryVerify(() => files.visible, 10000)
            compare(files.fileMode, FileDialog.OpenFile)
            verify(files.nameFilters.join(" ").indexOf("*.png") >= 0)
            files.selectedFile = "file://" + photo
            files.accepted()  // as when the user picks it
            tryVerify(() => CropRouteTest.depth() === depth + 1, 10000)
            tryVerify(() => onTop("desktopImageCropDialog") !== null, 10000)
            mouseClick(findChild(onTop("desktopImageCropDialog"), "cropCancel"))
            tryVerify(() => CropRouteTest.picked() === "none", 10000)
        }
    }
}
