// "Published Posts": up to four of the user's latest posts in the circle, the count at the end of the title;
// a tap opens the user's post list. Hidden without posts, or for a blocked user.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: root
    objectName: "userInfoPostsSection"
    required property QtObject sections
    readonly property var posts: sections.posts
    clip: true
    implicitHeight: posts.length > 0 ? column.implicitHeight : 0
    Behavior on implicitHeight { NumberAnimation { duration: 200 } }
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: root.sections.openPosts()
    }
    Column {
        id: column
        width: parent.width
        UserInfoSheetSectionTitle {
            width: parent.width
            title: Tr.profilePostsTab
            trailing: Component {
                Row {
                    spacing: 4
                    Text {
                        objectName: "postsTotal"
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(root.sections.postsTotal)
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text03
                    }
                    KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF1DC; size: 16; color: Theme.tokens.colors.icon03 }
                }
            }
        }
        ContentStrip {
            x: 16
            width: parent.width - 32
            count: root.posts.length
            cell: Component {
                Item {
                    property int cellIndex: 0
                    readonly property var post: root.posts[cellIndex]
                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        visible: !parent.post.cover
                        color: Theme.tokens.colors.fill01
                        Text {
                            anchors.fill: parent
                            anchors.margins: 6
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: parent.parent.post.title || " "
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 12
                            color: Theme.tokens.colors.text02
                        }
                    }
                    AppImage {
                        anchors.fill: parent
                        visible: !!parent.post.cover
                        url: parent.post.cover || ""
                        radius: 4
                        placeholderColor: Theme.tokens.colors.fill01
                    }
                    // A video post's mark.
                    Rectangle {
                        visible: !!parent.post.video
                        anchors.centerIn: parent
                        width: 32
                        height: 32
                        radius: 16
                        color: "#80000000"
                        Text { anchors.centerIn: parent; text: "\u25B6"; color: "white"; font.pixelSize: 14 }
                    }
                }
            }
        }
    }
}
