// "Emoji Sorting": every sticker under its group's heading in one list; a sticker card is dragged to another
// place or into another group. Works on the model's copy; "Save" sends the order once, closing sends nothing.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings

Column {
    id: dialog
    objectName: "stickerSortingDialog"
    property QtObject model: null
    width: 772
    spacing: 16

    // Where a row dropped at content y `y` goes: the row under it, or the end.
    function dropIndex(y) {
        const at = list.indexAt(20, y)
        return at < 0 ? (y < 0 ? 0 : list.count - 1) : at
    }
    function move(from, to) {
        const refused = dialog.model.moveSortRow(from, to)
        if (refused !== "")
            Toast.warning(refused)
    }

    ListView {
        id: list
        objectName: "stickerSortList"
        width: parent.width
        height: 490
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: dialog.model ? dialog.model.sortRows : null
        delegate: Item {
            id: entry
            required property int index
            required property string kind
            required property string rowId
            required property string name
            required property string image
            readonly property bool heading: kind === "heading"
            objectName: (heading ? "sortHeading_" : "sortSticker_") + rowId
            width: list.width
            height: heading ? (index === 0 ? 30 : 46) : 72

            Text {
                visible: entry.heading
                anchors { left: parent.left; bottom: parent.bottom; bottomMargin: 8 }
                text: entry.name
                textFormat: Text.PlainText
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Bold }
                color: Theme.tokens.colors.text02
            }
            Rectangle {
                id: card
                visible: !entry.heading
                width: parent.width
                height: 56
                y: 8
                radius: 12
                color: Theme.tokens.colors.background01
                border.width: 1
                border.color: Theme.tokens.colors.border05
                Drag.active: grip.drag.active
                z: grip.drag.active ? 10 : 0
                Rectangle {
                    x: 12
                    width: 40
                    height: 40
                    radius: 8
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.tokens.colors.fill01
                    clip: true
                    Image {
                        anchors.fill: parent
                        source: entry.heading ? "" : entry.image
                        sourceSize: Qt.size(80, 80)
                        asynchronous: true
                        fillMode: Image.PreserveAspectFit
                    }
                }
                Text {
                    x: 64
                    width: parent.width - 120
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: entry.name
                    textFormat: Text.PlainText
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text01
                }
                KvlIcon {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    codePoint: 0xF27E
                    size: 20
                    color: Theme.tokens.colors.icon02
                }
                MouseArea {
                    id: grip
                    anchors.fill: parent
                    enabled: !entry.heading
                    cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                    drag.target: card
                    drag.axis: Drag.YAxis
                    onReleased: {
                        if (!drag.active && Math.abs(card.y - 8) < 2)
                            return
                        const y = card.mapToItem(list.contentItem, 0, card.height / 2).y
                        const to = dialog.dropIndex(y)
                        card.y = 8
                        dialog.move(entry.index, to)
                    }
                }
            }
        }
    }
    Row {
        anchors.right: parent.right
        spacing: 12
        AppOutlinedButton {
            objectName: "stickerSortCancel"
            label: Tr.swpCancel
            pressHandler: () => DialogHost.popRoute(dialog, false)
        }
        AppFilledButton {
            objectName: "stickerSortSave"
            label: Tr.swpSave
            enabled: dialog.model !== null && dialog.model.sortChanged
            pressHandler: () => { dialog.model.saveStickerSort(); DialogHost.popRoute(dialog, true) }
        }
    }
}
