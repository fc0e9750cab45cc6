// The "Emoji Groups" sheet's body: the named groups, each with its count and "Join Group".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: body
    objectName: "stickerGroupsSheet"
    property var groups: []
    property var onJoin: null
    width: parent ? parent.width : 360

    EmptyView {
        objectName: "stickerGroupsEmpty"
        visible: body.groups.length === 0
        width: body.width
        text: Tr.csmNoGroups
        size: "small"
    }
    Repeater {
        model: body.groups
        delegate: Item {
            required property var modelData
            width: body.width
            height: 56
            Column {
                anchors { left: parent.left; leftMargin: 16; right: join.left; verticalCenter: parent.verticalCenter }
                Text {
                    width: parent.width
                    text: modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.tokens.colors.text01
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                }
                Text {
                    text: Tr.csmQuantity(modelData.count)
                    color: Theme.tokens.colors.text03
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                }
            }
            AppTextButton {
                id: join
                objectName: "stickerJoinGroup_" + modelData.name
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                label: Tr.csmJoinGroup
                pressHandler: () => { if (body.onJoin) body.onJoin(modelData.groupId, join) }
            }
        }
    }
}
