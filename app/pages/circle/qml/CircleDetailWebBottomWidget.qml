// The desktop action bar under a post: a prompt button, the like control and the comment control in one row,
// padded 16 px unless told otherwise. Only the three controls react to taps.
import QtQuick
import Korvella.Design
import Korvella.Circle
import Korvella.Components

PermissionBuilder {
    id: gate
    required property CirclePostBar post
    property string promptText
    property bool videoMode: false
    property var padding: ({ left: 16, top: 16, right: 16, bottom: 16 })
    property Item backdrop: null
    width: parent ? parent.width : 600
    communityId: post.communityId
    channelId: post.circleId
    permissions: [Permission.PostComment]

    Rectangle {
        objectName: "webBar"
        width: gate.width
        height: 40 + gate.padding.top + gate.padding.bottom
        color: gate.videoMode ? "transparent" : Theme.tokens.colors.background01

        Loader {
            width: parent.width
            height: 72
            anchors.verticalCenter: parent.verticalCenter
            active: gate.videoMode
            sourceComponent: FrostedLayer { backdrop: gate.backdrop }
        }
        Rectangle {
            objectName: "promptButton"
            x: gate.padding.left
            y: gate.padding.top
            width: parent.width - x - controls.width - 24 - gate.padding.right
            height: 40
            radius: 20
            color: Theme.tokens.colors.fill01
            PostBarPrompt {
                x: 16
                width: parent.width - 32
                height: parent.height
                promptText: gate.promptText
                mayComment: gate.granted
            }
            TapHandler {
                cursorShape: Qt.PointingHandCursor
                onTapped: gate.post.prompt(gate.videoMode, gate.granted)
            }
        }
        Row {
            id: controls
            anchors.right: parent.right
            anchors.rightMargin: gate.padding.right
            y: gate.padding.top
            height: 40
            spacing: 20
            Row {
                objectName: "likeControl"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                LikeButton {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 28
                    liked: gate.post.liked
                    onTap: function(wanted) { gate.post.like(wanted) }
                }
                Text {
                    objectName: "likeCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: gate.post.likeText
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text02
                    TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: gate.post.like(!gate.post.liked) }
                }
            }
            Row {
                objectName: "commentControl"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF174; size: 28 }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: gate.post.commentText
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text02
                }
                TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: gate.post.comments(gate.videoMode) }
            }
        }
    }
}
