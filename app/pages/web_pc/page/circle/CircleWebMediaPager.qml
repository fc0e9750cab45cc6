// The desktop post dialog's media pane: one page per attachment, an image fitted in its circle ratio (the
// small size first, then the full one) opening the previewer, the first video playing in place. With more
// than one page, dots near the bottom and an arrow at each side.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Circle

Rectangle {
    id: pane
    objectName: "circleWebMediaPane"
    required property CirclePostDetail detail
    readonly property alias pager: pager
    readonly property var media: detail.images
    // Looked up once for the pane: each lookup makes a theme object for its item.
    readonly property var colors: Theme.tokens.colors
    color: colors.fill01
    clip: true

    // Only the first attachment is ever played.
    CircleWebVideo {
        id: video
        url: pane.media.length > 0 && pane.media[0].isVideo ? pane.media[0].videoUrl : ""
    }

    ListView {
        id: pager
        objectName: "circleWebMediaPager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        model: pane.media
        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            width: pager.width
            height: pager.height
            // The box of the attachment's ratio, fitted inside the pane.
            readonly property real ratio: modelData.ratio > 0 ? modelData.ratio : 16 / 9
            readonly property real boxWidth: Math.min(width, height * ratio)
            Item {
                id: box
                anchors.centerIn: parent
                width: cell.boxWidth
                height: cell.boxWidth / cell.ratio
                AppImage {
                    objectName: "circleWebMediaImage"
                    visible: !cell.modelData.isVideo
                    anchors.fill: parent
                    url: cell.modelData.url
                    fit: AppImage.Contain
                }
                TapHandler {
                    enabled: !cell.modelData.isVideo
                    cursorShape: Qt.PointingHandCursor
                    onTapped: pane.detail.openMedia(cell.index, "circle_detail")
                }
            }
            // Only a video's page makes a player.
            Component.onCompleted: if (modelData.isVideo) player.createObject(box, { cell: cell })
        }
    }
    Component {
        id: player
        KvlVideoPlayer {
            required property Item cell
            objectName: "circleWebVideo"
            anchors.fill: parent
            controller: cell.index === 0 ? video.player : null
            cover: cell.modelData.url
            videoWidth: cell.modelData.width || 0
            videoHeight: cell.modelData.height || 0
            showControls: true
        }
    }

    Row {
        objectName: "circleWebMediaDots"
        visible: pane.media.length > 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        spacing: 6
        Repeater {
            model: Math.min(5, pane.media.length)
            Rectangle {
                required property int index
                readonly property int first: Math.max(0, Math.min(pager.currentIndex - 2, pane.media.length - 5))
                width: 6
                height: 6
                radius: 3
                color: first + index === pager.currentIndex ? pane.colors.primary01 : pane.colors.fill05
            }
        }
    }
    component Arrow: Rectangle {
        id: arrow
        property int glyph
        property int step
        readonly property int target: Math.round(pager.contentX / Math.max(1, pager.width)) + step
        visible: pane.media.length > 1
        enabled: target >= 0 && target < pane.media.length
        opacity: enabled ? 1 : 0.4
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: 16
        color: "#66000000"
        KvlGlyph { anchors.centerIn: parent; codePoint: arrow.glyph; size: 18; color: "white" }
        TapHandler {
            cursorShape: Qt.PointingHandCursor
            onTapped: pager.currentIndex = arrow.target
        }
    }
    Arrow { objectName: "circleWebMediaPrevious"; x: 12; glyph: 0xF10E; step: -1 }
    Arrow { objectName: "circleWebMediaNext"; x: pane.width - width - 12; glyph: 0xF1DC; step: 1 }
}
