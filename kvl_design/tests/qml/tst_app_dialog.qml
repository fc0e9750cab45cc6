import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design

Item {
    id: root
    width: 400
    height: 320

    Shots { id: shots; test: testCase }

    Component {
        id: styledDialog
        Rectangle {
            width: 400
            height: 320
            color: "#808080"
            property int taps: 0
            property alias dialog: d
            AppDialog {
                id: d
                width: parent.width
                titleText: "Privacy settings"
                buttonLabel: "Got it"
                buttonAction: () => { parent.taps++ }
                content: Component {
                    Text { text: "Members see what you choose to show."; wrapMode: Text.Wrap; width: 300 }
                }
            }
        }
    }

    KorvellaTestCase {
        id: testCase
        name: "AppDialog"
        when: windowShown

        function test_styled() {
            const view = createTemporaryObject(styledDialog, root)
            const surface = findChild(view.dialog, "dialogSurface")
            compare(surface.x, 18)
            compare(surface.width, 400 - 36)
            const button = findChild(view.dialog, "dialogButton")
            verify(button)
            // The one button spans the inner width.
            compare(button.width, surface.width - 48)
            mouseClick(button)
            tryVerify(() => view.taps === 1, 10000)
            waitForRendering(view)
            shots.save(view, "app_dialog_styled.png")
        }
    }
}
