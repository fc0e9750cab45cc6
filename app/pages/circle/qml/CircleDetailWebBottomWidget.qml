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
    // Looked up once for the bar: each lookup makes a theme object for its item.
    readonly property var colors: Theme.tokens.colors

    Rectangle {
        objectName: "webBar"
        width: gate.width
        height: 40 + gate.padding.top + gate.padding.bottom
        color: gate.videoMode ? "transparent" : gate.colors.background01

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
            color: gate.colors.fill01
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
                // The counts are painted lines: a Text item lays out and builds its glyph node for each.
                KvlRowText {
                    objectName: "likeCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: gate.post.likeText
                    pixelSize: 14
                    color: gate.colors.text02
                    TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: gate.post.like(!gate.post.liked) }
                }
            }
            Row {
                objectName: "commentControl"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF174; size: 28 }
                KvlRowText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: gate.post.commentText
                    pixelSize: 14
                    color: gate.colors.text02
                }
                TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: gate.post.comments(gate.videoMode) }
            }
        }
    }
}
