import QtQuick
import QtTest
import Korvella.Design
import Korvella.RichTextWebView
import Korvella.RichTextTest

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

    TestCase {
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

        function test_2_aBrokenLoadShowsThePlaceholderAndRetryBringsThePageBack() {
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
