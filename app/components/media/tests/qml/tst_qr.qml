import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.MediaTest

Item {
    id: root
    width: 400
    height: 760

    function shot(item, name) {
        let saved = false, ok = false
        item.grabToImage(function(result) { ok = result.saveToFile(TestMedia.path(name)); saved = true })
        qr.tryVerify(() => saved, 10000)
        qr.verify(ok, "saved " + name)
    }
    readonly property string invite: "https://korvella.test/invite/AbC123?c=42"

    Component {
        id: pageComponent
        QrCodePageScaffold {
            width: root.width
            height: root.height
            title: "My QR code"
            header: Text { text: "Korvella Hub"; font.pixelSize: 18; font.weight: Font.DemiBold; horizontalAlignment: Text.AlignHCenter }
            footer: Text { text: "Scan to join the community"; font.pixelSize: 12; color: "#888"; horizontalAlignment: Text.AlignHCenter }
            topView: Rectangle { width: 64; height: 64; radius: 32; color: "#2A9D8F"; border.color: "white"; border.width: 3 }
        }
    }
    Component {
        id: backgroundComponent
        Item {
            width: 400
            height: 760
            property alias background: bg
            NewKvlPageBackground { id: bg; anchors.fill: parent }
        }
    }
    Component { id: svgComponent; SvgGenImage { width: 48; height: 48 } }
    Component {
        id: widgetComponent
        Rectangle {
            width: 260
            height: 240
            color: Theme.tokens.colors.fill04
            QrCodeWidget { anchors.centerIn: parent; caption: "App Store"; glyph: 0xF1E2; qrData: root.invite }
        }
    }

    KorvellaTestCase {
        id: qr
        name: "QrViews"
        when: windowShown

        function initTestCase() { UiHost.install(root.Window.window) }

        function test_theCodeWithItsLogoDecodesAndSaveWritesOnlyIt() {
            const page = createTemporaryObject(pageComponent, root, { codeData: root.invite })
            waitForRendering(page)
            const capture = findChild(page, "qrCapture")
            verify(capture.visible)
            compare(page.capture, capture)
            compare(capture.width, 220)
            compare(capture.height, 220)
            const grabbed = TestMedia.tempFile("capture.png")
            let done = false
            capture.grabToImage((r) => { r.saveToFile(grabbed); done = true })
            tryVerify(() => done, 10000)
            compare(TestMedia.decodeQr(grabbed), root.invite)
            root.shot(page, "qr_page.png")

            // "Save" writes the captured code where the dialog points.
            const target = TestMedia.tempFile("saved_code.png")
            TestMedia.answerSaveDialogWith(target)
            const asks = TestMedia.saveDialogAsks()
            mouseClick(findChild(page, "qrSave"))
            tryVerify(() => TestMedia.exists(target), 10000)
            compare(TestMedia.saveDialogAsks(), asks + 1)
            compare(TestMedia.decodeQr(target), root.invite)
            const saved = Qt.createQmlObject('import QtQuick; Image { source: "file://' + target + '" }', qr)
            tryCompare(saved, "status", Image.Ready, 10000)
            compare(saved.sourceSize.width, Math.round(220 * Screen.devicePixelRatio))
            compare(saved.sourceSize.height, Math.round(220 * Screen.devicePixelRatio))
            tryVerify(() => TestMedia.toasts().indexOf("Successfully saved") >= 0, 10000)
            saved.destroy()
        }

        function test_noDataLeavesAnEmptyBoxAndSaveDoesNothing() {
            const page = createTemporaryObject(pageComponent, root, { codeData: null })
            waitForRendering(page)
            compare(findChild(page, "qrCodeBox").height, 220)
            verify(!findChild(page, "qrCapture").visible)
            compare(page.capture, null)
            verify(findChild(page, "qrHeader").item !== null)
            verify(findChild(page, "qrFooter").item !== null)
            TestMedia.answerSaveDialogWith(TestMedia.tempFile("never.png"))
            const asks = TestMedia.saveDialogAsks()
            mouseClick(findChild(page, "qrSave"))
            wait(200)
            compare(TestMedia.saveDialogAsks(), asks)
            verify(!TestMedia.exists(TestMedia.tempFile("never.png")))
        }

        function test_aWideWindowKeepsTheTilesOnThePicture() {
            const page = createTemporaryObject(pageComponent, root, { codeData: root.invite })
            page.width = 1280
            page.height = 800
            waitForRendering(page)
            const background = findChild(page, "qrBackground")
            const pictureLeft = (page.width - page.height * background.aspectRatio) / 2
            verify(pictureLeft > 400)
            for (const name of ["qrScan", "qrSave", "qrCard"]) {
                const item = findChild(page, name)
                const left = item.mapToItem(page, 0, 0).x
                verify(left >= pictureLeft && left + item.width <= page.width - pictureLeft, name)
            }
        }

        function test_scanRefusesWhileACallHoldsTheCamera() {
            const page = createTemporaryObject(pageComponent, root, { codeData: root.invite })
            TestMedia.scriptScan(true)
            const opened = TestMedia.scannersOpened()
            mouseClick(findChild(page, "qrScan"))
            tryVerify(() => TestMedia.permissionToasts().length === 1, 10000)
            compare(TestMedia.scannersOpened(), opened)
            TestMedia.scriptScan(false)
            mouseClick(findChild(page, "qrScan"))
            tryVerify(() => TestMedia.scannersOpened() === opened + 1, 10000)
            compare(TestMedia.permissionToasts().length, 1)
        }

        function test_smallCodeWidgetDecodes() {
            const box = createTemporaryObject(widgetComponent, root)
            waitForRendering(box)
            // The code is transparent between its modules: read it over the widget's own background.
            const file = TestMedia.tempFile("widget.png")
            let done = false
            box.grabToImage((r) => { r.saveToFile(file); done = true })
            tryVerify(() => done, 10000)
            compare(TestMedia.decodeQr(file), root.invite)
            root.shot(box, "qr_code_widget.png")
        }

        function test_vectorPictureOfThePackage() {
            const ok = createTemporaryObject(svgComponent, root, { asset: "assets/svg/avatar-app.svg" })
            tryCompare(ok, "status", Image.Ready, 10000)
            compare(ok.paintedWidth, 48)
            const tinted = createTemporaryObject(svgComponent, root, { asset: "assets/svg/avatar-app.svg", colorFilter: "#FF0000" })
            tryCompare(tinted, "status", Image.Ready, 10000)
            verify(tinted.layer.enabled)
            const missing = createTemporaryObject(svgComponent, root, { asset: "assets/svg/none.svg" })
            tryCompare(missing, "status", Image.Error, 10000)
        }

        function test_backgroundBlobsAndTheme() {
            const view = createTemporaryObject(backgroundComponent, root)
            const bg = view.background
            waitForRendering(view)
            // Circles of diameter 400: the first centred on the top edge at x = 400, the second on the bottom edge
            // at x = 400 / 6.
            const a = bg.blob(0), b = bg.blob(1)
            compare(a.width, 400)
            compare(a.x + a.width / 2, 400)
            compare(a.y + a.height / 2, 0)
            fuzzyCompare(b.x + b.width / 2, 400 / 6, 0.01)
            compare(b.y + b.height / 2, 760)
            compare(bg.groundColor(), Qt.color("#FF97E1D1"))
            tryVerify(() => bg.renders === 1, 10000)
            root.shot(view, "page_background_light.png")
            view.Theme.mode = Theme.Dark
            compare(bg.dark, true)
            compare(bg.groundColor(), Qt.color("#FF1C211F"))
            compare(bg.blobColor(), Qt.color("#FF20D2FF"))
            tryVerify(() => bg.renders === 2, 10000)
            root.shot(view, "page_background_dark.png")
            // Drawn again only when the size or the theme changes.
            view.Theme.mode = Theme.Dark
            waitForRendering(view)
            compare(bg.renders, 2)
        }
    }
}
