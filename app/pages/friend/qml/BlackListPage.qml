// The phone layout's blocked users: what a block means, then a row per blocked user with "Remove".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

Rectangle {
    id: page
    objectName: "blackListPage"
    color: Theme.tokens.colors.background01
    readonly property alias model: blocked

    FriendPagesState { id: pagesState }
    BlockedListModel { id: blocked }

    SubtitleAppBar { id: bar; width: parent.width; title: Tr.friendBlacklistTitle }
    ListView {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; leftMargin: 16; rightMargin: 16 }
        clip: true
        model: blocked
        header: Item {
            width: ListView.view.width
            height: info.height + 32
            Rectangle {
                id: info
                y: 16
                width: parent.width
                height: infoText.implicitHeight + 24
                radius: 8
                color: Theme.tokens.colors.background02
                Column {
                    id: infoText
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 6
                    Text { width: parent.width; wrapMode: Text.Wrap; text: Tr.friendBlacklistHeading; font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold } color: Theme.tokens.colors.text01 }
                    Text { width: parent.width; wrapMode: Text.Wrap; text: Tr.friendBlacklistLines; font { family: Theme.controls.fontFamily; pixelSize: 13 } color: Theme.tokens.colors.text02 }
                }
            }
        }
        delegate: FriendsListItem {
            id: rowItem
            required property bool loaded
            width: ListView.view.width
            visible: loaded
            height: loaded ? implicitHeight : 0
            lastRow: true
            trailing: Component {
                AppFilledButton {
                    objectName: "removeBlock"
                    size: ButtonStyle.ButtonSize.Mini
                    label: Tr.friendRemove
                    pressHandler: () => new Promise(resolve => pagesState.unblock(rowItem.userId, resolve))
                }
            }
        }
    }
    NoSearchResultsWidget {
        objectName: "blackListEmpty"
        visible: blocked.count === 0
        anchors { left: parent.left; right: parent.right; top: bar.bottom; topMargin: 180; bottom: parent.bottom }
        message: Tr.friendBlacklistEmpty
    }
}
