// The user's posts in the community's circle: three columns of cards, 20 a page, the next page at the end.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.MemberList

Item {
    id: tab
    objectName: "userPostsTab"
    property string circleId: ""
    property string userId: ""
    readonly property alias model: posts

    UserPostsModel {
        id: posts
        circleId: tab.circleId
        userId: tab.userId
    }

    // The states besides the grid are made only when shown: the tab opens straight into its grid.
    Loader {
        anchors.fill: parent
        active: tab.circleId !== "" && posts.state === "failed"
        sourceComponent: BadConnectionWidget { reload: () => posts.reload() }
    }
    Loader {
        anchors.centerIn: parent
        active: tab.circleId !== "" && posts.state === "loading"
        sourceComponent: LoadingIndicator2 { size: 32 }
    }
    Loader {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        active: posts.state === "ready" && posts.count === 0
        sourceComponent: EmptyWidget {
            objectName: "userPostsEmpty"
            size: "medium"
            text: Tr.profileNoPosts
        }
    }
    GridView {
        id: grid
        objectName: "userPostsGrid"
        visible: posts.state === "ready" && posts.count > 0
        anchors.fill: parent
        anchors.topMargin: 18
        anchors.rightMargin: 36 - 16
        clip: true
        model: posts
        cellWidth: Math.floor(width / 3)
        cellHeight: Math.round(cellWidth * 0.75) + 88
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollBar.vertical: KvlScrollBar {}
        onAtYEndChanged: if (atYEnd && posts.pageStatus === "hasMore") posts.loadMore()
        footer: Item {
            width: grid.width
            height: posts.pageStatus === "loading" ? 48 : 16
            Loader {
                anchors.centerIn: parent
                active: posts.pageStatus === "loading"
                sourceComponent: LoadingIndicator2 { size: 24 }
            }
        }
        delegate: Item {
            id: cell
            required property int index
            required property string postId
            required property string text
            required property string cover
            required property var likes
            width: grid.cellWidth
            height: grid.cellHeight
            Rectangle {
                objectName: "userPostCard"
                x: 0
                width: parent.width - 16
                height: parent.height - 16
                radius: 8
                // Clipped, and the picture made, only for a post with a cover: a text card is two items.
                clip: cell.cover !== ""
                color: Theme.tokens.colors.background01
                border.color: Theme.tokens.colors.border01
                Loader {
                    id: coverImage
                    active: cell.cover !== ""
                    width: parent.width
                    height: active ? Math.round(parent.width * 0.75) : 0
                    sourceComponent: AppImage { url: cell.cover }
                }
                Text {
                    objectName: "userPostText"
                    x: 12
                    y: coverImage.height + 8
                    width: parent.width - 24
                    height: parent.height - y - 8
                    text: cell.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text01
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: posts.open(cell.index)
                }
            }
        }
    }
}
