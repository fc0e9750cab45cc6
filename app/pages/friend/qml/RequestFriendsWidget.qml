// The requests pane: received and sent requests in two tabs, each list kept while the other tab is shown.
import QtQuick
import Korvella.Design
import Korvella.Friend

Item {
    id: pane
    objectName: "requestFriendsWidget"
    required property FriendPagesState pages
    property int tab: 0

    Row {
        id: tabs
        x: 24
        height: 44
        spacing: 24
        Repeater {
            model: [pane.pages.receivedTabText, pane.pages.sentTabText]
            delegate: Item {
                required property int index
                required property string modelData
                objectName: index === 0 ? "receivedTab" : "sentTab"
                readonly property string text: modelData
                width: label.implicitWidth
                height: tabs.height
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: modelData
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: pane.tab === index ? Font.DemiBold : Font.Normal }
                    color: pane.tab === index ? Theme.tokens.colors.primary02 : Theme.tokens.colors.text02
                }
                Rectangle { visible: pane.tab === index; anchors.bottom: parent.bottom; width: parent.width; height: 2; color: Theme.tokens.colors.primary02 }
                TapHandler { onTapped: pane.tab = index }
            }
        }
    }
    FriendRequestListView {
        anchors { top: tabs.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: pane.tab === 0
        received: true
        pages: pane.pages
    }
    Loader {
        anchors { top: tabs.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        active: pane.tab === 1 || item !== null
        visible: pane.tab === 1
        sourceComponent: FriendRequestListView { received: false; pages: pane.pages }
    }
}
