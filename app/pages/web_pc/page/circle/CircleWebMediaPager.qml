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
    // The dialog's theme colours.
    required property var colors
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

    // The dots and the arrows, drawn by one item.
    CircleWebPagerMarks {
        anchors.fill: parent
        count: pane.media.length
        currentIndex: pager.currentIndex
        page: Math.round(pager.contentX / Math.max(1, pager.width))
        dotColor: pane.colors.fill05
        currentDotColor: pane.colors.primary01
        onStepped: (index) => pager.currentIndex = index
    }
}
