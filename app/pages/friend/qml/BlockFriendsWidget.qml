// The blocked users: their own search, what a block means, the count and an "Unblock" per row.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

Item {
    id: pane
    objectName: "blockFriendsWidget"
    required property FriendPagesState pages
    readonly property alias model: blocked

    BlockedListModel { id: blocked }

    UiSearch {
        id: search
        objectName: "blockedSearch"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        hintText: Tr.friendSearch
        onChanged: (text) => blocked.search(text)
    }
    Rectangle {
        id: intro
        anchors { left: search.left; right: search.right; top: search.bottom; topMargin: 16 }
        height: introContent.implicitHeight + 32
        radius: 8
        color: "transparent"
        border { width: 1; color: Theme.tokens.colors.line03 }
        Column {
            id: introContent
            x: 16; y: 16
            width: parent.width - 32
            spacing: 12
            Text {
                text: Tr.friendBlockIntro
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Grid {
                columns: 2
                columnSpacing: 24
                rowSpacing: 8
                width: parent.width
                Repeater {
                    model: [[0xF15A, Tr.friendBlockNoMessages], [0xF1BE, Tr.friendBlockCollapsed],
                            [0xF2CC, Tr.friendBlockNoRequests], [0xF145, Tr.friendBlockNoProfile]]
                    delegate: Row {
                        required property var modelData
                        spacing: 8
                        width: (introContent.width - 24) / 2
                        KvlIcon { codePoint: modelData[0]; size: 16; color: Theme.tokens.colors.icon03 }
                        Text {
                            width: parent.width - 24
                            wrapMode: Text.Wrap
                            text: modelData[1]
                            font { family: Theme.controls.fontFamily; pixelSize: 12 }
                            color: Theme.tokens.colors.text02
                        }
                    }
                }
            }
        }
    }
    Text {
        id: title
        objectName: "blockedCountTitle"
        anchors { left: search.left; top: intro.bottom; topMargin: 16 }
        text: Tr.friendBlockedCount(blocked.count)
        font { family: Theme.controls.fontFamily; pixelSize: 12; weight: Font.DemiBold }
        color: Theme.tokens.colors.text07
    }
    ListView {
        objectName: "blockedList"
        anchors { left: parent.left; right: parent.right; top: title.bottom; topMargin: 8; bottom: parent.bottom; leftMargin: 12; rightMargin: 12 }
        clip: true
        model: blocked
        delegate: FriendsListItem {
            id: rowItem
            required property int index
            required property bool loaded
            width: ListView.view.width
            visible: loaded
            height: loaded ? implicitHeight : 0
            lastRow: index === blocked.count - 1
            trailing: Component {
                AppOutlinedButton {
                    objectName: "unblockButton"
                    size: ButtonStyle.ButtonSize.Small
                    label: Tr.friendUnblock
                    pressHandler: () => new Promise(resolve => pane.pages.unblock(rowItem.userId, resolve))
                }
            }
        }
    }
    NoSearchResultsWidget {
        objectName: "blockedEmpty"
        visible: blocked.count === 0
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom }
        message: blocked.keyword !== "" ? Tr.friendNoResults : Tr.friendNoBlocked
    }
}
