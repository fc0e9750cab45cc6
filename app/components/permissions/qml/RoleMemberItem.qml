// A member in the member selection: the avatar, the nickname and under it one tag per role the member holds
// (ids of roles not held are skipped), and a chevron. The page wraps it in its own tap handler.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    property string communityId: ""
    // {userId, nickname, avatar, roles: [role ids]}
    property var user: ({})
    readonly property var tags: RoleViews.rolesOf(communityId, user.roles || [])
    objectName: "roleMemberItem_" + (user.userId || "")
    implicitWidth: 400
    implicitHeight: column.implicitHeight + 24

    Avatar {
        x: 16
        y: 12
        url: row.user.avatar || ""
        size: 32
        radius: 16
    }
    Column {
        id: column
        x: 60
        y: 12
        width: parent.width - 60 - 40
        spacing: 12
        Text {
            objectName: "roleMemberName"
            width: parent.width
            text: row.user.nickname || ""
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Flow {
            objectName: "roleMemberTags"
            visible: row.tags.length > 0
            width: parent.width
            spacing: 8
            Repeater {
                model: row.tags
                delegate: Rectangle {
                    required property var modelData
                    width: tagRow.implicitWidth + 16
                    height: 26
                    radius: 13
                    color: "transparent"
                    border.width: 0.5
                    border.color: Theme.tokens.colors.line03
                    Row {
                        id: tagRow
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        KvlIcon { codePoint: 0xF199; size: 16; color: modelData.color; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.name
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 16
                            color: Theme.tokens.colors.text02
                        }
                    }
                }
            }
        }
    }
    KvlIcon {
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF1DC
        size: 16
        color: Theme.tokens.colors.icon03
    }
}
