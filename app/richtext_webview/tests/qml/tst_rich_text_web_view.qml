import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.RichTextWebView
import Korvella.RichTextTest
import Korvella.WebPc.Components

Item {
    id: stage
    width: 1000
    height: 380

    Row {
        anchors.fill: parent
        Repeater {
            id: views
            model: [Theme.Light, Theme.Dark]
            Rectangle {
                required property int modelData
                property alias view: editor
                Theme.mode: modelData
                width: 500
                height: 380
                color: Theme.tokens.colors.background01
                RichTextWebView {
                    id: editor
                    anchors.fill: parent
                    anchors.margins: 16
                    shellBackgroundColor: Theme.tokens.colors.background01
                    titlePlaceholder: "Enter a title"
                    placeholder: "Enter the text..."
                }
            }
        }
    }

    MenuAnchor {
        id: menu
        x: 40
        y: 40
        width: 1
        height: 1
        content: Rectangle { width: 160; height: 80; color: Theme.tokens.colors.background03 }
        geometry: () => ({ rect: Qt.rect(40, 40, 1, 1), position: Qt.point(40, 41), maxHeight: 200, width: 160 })
        property int dismissals: 0
        onDismissed: ++dismissals
    }

    KorvellaTestCase {
        name: "RichTextWebView"
        when: windowShown

        function editors() {
            return [views.itemAt(0).view, views.itemAt(1).view]
        }

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        // Pressed only once it stopped moving between two polls.
        function atRest(item) {
            let last = item.mapToItem(stage, 0, 0)
            tryVerify(() => {
                const now = item.mapToItem(stage, 0, 0)
                const still = now.x === last.x && now.y === last.y && item.width > 0
                last = now
                return still
            }, 10000)
        }

        function test_1_thePageComesUpUnderItsCover() {
            for (const editor of editors()) {
                tryVerify(() => editor.editorReady, 30000)
                tryVerify(() => !findNamed(editor, "richtext-shell-paint-cover").visible, 10000)
            }
            wait(300)  // lets the page's first frame reach the window for the picture
            verify(RichTextTest.grabWindow(stage, "richtext_webview_page.png"))
        }

        function test_2_aPressInThePageClosesTheMenuAndReachesNoListenerTwice() {
            const editor = editors()[0]
            let others = 0
            const other = () => ++others
            menu.open = true
            tryVerify(() => Menu.open, 10000)
            verify(DesktopPlatformViewPointerGate.pointerBlocked)
            verify(editor.surface.focusBlocked)
            DesktopPlatformViewPointerGate.addOutsidePointerListener(other)
            // Pressed until the page's gate script is in: a press before it reaches nobody.
            tryVerify(() => {
                if (menu.dismissals === 0)
                    RichTextTest.pagePointerDown(editor.surface)
                return menu.dismissals === 1
            }, 10000)
            verify(!Menu.open)
            menu.open = false
            compare(others, 1)
            RichTextTest.pagePointerDown(editor.surface)
            wait(200)
            compare(others, 1)
            compare(menu.dismissals, 1)
            DesktopPlatformViewPointerGate.removeOutsidePointerListener(other)
            verify(!editor.surface.focusBlocked)
        }

        function test_3_aBrokenLoadShowsThePlaceholderAndRetryBringsThePageBack() {
            for (const editor of editors())
                RichTextTest.breakLoad(editor.surface)
            for (const editor of editors()) {
                tryVerify(() => editor.failed, 20000)
                const text = findNamed(editor, "richtext-failed-text")
                verify(text)
                compare(text.text, "The editor failed to load (navigation).")
                verify(findNamed(editor, "richtext-retry").visible)
            }
            verify(RichTextTest.grabWindow(stage, "richtext_webview_placeholder.png"))

            const editor = editors()[0]
            const generation = editor.surface.generation
            const retry = findNamed(editor, "richtext-retry")
            atRest(retry)
            mouseClick(retry)
            tryVerify(() => editor.editorReady, 30000)
            compare(editor.surface.generation, generation + 1)
            verify(!findNamed(editor, "richtext-failed-placeholder"))
        }
    }
}
