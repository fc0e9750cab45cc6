// The Chat tab of the mobile home: the conversations under a bar with the friends shortcut (its badge counting
// pending friend requests) and the add menu (create a group chat, add a friend, scan).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.List
import Korvella.Home.Profile

Rectangle {
    id: tab
    objectName: "conversationTab"
    color: Theme.tokens.colors.background01
    property bool mobileBrowser: DialogHost.mobileBrowser
    readonly property alias friendRequests: counts.friendRequests
    readonly property alias addMenu: menu

    DmPaneController { id: counts }
    ConversationTabActions { id: actions }

    Item {
        id: bar
        width: parent.width
        height: 44
        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: Tr.meChatTitle
            font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Row {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4
            KvlBadge {
                objectName: "chatFriendsBadge"
                show: counts.friendRequests > 0
                count: counts.friendRequests
                AppIconButton {
                    objectName: "chatFriends"
                    glyph: 0xF2CC
                    iconSize: 20
                    tapHandler: function() { actions.openFriends() }
                }
                // The badge around the icon takes taps too; the button keeps its own.
                TapHandler { onTapped: actions.openFriends() }
            }
            AppContextMenu {
                id: menu
                objectName: "chatAddMenu"
                width: 36
                height: 36
                menuWidth: 220
                direction: 4
                function labelOf(key) {
                    return key === "createGroup" ? Tr.dmListCreateGroupChat : key === "addFriend" ? Tr.dmMenuAddFriend : Tr.meScan
                }
                function iconOf(key) { return key === "createGroup" ? 0xF15A : key === "addFriend" ? 0xF198 : 0xF1A2 }
                function run(key) {
                    if (key === "createGroup") counts.createGroupChat()
                    else if (key === "addFriend") actions.addFriend()
                    else actions.scan()
                }
                function openMenu() {
                    items = actions.addMenu(tab.mobileBrowser).map(k => ({ label: labelOf(k), icon: iconOf(k), onTap: () => run(k) }))
                    computeAndOpenAnchor()
                }
                AppIconButton {
                    objectName: "chatAdd"
                    anchors.fill: parent
                    glyph: 0xF2AE
                    iconSize: 20
                    tapHandler: () => menu.openMenu()
                }
            }
        }
    }

    DirectMessageList {
        id: list
        objectName: "chatTabList"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        avatarSize: 48
        emptyView: null
    }
}
