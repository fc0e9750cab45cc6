import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.DialogsTest

Rectangle {
    id: root
    width: 460
    height: 900
    color: Theme.tokens.colors.background01

    Column {
        id: gallery
        x: 20
        y: 20
        spacing: 20
        Repeater {
            id: rows
            model: ["oneOk", "twoH", "twoV", "twoRight", "twoBetween", "oneCancel"]
            delegate: GeneralDialogButton {
                required property string modelData
                width: 400
                type: modelData
                onOk: function() {}
            }
        }
        GeneralDialogTitle {
            id: highlighted
            width: 400
            title: "Remove member"
            subtitle: "Remove **Ann** from <b>the</b> group? a**b** stays."
        }
        DashLine { id: dashes; width: 80 }
        DashedLine { id: dashed; width: 10 }
        SafeAreaAdaptation { id: noSafeArea; width: 100; Rectangle { width: 100; height: 10 } }
        SafeAreaAdaptation { id: tallSafeArea; width: 100; bottomSafeArea: 34; Rectangle { width: 100; height: 10 } }
        GeneralDialogTitle {
            id: emptySubtitle
            width: 400
            title: "Only a title"
            subtitle: ""
        }
    }

    KorvellaTestCase {
        name: "DialogGallery"
        when: windowShown

        function button(row, name) { return findChild(rows.itemAt(row), name) }

        function test_six_layouts() {
            const W = 400, gap = 16
            // [ok visible, ok x, ok width, cancel visible, cancel x, cancel width] per layout, -1: natural width
            const ok = [button(0, "dialogOkButton"), button(1, "dialogOkButton"), button(2, "dialogOkButton"),
                        button(3, "dialogOkButton"), button(4, "dialogOkButton"), button(5, "dialogOkButton")]
            const cancel = [0, 1, 2, 3, 4, 5].map(i => i === 4 ? button(i, "dialogTextCancelButton")
                                                               : button(i, "dialogCancelButton"))
            // oneOk
            verify(ok[0].visible); compare(ok[0].x, 0); compare(ok[0].width, W); verify(!cancel[0].visible)
            // twoH: cancel left, equal widths, 16 apart
            compare(cancel[1].x, 0); compare(cancel[1].width, (W - gap) / 2)
            compare(ok[1].x, (W - gap) / 2 + gap); compare(ok[1].width, (W - gap) / 2)
            // twoV: OK above cancel, both full width
            compare(ok[2].y, 0); compare(ok[2].width, W)
            compare(cancel[2].y, ok[2].height + gap); compare(cancel[2].width, W)
            // twoRight: natural widths against the right edge
            compare(ok[3].width, ok[3].implicitWidth); compare(ok[3].x + ok[3].width, W)
            compare(cancel[3].x + cancel[3].width + gap, ok[3].x)
            // twoBetween: text cancel at the left edge, OK at the right edge
            compare(cancel[4].x, 0); compare(ok[4].x + ok[4].width, W)
            // oneCancel
            verify(!ok[5].visible); compare(cancel[5].width, W)
        }

        function test_labels_from_catalogue() {
            compare(findChild(button(1, "dialogOkButton"), "buttonLabel").label, "OK")
            compare(findChild(button(1, "dialogCancelButton"), "buttonLabel").label, "Cancel")
        }

        function test_highlight_shown_as_plain_runs() {
            const text = findChild(highlighted, "dialogSubtitleText").text
            verify(text.indexOf("<font") >= 0 && text.indexOf(">Ann</font>") > 0, text)
            verify(text.indexOf("&lt;b&gt;the&lt;/b&gt;") >= 0, "markup shows literally: " + text)
            verify(text.indexOf("a**b** stays") >= 0, text)
        }

        function test_empty_subtitle_adds_no_gap() {
            compare(emptySubtitle.implicitHeight, findChild(emptySubtitle, "dialogTitleText").height + 20)
        }

        function test_small_helpers() {
            let boxes = 0
            for (let i = 0; i < dashes.children.length; ++i) if (dashes.children[i].width === 3) ++boxes
            compare(boxes, 13)
            compare(noSafeArea.implicitHeight, 10 + 16)
            compare(tallSafeArea.implicitHeight, 10 + 34)
        }

        function test_screenshot() {
            waitForRendering(root)
            let saved = false
            let ok = false
            root.grabToImage(function(r) { ok = r.saveToFile(DialogsTest.path("dialog_buttons_and_titles.png")); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok)
        }
    }
}
