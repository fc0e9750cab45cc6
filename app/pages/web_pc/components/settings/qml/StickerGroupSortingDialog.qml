// "Group Sorting": the groups as cards dragged into a new order. Works on the model's copy; "Save" sends the
// order once, closing sends nothing.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings

Column {
    id: dialog
    objectName: "stickerGroupSortingDialog"
    property QtObject model: null
    readonly property var groups: model ? model.groupOrder : []
    width: 772
    spacing: 16

    Item {
        width: parent.width
        height: 490
        EmptyView {
            objectName: "stickerGroupSortEmpty"
            visible: dialog.groups.length === 0
            anchors.fill: parent
            illustration: "EmptyGray"
            text: Tr.csmNoGroups
        }
        ListView {
            id: list
            objectName: "stickerGroupSortList"
            visible: dialog.groups.length > 0
            anchors.fill: parent
            clip: true
            spacing: 12
            boundsBehavior: Flickable.StopAtBounds
            model: dialog.groups
            delegate: Item {
                id: entry
                required property int index
                required property var modelData
                objectName: "sortGroup_" + modelData.groupId
                width: list.width
                height: 56
                Rectangle {
                    id: card
                    width: parent.width
                    height: 56
                    radius: 12
                    color: Theme.tokens.colors.background01
                    border.width: 1
                    border.color: Theme.tokens.colors.border05
                    z: grip.drag.active ? 10 : 0
                    Text {
                        x: 16
                        width: parent.width - 72
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: entry.modelData.name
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
                        cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                        drag.target: card
                        drag.axis: Drag.YAxis
                        onReleased: {
                            if (Math.abs(card.y) < 2)
                                return
                            const y = card.mapToItem(list.contentItem, 0, card.height / 2).y
                            const at = list.indexAt(20, y)
                            card.y = 0
                            dialog.model.moveGroup(entry.index, at < 0 ? (y < 0 ? 0 : list.count - 1) : at)
                        }
                    }
                }
            }
        }
    }
    Row {
        anchors.right: parent.right
        spacing: 12
        AppOutlinedButton {
            objectName: "stickerGroupSortCancel"
            label: Tr.swpCancel
            pressHandler: () => DialogHost.popRoute(dialog, false)
        }
        AppFilledButton {
            objectName: "stickerGroupSortSave"
            label: Tr.swpSave
            enabled: dialog.model !== null && dialog.model.groupOrderChangedFlag
            pressHandler: () => { dialog.model.saveGroupSort(); DialogHost.popRoute(dialog, true) }
        }
    }
}
