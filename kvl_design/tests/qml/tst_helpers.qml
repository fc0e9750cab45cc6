import QtQuick
import QtTest
import Korvella.Testing
import QtQuick.Controls.Basic
import Korvella.Design

Item {
    id: root
    width: 640
    height: 480

    Item {
        id: parentBox
        width: 300
        height: 100
        NegativeMargin {
            id: negative
            leftMargin: 16
            rightMargin: 16
            height: 62
            Rectangle { anchors.fill: parent; color: "gold" }
        }
    }

    MeasureSize {
        id: measure
        y: 120
        property var reports: []
        onChange: (s) => reports.push(Qt.size(s.width, s.height))
        Rectangle { id: measured; width: 40; height: 20; color: "teal" }
    }

    InteractiveText {
        id: link
        y: 160
        text: "<b>General</b> room"
        font.pixelSize: 14
    }

    Component {
        id: galleryComponent
        Row {
            Repeater {
                model: [Theme.Light, Theme.Dark]
                GalleryPanel {
                    required property int modelData
                    mode: modelData
                    Row {
                        spacing: 24
                        Column {
                            spacing: 10
                            InteractiveText { text: "General room"; font.pixelSize: 14 }
                            InteractiveText { text: "Hovered room name"; font.pixelSize: 14; font.underline: true }
                            InteractiveText { width: 120; text: "A room name far too long for its place"; font.pixelSize: 14 }
                            Rectangle {
                                width: 160; height: 60
                                color: Theme.tokens.colors.background03
                                Item {
                                    x: 16; width: 128; height: 60
                                    NegativeMargin {
                                        leftMargin: 16; rightMargin: 16; height: 60
                                        Rectangle { anchors.fill: parent; color: Theme.tokens.colors.fill02 }
                                    }
                                }
                            }
                        }
                        Rectangle {
                            width: 140; height: 160
                            color: Theme.tokens.colors.background03
                            clip: true
                            Flickable {
                                id: flick
                                anchors.fill: parent
                                contentHeight: 600
                                contentY: 120
                                ScrollBar.vertical: KvlScrollBar { policy: ScrollBar.AlwaysOn }
                                Column {
                                    Repeater {
                                        model: 20
                                        Text {
                                            required property int index
                                            x: 12
                                            height: 30
                                            verticalAlignment: Text.AlignVCenter
                                            text: "Row " + (index + 1)
                                            textFormat: Text.PlainText
                                            font.family: Theme.controls.fontFamily
                                            font.pixelSize: 14
                                            color: Theme.tokens.colors.text01
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Shots { id: shots; test: testCase }

    KorvellaTestCase {
        id: testCase
        name: "Helpers"
        when: windowShown

        function test_negative_margin_overhangs_its_box() {
            const child = findChild(negative, "negativeMarginContent")
            compare(negative.width, 300)
            compare(child.width, 332)
            compare(child.mapToItem(parentBox, 0, 0).x, -16)
            compare(child.height, 62)
        }

        function test_measure_size_reports_changes_once_each() {
            compare(measure.reports.length, 1)
            compare(measure.reports[0], Qt.size(40, 20))
            measured.width = 40
            compare(measure.reports.length, 1)
            measured.width = 80
            compare(measure.reports.length, 2)
            compare(measure.reports[1], Qt.size(80, 20))
        }

        function test_interactive_text_underlines_while_hovered_and_shows_markup_as_text() {
            compare(link.textFormat, Text.PlainText)
            verify(!link.font.underline)
            mouseMove(link, 5, 5)
            tryVerify(() => link.font.underline, 10000)
            mouseMove(root, 600, 400)
            tryVerify(() => !link.font.underline, 10000)
        }

        function test_gallery() {
            const g = createTemporaryObject(galleryComponent, root)
            waitForRendering(g, 250)
            shots.save(g, "helpers_and_scrollbar.png")
        }
    }
}
