// The friends pane: the search, the number shown, and a row per friend with "Messages" and "More".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.Friend

Item {
    id: pane
    objectName: "allFriendsWidget"
    required property FriendPagesState pages

    FriendListModel { id: friends }

    UiSearch {
        id: search
        objectName: "friendSearch"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        hintText: Tr.friendSearch
        onChanged: (text) => pane.pages.search(text)
    }
    Text {
        id: title
        objectName: "friendCountTitle"
        anchors { left: search.left; top: search.bottom; topMargin: 16 }
        text: Tr.friendCount(friends.count)
        font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.DemiBold }
        color: Theme.tokens.colors.text07
    }
    ListView {
        id: list
        objectName: "friendList"
        anchors { left: parent.left; right: parent.right; top: title.bottom; topMargin: 8; bottom: parent.bottom; leftMargin: 12; rightMargin: 12 }
        clip: true
        model: friends
        reuseItems: true
        delegate: FriendsListItem {
            id: rowItem
            required property int index
            width: ListView.view.width
            lastRow: index === friends.count - 1
            tapAction: () => pane.pages.openDm(userId)
            trailing: Component {
                Row {
                    spacing: 4
                    // The tooltips and the menu are made on first use: a list of many friends builds none.
                    WebIconButton {
                        id: messageButton
                        objectName: "friendMessage"
                        icon: 0xF15A
                        size: 32
                        onTap: () => pane.pages.openDm(rowItem.userId)
                        HoverTooltip { objectName: "friendMessageTip"; message: Tr.friendMessages; hovered: messageButton.hovered }
                    }
                    Item {
                        width: moreButton.width
                        height: moreButton.height
                        WebIconButton {
                            id: moreButton
                            objectName: "friendMore"
                            icon: 0xF182  // the font's "more"
                            size: 32
                            onTap: () => {
                                more.active = true
                                more.item.toggle()
                            }
                            HoverTooltip { message: Tr.friendMore; hovered: moreButton.hovered }
                        }
                        Loader {
                            id: more
                            anchors.fill: parent
                            active: false
                            sourceComponent: AppContextMenu {
                                objectName: "friendMoreMenu"
                                direction: 4
                                menuWidth: 200
                                items: {
                                    const blocked = pane.pages.hasBlocked && pane.pages.isBlocked(rowItem.userId)
                                    return [{ label: Tr.friendVideoCall, icon: 0xF1AB, enabled: !blocked,
                                              onTap: () => pane.pages.call(rowItem.userId, true) },
                                            { label: Tr.friendVoiceCall, icon: 0xF19D, enabled: !blocked,
                                              onTap: () => pane.pages.call(rowItem.userId, false) },
                                            { isDivider: true },
                                            { label: Tr.friendDelete, dangerous: true, onTap: () => pane.confirmDelete(rowItem.userId) }]
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    NoSearchResultsWidget {
        objectName: "friendsEmpty"
        visible: friends.count === 0
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom }
        message: Tr.friendNoResults
    }

    function confirmDelete(userId) {
        DialogHost.showConfirmationDialog({ title: Tr.friendDelete, subtitle: Tr.friendDeleteText,
                                            okText: Tr.friendDeleteButton, dangerous: true,
                                            onOk: () => pane.pages.deleteFriend(userId) })
    }
}
