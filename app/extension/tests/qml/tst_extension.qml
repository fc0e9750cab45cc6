import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Extension
import Korvella.ExtensionTest

Item {
    id: stage
    width: 1200
    height: 700

KorvellaTestCase {
    id: test
    name: "Extension"
    when: windowShown

    Component {
        id: listPane
        Rectangle {
            property real contentWidth: 0
            color: "#eef3f1"
            border.color: "#c9d6d1"
            Text { x: 16; y: 16; font.pixelSize: 18; text: "Events (content " + parent.contentWidth + ")" }
            Column {
                x: 16; y: 56; spacing: 8
                Repeater {
                    model: 6
                    Rectangle { width: 300; height: 56; radius: 8; color: index === 1 ? "#00a66a" : "white"
                        Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: "Event " + (index + 1)
                               color: index === 1 ? "white" : "#222" } }
                }
            }
        }
    }
    Component {
        id: detailPane
        Rectangle {
            property bool overlay: false
            color: "white"
            border.color: "#c9d6d1"
            Text { x: 24; y: 16; font.pixelSize: 22; text: "Event 2" + (parent.overlay ? " (over the list)" : "") }
            Text { x: 24; y: 56; width: parent.width - 48; wrapMode: Text.Wrap; color: "#555"
                   text: "Details of the selected event: time, place, who joins." }
        }
    }
    Component {
        id: layoutComponent
        LandscapeMasterDetailLayout { list: listPane; detail: detailPane }
    }

    function save(item, name) {
        let done = false
        verify(item.grabToImage(function(result) {
            verify(result.saveToFile(ExtensionTest.screenshot(name)))
            done = true
        }))
        tryVerify(() => done, 10000)
    }

    function test_widths_data() {
        return [
            { tag: "1200", width: 1200, detail: true, list: 504, side: 696, overlay: false },
            { tag: "2000", width: 2000, detail: true, list: 700, side: 1300, overlay: false },
            { tag: "836", width: 836, detail: true, list: 376, side: 460, overlay: false },
            { tag: "835", width: 835, detail: true, list: 835, side: 0, overlay: true },
            { tag: "300", width: 300, detail: true, list: 376, side: 0, overlay: true },
            { tag: "no detail", width: 1200, detail: false, list: 1200, side: 0, overlay: false },
        ]
    }
    function test_widths(row) {
        const l = createTemporaryObject(layoutComponent, stage, { width: row.width, height: 500, showDetail: row.detail })
        tryCompare(l.listItem, "width", row.list, 10000)
        compare(l.listItem.contentWidth, row.detail && !row.overlay ? row.list : 1392)
        if (row.side > 0) {
            verify(l.sideDetailItem)
            compare(l.sideDetailItem.width, row.side)
            compare(l.sideDetailItem.overlay, false)
        } else {
            compare(l.sideDetailItem, null)
        }
        tryCompare(l, "overlayShown", row.overlay, 10000)
        if (row.overlay) {
            compare(l.overlayDetailItem.overlay, true)
            compare(l.overlayDetailItem.width, Math.max(row.width, 460))
        }
    }

    function test_slideDurations() {
        const l = createTemporaryObject(layoutComponent, stage, { width: 700, height: 500, showDetail: false })
        compare(l.slideInDuration, 240)
        compare(l.slideOutDuration, 220)
        verify(!l.overlayShown)
        l.showDetail = true
        verify(l.overlayShown)
        tryVerify(() => l.overlayDetailItem && l.overlayDetailItem.mapToItem(l, 0, 0).x === 0, 10000)
        l.showDetail = false
        // Sliding out: still shown until the animation ends.
        verify(l.overlayShown)
        tryCompare(l, "overlayShown", false, 10000)
    }

    function test_screenshots() {
        const side = createTemporaryObject(layoutComponent, stage, { width: 1200, height: 500, showDetail: true })
        waitForRendering(side)
        save(side, "master_detail_side_by_side")
        side.destroy()
        const over = createTemporaryObject(layoutComponent, stage, { width: 700, height: 500, showDetail: true })
        tryVerify(() => over.overlayDetailItem && over.overlayDetailItem.mapToItem(over, 0, 0).x === 0, 10000)
        waitForRendering(over)
        save(over, "master_detail_overlay")
    }

    Component { id: textEditComponent; TextEdit { x: 40; y: 30; width: 200; height: 40; text: "hello"; font.pixelSize: 16 } }
    Component { id: plainComponent; Item { x: 10; y: 10; width: 50; height: 20 } }

    function test_editableMenuAnchor() {
        const plain = createTemporaryObject(plainComponent, stage)
        const none = UiUtils.getEditableMenuAnchor(plain)
        compare(none.size, undefined)
        compare(none.anchor.x, 0)
        compare(none.anchor.y, 0)
        const edit = createTemporaryObject(textEditComponent, stage)
        edit.cursorPosition = 5
        const a = UiUtils.getEditableMenuAnchor(edit)
        compare(a.anchor.x, 40)
        verify(a.anchor.y > 30 && a.anchor.y <= 70, a.anchor.y)
        compare(a.size.width, 200)
        compare(a.size.height, 40)
        const unlaid = createTemporaryObject(plainComponent, stage, { width: 0 })
        compare(UiUtils.calculateGlobalBoundary(unlaid), undefined)
    }

    function test_matchTextChannel() {
        compare(UiUtils.matchTextChannel("/dm/123").route, "DirectMessageRoute")
        compare(UiUtils.matchTextChannel("/dm/123").channelId, "123")
        compare(UiUtils.matchTextChannel("/dm/group/55").route, "GroupChatMessageRoute")
        const home = UiUtils.matchTextChannel("/channels/7/8")
        compare(home.route, "HomeChannelRoute")
        compare(home.communityId, "7")
        compare(home.channelId, "8")
        compare(UiUtils.matchTextChannel("/settings"), undefined)
    }

    function test_textOverflowAndFilterLayout() {
        const f = Qt.font({ pixelSize: 14 })
        verify(!UiUtils.checkTextOverflow("short", f, 400))
        verify(UiUtils.checkTextOverflow("a much longer text that does not fit in a narrow box", f, 40))
        compare(UiUtils.filterLayout(false, 34).paddingBottom, 44)
        compare(UiUtils.filterLayout(false, 50).paddingBottom, 50)
        const wide = UiUtils.filterLayout(true)
        compare(wide.panelWidth, 325)
        compare(wide.title, "Select filter criteria")
    }
}
}
