// The portrait action bar under a post: the prompt, the like control and the comment control, 52 px above the
// bottom safe-area inset. A tap beside the controls opens the comment input (or warns without the right); in
// video mode the bar talks to the video gallery over a frosted layer.
import QtQuick
import Korvella.Design
import Korvella.Circle
import Korvella.Components

PermissionBuilder {
    id: gate
    required property CirclePostBar post
    property string promptText
    property bool videoMode: false
    property real bottomPadding: 0
    property Item backdrop: null
    width: parent ? parent.width : 360
    communityId: post.communityId
    channelId: post.circleId
    permissions: [Permission.PostComment]

    Item {
        objectName: "portraitBar"
        width: gate.width
        height: 52 + gate.bottomPadding

        Loader {
            anchors.fill: parent
            active: gate.videoMode
            sourceComponent: FrostedLayer { backdrop: gate.backdrop }
        }
        // Beside the controls only: they answer their own taps.
        TapHandler {
            onTapped: function(point) {
                if (!controls.contains(controls.mapFromItem(parent, point.position)))
                    gate.post.prompt(gate.videoMode, gate.granted)
            }
        }
        Rectangle {
            objectName: "promptField"
            x: 16
            y: 8
            width: parent.width - x - controls.width - 24
            height: 36
            radius: 18
            color: Theme.tokens.colors.fill01
            PostBarPrompt {
                x: 14
                width: parent.width - 28
                height: parent.height
                promptText: gate.promptText
                mayComment: gate.granted
            }
        }
        Row {
            id: controls
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 6
            spacing: 20
            Column {
                objectName: "likeControl"
                LikeButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 24
                    liked: gate.post.liked
                    onTap: function(wanted) { gate.post.like(wanted) }
                }
                Text {
                    objectName: "likeCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: gate.post.likeText
                    font.pixelSize: 10
                    color: Theme.tokens.colors.text02
                    TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: gate.post.like(!gate.post.liked) }
                }
            }
            Column {
                objectName: "commentControl"
                KvlIcon { anchors.horizontalCenter: parent.horizontalCenter; codePoint: 0xF174; size: 24 }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: gate.post.commentText
                    font.pixelSize: 10
                    color: Theme.tokens.colors.text02
                }
                TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: gate.post.comments(gate.videoMode) }
            }
        }
    }
}
