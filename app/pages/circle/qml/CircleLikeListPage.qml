// The users who liked a post, 50 a page as the list reaches its end: rows of live avatar and name, "No likes at
// the moment" when there are none, and the bad-connection view with "Reload" when the first page failed.
import QtQuick
import Korvella.Design
import Korvella.Circle
import Korvella.L10n
import Korvella.Components

Item {
    id: page
    property string circleId
    property string postId
    property string communityId
    property bool mobileBrowser: false
    property real listPadding: 0
    readonly property alias likes: likes

    CircleLikeList {
        id: likes
        circleId: page.circleId
        postId: page.postId
    }

    ListView {
        id: rows
        objectName: "likeRows"
        anchors.fill: parent
        anchors.margins: page.listPadding
        visible: !likes.empty && !likes.failed
        clip: true
        model: likes
        delegate: Item {
            required property string userId
            required property int index
            width: rows.width
            height: 56
            RealtimeAvatar {
                id: avatar
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                userId: parent.userId
                size: 36
                showUserInfoOnTap: true
            }
            RealtimeNickname {
                anchors.left: avatar.right
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                userId: parent.userId
                showUserInfoOnTap: false
                communityId: page.communityId
                color: Theme.tokens.colors.text01
                font.pixelSize: page.mobileBrowser ? 16 : 14
                font.weight: page.mobileBrowser ? Font.DemiBold : Font.Normal
            }
            Rectangle {
                visible: page.mobileBrowser && index > 0
                width: parent.width - 16
                x: 16
                height: 1
                color: Theme.tokens.colors.fill02
            }
        }
        footer: Item {
            width: rows.width
            height: likes.busy ? 44 : 0
            ListLoadingView { anchors.fill: parent; visible: likes.busy }
        }
        onContentYChanged: if (contentHeight - (contentY + height) < 100) likes.loadMore()
        onCountChanged: if (contentHeight <= height) fill.restart()
        Timer { id: fill; interval: 0; onTriggered: likes.loadMore() }
    }
    EmptyWidget {
        objectName: "noLikes"
        anchors.centerIn: parent
        visible: likes.empty
        text: Tr.circleNoLikes
    }
    BadConnectionWidget {
        anchors.centerIn: parent
        visible: likes.failed
        reload: function() { likes.reload() }
    }
}
