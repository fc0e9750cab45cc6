// "Role Sorting": drag the roles the user may move into a new order; "Save" sends it. A normal role can be
// deleted from its row.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

Rectangle {
    id: page
    objectName: "communityRolesReorderPage"
    readonly property alias model: reorder
    color: Theme.tokens.colors.background02
    CommunityRolesReorderPageModel { id: reorder }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.rlRoleSorting
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: !reorder.moved } }
        actions: reorder.rows.count > 0 ? [saveAction] : []
        AppBarAction { id: saveAction; text: Tr.rlSave; tapHandler: function() { reorder.save() } }
    }
    Text {
        objectName: "reorderEmpty"
        visible: reorder.rows.count === 0
        anchors.centerIn: parent
        text: Tr.rlNoSelection
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
    Column {
        id: head
        visible: reorder.rows.count > 0
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16 }
        spacing: 12
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.rlSortHint
            font { family: Theme.controls.fontFamily; pixelSize: 13 }
            color: Theme.tokens.colors.text03
        }
        Text {
            text: Tr.rlSelectedGroups
            font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.Medium }
            color: Theme.tokens.colors.text02
        }
    }
    ListView {
        id: list
        objectName: "reorderList"
        visible: reorder.rows.count > 0
        anchors { top: head.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        clip: true
        interactive: !drag.active
        model: reorder.rows
        property int dragFrom: -1
        delegate: Rectangle {
            id: row
            required property int index
            required property string roleId
            required property string name
            required property color roleColor
            required property string subtitle
            required property bool deletable
            objectName: "reorderRow_" + name
            width: list.width
            height: 60
            color: Theme.tokens.colors.background03
            radius: (index === 0 || index === list.count - 1) ? 8 : 0
            Column {
                objectName: "dragHandle"
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Repeater { model: 3; Rectangle { width: 14; height: 2; radius: 1; color: Theme.tokens.colors.icon03 } }
            }
            KvlIcon { x: 40; anchors.verticalCenter: parent.verticalCenter; codePoint: 61849; size: 20; color: row.roleColor }
            Column {
                x: 68
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 120
                Text { width: parent.width; elide: Text.ElideRight; text: row.name; font { family: Theme.controls.fontFamily; pixelSize: 14 } color: Theme.tokens.colors.text01 }
                Text { text: row.subtitle; font { family: Theme.controls.fontFamily; pixelSize: 12 } color: Theme.tokens.colors.text03 }
            }
            AppIconButton {
                objectName: "reorderDelete"
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                glyph: 0xF170
                iconSize: 20
                iconColor: Theme.tokens.colors.redPrimary
                opacity: row.deletable ? 1 : 0.5
                enabled: row.deletable
                tapHandler: function() {
                    if (!row.deletable) return
                    const id = row.roleId
                    DialogHost.showConfirmationRoute({ subtitle: Tr.rlDeleteFromList(row.name), dangerous: true, showCancel: true,
                                                       barrierDismissible: true, onOk: () => reorder.deleteRole(id) })
                }
            }
            Rectangle {
                visible: row.index < list.count - 1
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 68 }
                height: 1
                color: Theme.tokens.colors.fill02
            }
        }
        // Dragging a row by its handle moves it where it is dropped. The area lies in the list's content, so
        // its points are content points, as indexAt takes them.
        MouseArea {
            id: drag
            objectName: "reorderDrag"
            property bool active: false
            width: list.width
            height: Math.max(list.contentHeight, list.height)
            onPressed: (m) => {
                active = m.x < 40 && list.indexAt(m.x, m.y) >= 0
                list.dragFrom = active ? list.indexAt(m.x, m.y) : -1
                m.accepted = active
            }
            onReleased: (m) => {
                if (active) {
                    const to = list.indexAt(10, Math.max(0, Math.min(list.contentHeight - 1, m.y)))
                    if (list.dragFrom >= 0 && to >= 0) reorder.move(list.dragFrom, to)
                }
                active = false
                list.dragFrom = -1
            }
        }
    }
}
