// The post above its comments on the portrait detail page: pictures, title, topic, body, publication line, the
// like area and the comment header.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle
import Korvella.Im

Column {
    id: header
    required property CirclePostDetail detail
    property real screenHeight: 640
    signal likesRequested()
    readonly property Item commentHeader: commentHeaderItem
    spacing: 12

    Text {
        objectName: "unsupportedLine"
        visible: header.detail.unsupported
        x: 16
        width: header.width - 32
        elide: Text.ElideRight
        text: Tr.circleUnsupportedPost
        color: Theme.tokens.colors.text02
        font.pixelSize: 14
    }

    // Pictures: one page each, the first picture deciding the height.
    Item {
        objectName: "imagePager"
        visible: !header.detail.unsupported && header.detail.mediaCount > 0
        width: header.width
        height: visible ? header.detail.pagerHeight(header.width, header.screenHeight) : 0
        ListView {
            id: pager
            anchors.fill: parent
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            cacheBuffer: width * 2
            clip: true
            model: header.detail.images
            delegate: Item {
                required property var modelData
                required property int index
                width: pager.width
                height: pager.height
                Rectangle { anchors.fill: parent; color: Theme.tokens.colors.fill01 }
                AppImage {
                    anchors.fill: parent
                    url: modelData.url
                    fit: modelData.tall ? AppImage.Cover : AppImage.Contain
                }
                Rectangle {
                    visible: modelData.tall
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 12
                    width: longLabel.implicitWidth + 20
                    height: 24
                    radius: 12
                    color: "#99000000"
                    Text {
                        id: longLabel
                        anchors.centerIn: parent
                        text: Tr.circleViewLongImage
                        color: "white"
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
    Row {
        objectName: "pagerDots"
        visible: header.detail.mediaCount > 1
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Repeater {
            model: Math.min(5, header.detail.mediaCount)
            Rectangle {
                required property int index
                readonly property int first: Math.max(0, Math.min(pager.currentIndex - 2,
                                                                  header.detail.mediaCount - 5))
                readonly property bool active: first + index === pager.currentIndex
                width: 6
                height: 6
                radius: 3
                scale: active ? 1.3 : (index === 0 && first > 0) || (index === 4 && first + 5 < header.detail.mediaCount) ? 0.66 : 1
                color: active ? Theme.tokens.colors.primary01 : Theme.tokens.colors.fill03
            }
        }
    }

    Text {
        objectName: "postTitle"
        visible: !header.detail.unsupported && text !== ""
        x: 16
        width: header.width - 32
        text: header.detail.title
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    Text {
        objectName: "postTopic"
        visible: !header.detail.unsupported && text !== ""
        x: 16
        width: header.width - 32
        text: header.detail.topicText
        elide: Text.ElideRight
        font.pixelSize: 14
        color: Theme.tokens.colors.primary01
    }
    Text {
        objectName: "postContent"
        visible: !header.detail.unsupported && !header.detail.richBody && text !== ""
        x: 16
        width: header.width - 32
        text: header.detail.content
        textFormat: Text.MarkdownText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: Theme.tokens.colors.text01
        linkColor: Theme.tokens.colors.primary01
        onLinkActivated: (link) => header.detail.openLink(link)
    }
    // An article's body: its headings, lists, quotes, mentions and pictures, read-only.
    DeltaPresentationView {
        objectName: "postRichContent"
        visible: !header.detail.unsupported && header.detail.richBody
        x: 16
        width: header.width - 32
        height: visible ? implicitHeight : 0
        maxWidth: width
        content: header.detail.contentDelta
        communityId: header.detail.communityId
        linkHandler: (link) => header.detail.openLink(link)
    }
    Text {
        objectName: "publishedLine"
        visible: text !== ""
        x: 16
        text: header.detail.publishedText
        font.pixelSize: 12
        color: Theme.tokens.colors.text03
    }

    // The like area.
    Column {
        objectName: "likeArea"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        LikeButton {
            objectName: "postLike"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 30
            liked: header.detail.liked
            onTap: function() { header.detail.like() }
        }
        Row {
            objectName: "likeLine"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 2
            Text {
                text: header.detail.likeLine
                font.pixelSize: 13
                color: Theme.tokens.colors.text02
            }
            KvlIcon { codePoint: 61916; size: 13; color: Theme.tokens.colors.text02 }
            TapHandler {
                cursorShape: Qt.PointingHandCursor
                onTapped: if (header.detail.mayOpenLikes()) header.likesRequested()
            }
        }
        CircleLikeAvatars {
            anchors.horizontalCenter: parent.horizontalCenter
            userIds: header.detail.likerIds
        }
    }

    Column {
        id: commentHeaderItem
        objectName: "commentHeader"
        width: header.width
        spacing: 12
        Rectangle { width: parent.width; height: 8; color: Theme.tokens.colors.fill01 }
        Text {
            x: 16
            text: header.detail.commentHeader
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
    }
}
