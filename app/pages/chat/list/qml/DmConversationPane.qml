// The desktop home's centre pane for direct messages: the friends entry with its pending-request badge, the
// "Chat" header with the group creation button, then the conversation list.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.List

Item {
    id: pane
    objectName: "dmConversationPane"
    readonly property var colors: Theme.tokens.colors
    readonly property alias list: list
    // Told when the group creation sheet opens.
    signal createGroupChatRequested()

    DmPaneController { id: paneController }

    DirectMessageList {
        id: list
        anchors.fill: parent
        avatarSize: 36
        headerViews: Column {
            width: list.width
            topPadding: 8
            Item {
                width: parent.width
                height: 44
                Rectangle {
                    id: friendRow
                    objectName: "dmFriendRow"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    radius: 8
                    color: paneController.friendsSelected ? pane.colors.stateLayersOnSurfaceOpacity10
                           : (friendHover.hovered ? pane.colors.stateLayersOnSurfaceOpacity08 : "transparent")
                    HoverHandler { id: friendHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: paneController.openFriends() }
                    KvlIcon {
                        id: friendIcon
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 0xF2CC
                        size: 20
                        color: pane.colors.schemesOnSurface
                    }
                    Text {
                        anchors.left: friendIcon.right
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: Tr.dmListFriend
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: pane.colors.text01
                    }
                    KvlBadge {
                        objectName: "dmFriendBadge"
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        show: paneController.friendRequests > 0
                        count: paneController.friendRequests
                    }
                }
            }
            Item {
                width: parent.width
                height: 40
                Text {
                    objectName: "dmChatHeader"
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.dmListChat
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: pane.colors.text03
                }
                Rectangle {
                    objectName: "dmCreateGroupChat"
                    readonly property string label: Tr.dmListCreateGroupChat
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    radius: 10
                    color: createHover.hovered ? pane.colors.stateLayersOnSurfaceOpacity08 : "transparent"
                    Accessible.name: label
                    HoverHandler { id: createHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler {
                        onTapped: {
                            pane.createGroupChatRequested()
                            paneController.createGroupChat()
                        }
                    }
                    Text {
                        anchors.centerIn: parent
                        text: "+"
                        font.pixelSize: 18
                        color: pane.colors.text03
                    }
                }
            }
        }
    }
}
