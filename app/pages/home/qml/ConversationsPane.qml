// The centre pane while the rail's conversations are selected: the conversation search bar over the list; its
// results open under the field while it has the keyboard.
import QtQuick
import Korvella.Design
import Korvella.Chat.List
import Korvella.Home.Search

Item {
    Item {
        id: dmSearchBar
        objectName: "dmSearchBar"
        width: parent.width
        height: 54
        SearchPopListWidget {
            objectName: "dmSearchBarField"
            anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 8; bottomMargin: 8 }
        }
    }
    Rectangle {
        id: dmSearchDivider
        anchors { top: dmSearchBar.bottom; left: parent.left; right: parent.right }
        height: 1
        color: Theme.tokens.colors.border01
    }
    DmConversationPane {
        anchors { top: dmSearchDivider.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
    }
}
