// The panel over a video's lower edge: the author, one line of the post that a tap expands into its title,
// text and publication time, the playback bar and the action bar in video mode. The bar's comment controls
// open the post's sheet; the prompt opens its input too, for a viewer who may comment.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

Item {
    id: panel
    required property var post          // CircleVideoGalleryView.postAt of the post
    property string circleId
    property string communityId
    property var player: null           // the post's design player
    property real screenHeight: 760
    property bool expanded: false
    // How long the input waits after the sheet opens; tests keep it.
    property int focusDelay: 200
    readonly property alias bar: bar
    implicitHeight: content.implicitHeight
    signal sheetOpened(bool focusInput)

    CirclePostBar {
        id: bar
        circleId: panel.circleId
        postId: panel.post.postId || ""
    }
    CircleVideoPanel {
        id: hub
        circleId: panel.circleId
        postId: panel.post.postId || ""
        communityId: panel.communityId
        onSheetRequested: (focusLater) => {
            panel.openSheet()
            if (focusLater) focusTimer.restart()
            panel.sheetOpened(focusLater)
        }
    }
    Timer { id: focusTimer; interval: panel.focusDelay; onTriggered: hub.focusInput() }

    function openSheet() {
        DialogHost.showSheet({ child: sheet })
    }
    Component {
        id: sheet
        CircleVideoTabDialog {
            width: panel.width
            height: panel.screenHeight * 0.8
            circleId: panel.circleId
            postId: panel.post.postId || ""
            communityId: panel.communityId
        }
    }

    Column {
        id: content
        width: parent.width
        Item {
            objectName: "videoPanelTapArea"
            width: parent.width
            height: header.height + 8 + text.height + 8
            TapHandler { onTapped: panel.expanded = !panel.expanded }
            Row {
                id: header
                x: 16
                spacing: 8
                RealtimeAvatar { userId: panel.post.authorId || ""; size: 40; showUserInfoOnTap: false }
                RealtimeNickname {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, panel.width - 88)
                    userId: panel.post.authorId || ""
                    communityId: panel.communityId
                    showUserInfoOnTap: false
                    color: "white"
                }
            }
            Item {
                id: text
                x: 16
                y: header.height + 8
                width: parent.width - 32
                height: panel.expanded ? Math.min(full.implicitHeight, panel.screenHeight / 2) : line.implicitHeight
                clip: true
                Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                Text {
                    id: line
                    objectName: "videoPanelLine"
                    visible: !panel.expanded
                    width: parent.width
                    text: panel.post.collapsedText || ""
                    textFormat: Text.MarkdownText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 14
                }
                Flickable {
                    objectName: "videoPanelFull"
                    visible: panel.expanded
                    anchors.fill: parent
                    contentHeight: full.implicitHeight
                    Column {
                        id: full
                        width: parent.width
                        spacing: 6
                        Text {
                            visible: (panel.post.title || "") !== ""
                            width: parent.width
                            text: panel.post.title || ""
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            wrapMode: Text.Wrap
                            color: "white"
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                        }
                        Text {
                            visible: (panel.post.content || "") !== ""
                            width: parent.width
                            text: panel.post.content || ""
                            textFormat: Text.MarkdownText
                            wrapMode: Text.Wrap
                            color: "white"
                            font.pixelSize: 14
                        }
                        Text {
                            visible: text !== ""
                            text: panel.post.publishedText || ""
                            color: Qt.rgba(1, 1, 1, 0.6)
                            font.pixelSize: 12
                        }
                    }
                }
                Rectangle {
                    visible: panel.expanded
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: collapse.implicitWidth + 12
                    height: 20
                    radius: 10
                    color: Qt.rgba(0, 0, 0, 0.5)
                    Text {
                        id: collapse
                        anchors.centerIn: parent
                        text: Tr.circleCollapse
                        color: "white"
                        font.pixelSize: 12
                    }
                }
            }
        }
        // The playback bar: played white, the rest dim; dragging seeks.
        Item {
            objectName: "videoProgress"
            width: parent.width
            height: 5 + 7
            readonly property real fraction: panel.player && panel.player.duration > 0
                                             ? Math.min(1, panel.player.position / panel.player.duration) : 0
            Rectangle {
                id: track
                y: 5
                width: parent.width
                height: 7
                color: Qt.rgba(1, 1, 1, 0.2)
                Rectangle { width: parent.width * parent.parent.fraction; height: parent.height; color: "white" }
            }
            DragHandler {
                target: null
                xAxis.enabled: true
                yAxis.enabled: false
                onCentroidChanged: if (active && panel.player && panel.player.duration > 0)
                    panel.player.seekTo(panel.player.duration * Math.max(0, Math.min(1, centroid.position.x / track.width)))
            }
        }
        CircleDetailBottomWidget {
            width: parent.width
            post: bar
            promptText: ""
            videoMode: true
            Theme.mode: Theme.Dark
        }
    }
}
