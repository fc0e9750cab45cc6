// One member row: the live avatar and name (the bot tag for bots), the trailing control or a forward arrow,
// and under the name the member's role tags from the community record (none without one).
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.WebPc.Right

Item {
    id: item
    objectName: "memberRow_" + userId
    required property string userId
    required property string name
    required property bool bot
    property string communityId: ""
    property bool lastRow: false
    property Component trailing: null
    signal tapped()
    implicitHeight: column.implicitHeight + 24

    CommunityMemberRow { id: tags; communityId: item.communityId; userId: item.userId }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: item.tapped()
    }
    Column {
        id: column
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 6
        Row {
            width: parent.width
            spacing: 12
            RealtimeAvatar { id: avatar; userId: item.userId; size: 32; showUserInfoOnTap: false }
            RealtimeNickname {
                width: parent.width - 32 - 12 - 16 - 12
                anchors.verticalCenter: parent.verticalCenter
                userId: item.userId
                communityId: item.communityId
                showUserInfoOnTap: false
                userName: item.name
                userIsBot: item.bot
            }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: item.trailing !== null ? item.trailing : arrow
            }
        }
        Flow {
            x: 44
            width: parent.width - 44
            spacing: 6
            visible: tags.roles.length > 0
            Repeater {
                model: tags.roles
                RoleCardWidget {
                    required property var modelData
                    name: modelData.label
                    roleColor: modelData.iconColor
                }
            }
        }
    }
    Component { id: arrow; KvlIcon { codePoint: 61916; size: 16; color: Theme.tokens.colors.icon03 } }
    Rectangle {
        visible: !item.lastRow
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 60 }
        height: 0.5
        color: Theme.tokens.colors.line01
    }
}
