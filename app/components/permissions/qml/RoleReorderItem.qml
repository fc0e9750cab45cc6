// A role in the reorder list: its glyph in the role's colour, the name, the member count and a red delete
// button. Roles the service manages (everyone, admin, super-admin, bot) show the button at half opacity and
// it takes no taps. A confirmed deletion runs `afterDelete`.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    property string communityId: ""
    // As RoleViews.role gives it.
    property var role: ({})
    property int memberCount: 0
    property bool divider: true
    property int position: 0
    property int count: 1
    property var afterDelete: null
    readonly property bool deletable: !!role.deletable
    objectName: "roleReorderItem_" + (role.roleId || "")
    implicitWidth: 400
    implicitHeight: 60

    Rectangle {
        anchors.fill: parent
        color: Theme.tokens.colors.background03
        // The grouped section's first and last rows round its ends.
        radius: row.count > 0 && (row.position === 0 || row.position === row.count - 1) ? 12 : 0
    }
    KvlIcon {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF199
        size: 24
        color: row.role.color || Theme.tokens.colors.text01
    }
    Column {
        x: 52
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 52 - 56
        Text {
            width: parent.width
            text: row.role.name || ""
            elide: Text.ElideRight
            font.family: Theme.controls.fontFamily
            font.pixelSize: 15
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "roleMemberCount"
            text: RoleViews.memberCountText(row.memberCount)
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text03
        }
    }
    Rectangle {
        objectName: "roleDeleteButton"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        radius: 14
        color: Theme.tokens.colors.redPrimary
        opacity: row.deletable ? 1 : 0.5
        KvlIcon { anchors.centerIn: parent; codePoint: 0xF170; size: 16; color: "white" }
        TapHandler {
            enabled: row.deletable
            onTapped: RoleViews.confirmDelete(row.communityId, row.role.roleId, () => {
                if (typeof row.afterDelete === "function") row.afterDelete()
            })
        }
    }
    Rectangle {
        visible: row.divider
        anchors.bottom: parent.bottom
        x: 52
        width: parent.width - 52
        height: 0.5
        color: Theme.tokens.colors.line03
    }
}
