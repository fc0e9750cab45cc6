import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Extension
import Korvella.ExtensionTest

Item {
    id: stage
    width: 640
    height: 420

    Rectangle { anchors.fill: board; anchors.margins: -20; color: "white" }
    Column {
        id: board
        x: 20; y: 20
        spacing: 16

        Row {
            spacing: 24
            WithFocusable {
                id: focusable
                property int runs: 0
                action: () => runs++
                Rectangle { width: 140; height: 36; radius: 4; color: "#eef3f1"
                    Text { anchors.centerIn: parent; text: "Open settings" } }
            }
            WithTooltip {
                id: tooltip
                message: "Copy the invitation link"
                Rectangle { width: 120; height: 36; radius: 4; color: "#dfe9e5"
                    Text { anchors.centerIn: parent; text: "Hover me" } }
            }
            OneLineText {
                id: oneLine
                width: 160
                source: Text { visible: false; font.pixelSize: 15; color: "#205040"
                               text: "A long community name that does not fit"; wrapMode: Text.Wrap }
            }
        }
        Row {
            spacing: 24
            AttachmentThumbnail {
                id: localThumb
                size: Qt.size(120, 90)
                topLeftRadius: 12; topRightRadius: 12; bottomLeftRadius: 12; bottomRightRadius: 12
            }
            AttachmentThumbnail {
                id: videoThumb
                size: Qt.size(120, 90)
                topLeftRadius: 8; topRightRadius: 8; bottomLeftRadius: 8; bottomRightRadius: 8
                attachment: ({ content_type: "video/mp4", url: "media/v.mp4", thumbnail: "media/v.jpg" })
            }
        }
        Row {
            spacing: 24
            DisableScrollbar {
                width: 160; height: 80
                ListView {
                    id: scrolled
                    anchors.fill: parent
                    clip: true
                    model: 20
                    delegate: Text { text: "Row " + index }
                    ScrollBar.vertical: ScrollBar { id: bar; policy: ScrollBar.AlwaysOn }
                }
            }
            WithTextSelectionDisabled {
                width: 160; height: 40
                TextEdit { id: readOnlyText; readOnly: true; selectByMouse: true; text: "Not selectable text" }
            }
            TapToHideKeyboard {
                id: tapArea
                width: 200; height: 80
                Rectangle { anchors.fill: parent; color: "#f4f4f4" }
                TextField { id: field; x: 8; y: 8; width: 184; placeholderText: "Search" }
            }
        }
        Row {
            spacing: 24
            TextField {
                id: groupField
                width: 160
                TapRegion {
                    anchors.fill: parent
                    groupId: UiUtils.textInputTapGroup
                    onTapOutside: groupField.focus = false
                }
            }
            WrapTextInputTapGroup {
                id: wrapped
                width: 120; height: 36
                Rectangle { anchors.fill: parent; color: "#dfe9e5"; Text { anchors.centerIn: parent; text: "Emoji" } }
            }
            Rectangle { id: outside; width: 120; height: 36; color: "#eeeeee" }
        }
    }

    KorvellaTestCase {
        name: "ViewWrappers"
        when: windowShown

        function test_focus_frame_runs_on_keys_and_click() {
            focusable.runs = 0
            focusable.forceActiveFocus(Qt.TabFocusReason)
            verify(focusable.activeFocus)
            const ring = findChild(focusable, "focusHighlight")
            verify(ring.visible)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Enter)
            keyClick(Qt.Key_A)
            compare(focusable.runs, 3)
            mouseClick(focusable)
            tryCompare(focusable, "runs", 4, 10000)
            focusable.enabled = false
            focusable.run()
            compare(focusable.runs, 4)
            focusable.enabled = true
        }

        function test_tooltip_opens_on_hover_without_delay() {
            compare(tooltip.delay, 0)
            compare(tooltip.maxWidth, 256)
            compare(tooltip.direction, KvlTooltip.Down)
            verify(UiHost.install(stage.Window.window))
            mouseMove(tooltip, tooltip.width / 2, tooltip.height / 2)
            tryVerify(() => tooltip.isOpen && tooltip.bubble, 10000)
            mouseMove(stage, 600, 400)
        }

        function test_one_line_copy_keeps_the_style_and_elides() {
            compare(oneLine.maximumLineCount, 1)
            compare(oneLine.elide, Text.ElideRight)
            compare(oneLine.font.pixelSize, 15)
            compare(oneLine.color, oneLine.source.color)
            verify(oneLine.truncated)
            compare(oneLine.lineCount, 1)
        }

        function test_thumbnail_sources_data() {
            return [
                { tag: "image with a local file", a: { content_type: "image/png", url: "a.png", local_file: "/t/a.png" },
                  file: "/t/a.png", address: "a.png" },
                { tag: "image without one", a: { content_type: "image/png", url: "a.png" }, file: null, address: "a.png" },
                { tag: "video: its poster", a: { content_type: "video/mp4", url: "v.mp4", local_file: "/t/v.mp4",
                  thumbnail: "v.jpg", local_thumbnail: "/t/v.jpg" }, file: "/t/v.jpg", address: "v.jpg" },
                { tag: "video without a local poster", a: { content_type: "video/mp4", url: "v.mp4", local_file: "/t/v.mp4",
                  thumbnail: "v.jpg" }, file: null, address: "v.jpg" },
                { tag: "no type, no address", a: {}, file: null, address: "" },
            ]
        }
        function test_thumbnail_sources(row) {
            const s = UiUtils.thumbnailSource(row.a)
            compare(s.localFile === undefined ? null : s.localFile, row.file)
            compare(s.address, row.address)
        }

        function test_thumbnail_shows_the_local_file_and_screenshot() {
            const path = ExtensionTest.writePicture("thumbnail")
            verify(path !== "")
            localThumb.attachment = { content_type: "image/png", url: "media/a.png", local_file: path }
            compare(localThumb.image.file, path)
            compare(localThumb.image.url, "")
            compare(localThumb.image.fit, AppImage.Cover)
            tryCompare(localThumb.image, "status", AppImage.Ready, 10000)
            compare(localThumb.image.radius, 12)
            compare(videoThumb.image.url, "media/v.jpg")
            compare(videoThumb.image.radius, 8)
            compare(localThumb.width, 120)
            let done = false
            verify(stage.grabToImage(function(result) {
                verify(result.saveToFile(ExtensionTest.screenshot("view_wrappers")))
                done = true
            }))
            tryVerify(() => done, 10000)
        }

        function test_scrollbars_and_selection_are_turned_off() {
            tryCompare(bar, "policy", ScrollBar.AlwaysOff, 10000)
            tryCompare(readOnlyText, "selectByMouse", false, 10000)
        }

        function test_strut_style() {
            const s = UiUtils.toStrutStyle(Qt.font({ pixelSize: 14 }), 1.5)
            compare(s.fontSize, 14)
            compare(s.lineHeight, 21)
            verify(s.forceStrutHeight)
            compare(UiUtils.toStrutStyle(Qt.font({ pixelSize: 14 })).height, undefined)
        }

        function test_a_tap_takes_the_focus_from_the_field() {
            field.forceActiveFocus()
            verify(field.activeFocus)
            mouseClick(tapArea, 100, 70)
            tryVerify(() => !field.activeFocus, 10000)
        }

        function test_the_tap_group_keeps_the_field_focused() {
            groupField.forceActiveFocus()
            mouseClick(wrapped)
            wait(50)
            verify(groupField.activeFocus)
            mouseClick(outside)
            tryVerify(() => !groupField.activeFocus, 10000)
        }
    }
}
