import QtQuick
import QtQuick.Window
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.MediaTest

Item {
    id: root
    width: 1000
    height: 700

    function shot(item, name) {
        let saved = false, ok = false
        item.grabToImage(function(result) { ok = result.saveToFile(TestEditImage.path(name)); saved = true })
        suite.tryVerify(() => saved, 10000)
        suite.verify(ok, "saved " + name)
    }

    Rectangle { anchors.fill: parent; color: "#3A3F47" }

    Component {
        id: pageComponent
        EditImageDesktopPage { anchors.fill: parent }
    }
    // A route stack: the shell's screen, a hidden page, the editor's dialog page over them.
    Component {
        id: stackComponent
        Item {
            anchors.fill: parent
            readonly property Item editor: dialogPage.children[0]
            readonly property Item shell: shellScreen
            readonly property Item middle: middlePage
            readonly property Item dialog: dialogPage
            Item {
                id: shellScreen
                objectName: "shellScreen"
                anchors.fill: parent
                Rectangle { anchors.fill: parent; color: "#E9C46A" }
            }
            Item { id: middlePage; objectName: "page_middle"; anchors.fill: parent; visible: false }
            Item {
                id: dialogPage
                objectName: "page_editor"
                property string pageKey: "editor"
                anchors.fill: parent
                EditImageDesktopPage { anchors.fill: parent }
            }
        }
    }

    KorvellaTestCase {
        id: suite
        name: "EditImageDesktop"
        when: windowShown

        function initTestCase() {
            if (!UiHost.installed) verify(UiHost.install(root.Window.window))
        }
        // The next file's window installs its own.
        function cleanupTestCase() { UiHost.uninstall() }

        function open(action) {
            const page = createTemporaryObject(pageComponent, root, { action: action })
            page.url = TestEditImage.editablePicture("edit_source", 800, 500, "#2A6F97")
            tryVerify(() => findChild(page, "editDone") && findChild(page, "editDone").width > 0, 10000)
            return page
        }
        function settled(item) {
            let last = item.mapToItem(root, 0, 0)
            tryVerify(() => {
                const now = item.mapToItem(root, 0, 0)
                const still = now.x === last.x && now.y === last.y
                last = now
                return still && item.width > 0
            }, 10000)
        }
        function tap(page, name) {
            const item = findChild(page, name)
            verify(item, name)
            settled(item)
            mouseClick(item)
        }

        // The blur itself needs a GPU (the offscreen platform draws no shader effects): here, what it blurs.
        function test_theWindowBehindIsWhatTheBlurTakes() {
            const stack = createTemporaryObject(stackComponent, root)
            const page = stack.editor
            page.url = TestEditImage.editablePicture("edit_blur", 300, 200, "#2A6F97")
            tryVerify(() => findChild(page, "editDone") && findChild(page, "editDone").width > 0, 10000)
            compare(page.backdrop, stack.shell, "the shell's screen lies behind")
            verify(findChild(page, "editBackdropBlur").visible)
            tryCompare(page, "entrance", 1, 10000)
            // A visible page over the shell is nearer; a hidden one is passed over.
            for (const shown of [true, false]) {
                stack.middle.visible = shown
                compare(page.pageBeneath(stack.dialog), shown ? stack.middle : stack.shell)
            }
            compare(page.pageBeneath(null), null)
        }

        function test_zoomButtons() {
            const page = open("share")
            for (let i = 0; i < 3; ++i) tap(page, "editMagnifyButton")
            tryCompare(findChild(page, "editZoomText"), "text", "173%", 10000)
            const fresh = open("share")
            tap(fresh, "editReduceButton")
            tryCompare(findChild(fresh, "editZoomText"), "text", "83%", 10000)
        }

        function test_drawRectangleThenDoneAndCopy() {
            const page = open("share")
            const done = signalSpy.createObject(root, { target: page.pageState, signalName: "closed" })
            tap(page, "editToolButton_0Button")
            tryVerify(() => findChild(UiHost.layer, "editToolSettings") !== null, 10000)
            shot(root.Window.contentItem, "edit_image_desktop_palette.png")
            const canvas = findChild(page, "editImageCanvas")
            const a = canvas.mapFromImage(Qt.point(100, 100)), b = canvas.mapFromImage(Qt.point(400, 300))
            mousePress(canvas, a.x, a.y)
            mouseMove(canvas, (a.x + b.x) / 2, (a.y + b.y) / 2)
            mouseMove(canvas, b.x, b.y)
            mouseRelease(canvas, b.x, b.y)
            shot(page, "edit_image_desktop_rectangle.png")
            tap(page, "editDone")
            tap(page, "editDone")
            tryCompare(done, "count", 1, 10000)
            const file = done.signalArguments[0][0]
            verify(file.indexOf("edited_image_") >= 0, file)
            compare(TestEditImage.clipboardUrls(), [file])
            const red = TestEditImage.pixel(file, 100, 200)
            compare(red.toString(), "#e53935")
        }

        function test_textLayer() {
            const page = open("")
            compare(findChild(page, "editDone").label, "Done")
            tap(page, "editToolButton_5Button")
            const input = findChild(page, "editImageTextInput")
            tryVerify(() => input.activeFocus, 10000)
            keyClick(Qt.Key_H)
            keyClick(Qt.Key_I)
            tryCompare(page.pageState, "editingText", "hi", 10000)
            // Undo inside the text input reaches no history.
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(page.pageState.historyPointer, 0)
            page.pageState.selectFontSize(96)
            tryVerify(() => findChild(UiHost.layer, "editToolSettings") !== null, 10000)
            shot(root.Window.contentItem, "edit_image_desktop_text.png")
            const closed = signalSpy.createObject(root, { target: page.pageState, signalName: "closed" })
            keyClick(Qt.Key_Escape)
            tryCompare(closed, "count", 1, 10000)
            compare(closed.signalArguments[0][0], "")
        }
    }
    Component { id: signalSpy; SignalSpy {} }
}
