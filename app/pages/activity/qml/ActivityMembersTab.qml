// One tab of the members page: the count line over a paged list of live avatars and names, pulled to refresh;
// the network error alone when the first page fails, "Reload" when a later one does. A row opens nothing.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

Item {
    id: tab

    property alias channelId: members.channelId
    property alias activityId: members.activityId
    property alias memberType: members.memberType
    property bool desktop: true
    readonly property alias model: members
    readonly property alias list: list

    ActivityMembersModel { id: members }

    EmptyView {
        objectName: "activityMembersError"
        visible: members.phase === "error"
        anchors.centerIn: parent
        width: parent.width
        size: "large"
        illustration: "EmptyGray"
        title: Tr.activityNetworkError
    }

    Text {
        id: countLine
        objectName: "activityMembersCount"
        visible: members.phase !== "error"
        x: tab.desktop ? 24 : 16
        y: 16
        text: members.countText
        color: Theme.tokens.colors.text03
        font.pixelSize: tab.desktop ? 16 : 14
        font.weight: tab.desktop ? Font.Normal : Font.DemiBold
    }

    LoadingIndicator {
        visible: members.phase === "loading"
        anchors.centerIn: parent
    }

    Rectangle {
        id: frame
        visible: members.phase === "shown"
        anchors {
            left: parent.left; right: parent.right; top: countLine.bottom; bottom: parent.bottom
            topMargin: tab.desktop ? 8 : 12
            leftMargin: tab.desktop ? 0 : 16; rightMargin: tab.desktop ? 0 : 16; bottomMargin: tab.desktop ? 0 : 16
        }
        radius: tab.desktop ? 0 : 12
        color: tab.desktop ? "transparent" : Theme.tokens.colors.fill04

        EmptyView {
            objectName: "activityMembersEmpty"
            visible: members.count === 0
            anchors.centerIn: parent
            width: parent.width
            size: "medium"
            illustration: "EmptyGray"
            title: members.emptyTitle
            text: members.emptyText
        }

        ListView {
            id: list
            objectName: "activityMembersList"
            anchors.fill: parent
            clip: true
            model: members
            boundsBehavior: Flickable.DragOverBounds
            // A pull past the top fetches the list again from its first page.
            onDragEnded: if (contentY < originY - 64) members.refresh()
            delegate: Item {
                id: row
                required property string userId
                required property string nickname
                required property int index
                objectName: "activityMember_" + userId
                width: ListView.view.width
                height: 56
                // The next page is asked for as the last rows come into view.
                Component.onCompleted: if (index >= members.count - 3) members.loadMore()
                RealtimeAvatar {
                    id: avatar
                    x: tab.desktop ? 24 : 12
                    anchors.verticalCenter: parent.verticalCenter
                    userId: row.userId
                    size: 36
                    showUserInfoOnTap: true
                }
                RealtimeNickname {
                    anchors { left: avatar.right; leftMargin: 12; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    objectName: "activityMemberName"
                    userId: row.userId
                    userName: row.nickname
                    showUserInfoOnTap: true
                    font: Qt.font({ family: Theme.controls.fontFamily, pixelSize: tab.desktop ? 16 : 14,
                                    weight: tab.desktop ? Font.Normal : Font.DemiBold })
                    color: tab.desktop ? Theme.tokens.colors.text02 : Theme.tokens.colors.text01
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: tab.desktop ? 8 : 0; rightMargin: tab.desktop ? 8 : 0 }
                    height: 1
                    color: Theme.tokens.colors.line04
                }
            }
            footer: Item {
                width: ListView.view ? ListView.view.width : 0
                height: members.loadMoreFailed || members.loadingMore ? 48 : 0
                AppTextButton {
                    objectName: "activityMembersReload"
                    visible: members.loadMoreFailed && !members.loadingMore
                    anchors.centerIn: parent
                    label: Tr.activityReload
                    pressHandler: () => members.loadMore()
                }
                LoadingIndicator {
                    visible: members.loadingMore
                    anchors.centerIn: parent
                }
            }
        }
    }
}
