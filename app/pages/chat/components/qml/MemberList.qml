// Member rows built for the layout in use: one row per user id, in order, with the form divider between rows.
// Portrait rows open the profile sheet; landscape rows keep the open state of their profile card.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Chat.Components

ListView {
    id: root
    objectName: "memberList"
    property var userIds: []
    property string channelId
    property string communityId
    property bool landscape: !DialogHost.mobileBrowser
    readonly property var colors: Theme.tokens.colors
    readonly property real dividerSpace: Theme.controls.dividerThickness

    interactive: false
    implicitHeight: contentHeight
    leftMargin: landscape ? 0 : 16
    rightMargin: landscape ? 0 : 16
    model: userIds
    delegate: Column {
        id: cell
        required property string modelData
        required property int index
        objectName: "memberCell_" + modelData
        width: root.width - root.leftMargin - root.rightMargin
        Rectangle {
            objectName: "memberDivider"
            visible: cell.index > 0
            width: parent.width
            height: visible ? root.dividerSpace : 0
            color: root.colors.schemesDividerSubtle
        }
        Loader {
            width: parent.width
            sourceComponent: root.landscape ? landscapeRow : portraitRow
            property string userId: cell.modelData
            property int rowIndex: cell.index
        }
    }

    Component {
        id: portraitRow
        ListItemWrap {
            id: wrap
            readonly property string userId: parent ? parent.userId : ""
            objectName: "memberRow_" + userId
            index: parent ? parent.rowIndex : 0
            length: root.count
            width: parent ? parent.width : 0
            ListItem {
                width: wrap.width
                rounded: false
                leading: Component {
                    RealtimeAvatar { userId: wrap.userId; size: 32; showUserInfoOnTap: false }
                }
                titleItem: Component {
                    RealtimeNickname {
                        userId: wrap.userId
                        showUserInfoOnTap: false
                        font.pixelSize: 14
                        font.weight: 600
                        color: root.colors.text01
                    }
                }
                trailing: Component { Item { width: 16; height: 1 } }
                tapHandler: () => ChatViews.showUserInfoSheet(wrap.userId, root.channelId)
            }
        }
    }

    Component {
        id: landscapeRow
        Item {
            id: row
            readonly property string userId: parent ? parent.userId : ""
            // The profile card's open state, kept across redraws of the row.
            property bool open: false
            objectName: "memberRow_" + userId
            width: parent ? parent.width : 0
            implicitHeight: item.implicitHeight
            Popover {
                objectName: "memberPopover"
                anchors.fill: parent
                position: 4
                isOpen: row.open
                onOpenChanged: (value) => row.open = value
                popup: Component {
                    UserInfoCard { userId: row.userId; channelId: root.channelId; communityId: root.communityId }
                }
            }
            ListItem {
                id: item
                width: row.width
                rounded: true
                leading: Component {
                    RealtimeAvatar { userId: row.userId; size: 36; showUserInfoOnTap: false }
                }
                titleItem: Component {
                    RealtimeNickname {
                        userId: row.userId
                        showUserInfoOnTap: false
                        font.pixelSize: 14
                        font.weight: 600
                        color: root.colors.text02
                    }
                }
                tapHandler: () => { row.open = true }
            }
        }
    }

    // The small profile card of a member beside the row.
    component UserInfoCard: Rectangle {
        id: card
        property string userId
        property string channelId
        property string communityId
        property int effectivePosition: -1
        property real arrowOffset: 0
        objectName: "memberProfileCard"
        implicitWidth: 240
        implicitHeight: 88
        radius: 12
        color: root.colors.schemesSurfaceContainerLowest
        border.color: root.colors.border01
        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 12
            RealtimeAvatar { userId: card.userId; size: 56; showUserInfoOnTap: false }
            RealtimeNickname {
                anchors.verticalCenter: parent.verticalCenter
                userId: card.userId
                showUserInfoOnTap: false
                font.pixelSize: 16
                font.weight: 600
            }
        }
    }
}
