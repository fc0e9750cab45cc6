// The phone layout's friend requests: "Received" (with a dot while any wait) and "Sent", each list kept while the
// other shows; the bar's action opens who may send requests.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Friend

Rectangle {
    id: page
    objectName: "friendRequestProcessingPage"
    color: Theme.tokens.colors.background01
    property int tab: 0
    readonly property alias state_: pagesState

    FriendPagesState { id: pagesState }

    function openSettings() {
        DialogHost.showSheet({ title: Tr.friendRequestSettings, child: settingsComponent })
    }
    Component { id: settingsComponent; FriendRequestSettingsPage {} }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.friendRequestTitle
        actions: [AppBarAction { glyph: 0xF108; tapHandler: () => page.openSettings() }]
    }
    Row {
        id: tabs
        anchors { horizontalCenter: parent.horizontalCenter; top: bar.bottom; topMargin: 8 }
        spacing: 8
        Repeater {
            model: [Tr.friendReceived, Tr.friendSent]
            delegate: AppOutlinedButton {
                required property int index
                required property string modelData
                objectName: index === 0 ? "receivedTab" : "sentTab"
                size: ButtonStyle.ButtonSize.Small
                selected: page.tab === index
                label: modelData
                pressHandler: () => { page.tab = index }
                KvlBadgeDot { visible: index === 0 && pagesState.receivedCount > 0; anchors { right: parent.right; top: parent.top } }
            }
        }
    }
    FriendRequestListView {
        anchors { top: tabs.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: page.tab === 0
        received: true
        portrait: true
        pages: pagesState
    }
    Loader {
        anchors { top: tabs.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
        active: page.tab === 1 || item !== null
        visible: page.tab === 1
        sourceComponent: FriendRequestListView { received: false; portrait: true; pages: pagesState }
    }
}
