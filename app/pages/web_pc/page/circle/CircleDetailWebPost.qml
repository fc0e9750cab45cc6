// The post above its comments in the desktop post dialog: title, body, topic, publication line, the like
// row and the comment header, padded by the dialog's side padding.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle
import Korvella.Im

Column {
    id: post
    required property CirclePostDetail detail
    required property CirclePostBar bar
    property real sidePadding: 24
    signal likesRequested()
    readonly property Item commentHeader: commentHeaderItem
    readonly property real textWidth: width - 2 * sidePadding
    // The dialog's theme colours.
    required property var colors

    // The gap above the title; for a post this version cannot show, the line saying so instead of the post.
    KvlRowText {
        objectName: "unsupportedLine"
        x: post.sidePadding
        width: post.textWidth
        height: post.detail.unsupported ? implicitHeight : 24
        topPadding: 24
        maximumLineCount: 1
        text: post.detail.unsupported ? Tr.circleUnsupportedPost : ""
        color: post.colors.text02
        pixelSize: 14
    }
    KvlRowText {
        objectName: "postTitle"
        visible: !post.detail.unsupported && text !== ""
        x: post.sidePadding
        width: post.textWidth
        text: post.detail.title
        maximumLineCount: 2
        wrap: true
        pixelSize: 18
        weight: Font.DemiBold
        color: post.colors.text01
    }
    Item { visible: !post.detail.unsupported; width: 1; height: 12 }
    // A body with no markdown in it is its plain text: a painted row at the markdown item's size draws it, and the
    // markdown item is made only for a body that has some.
    readonly property bool plainBody: CircleWebMarkdown.isPlain(post.detail.content)
    readonly property bool showsBody: !post.detail.unsupported && !post.detail.richBody && post.detail.content.trim() !== ""
    KvlRowText {
        objectName: post.plainBody ? "postContent" : ""
        visible: post.showsBody && post.plainBody
        x: post.sidePadding
        width: post.textWidth
        text: post.plainBody ? post.detail.content : ""
        wrap: true
        elide: false
        richMetrics: true
        pixelSize: 15
        lineHeight: 1.3
        color: post.colors.text01
    }
    Loader {
        active: post.showsBody && !post.plainBody
        visible: active
        x: post.sidePadding
        sourceComponent: Text {
            objectName: "postContent"
            width: post.textWidth
            text: post.detail.content
            textFormat: Text.MarkdownText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            lineHeight: 1.3
            color: post.colors.text01
            linkColor: post.colors.primary01
            onLinkActivated: (link) => post.detail.openLink(link)
        }
    }
    // Made only for a rich body: a plain post's header builds no rich view.
    Loader {
        active: !post.detail.unsupported && post.detail.richBody
        visible: active
        x: post.sidePadding
        sourceComponent: DeltaPresentationView {
            objectName: "postRichContent"
            width: post.textWidth
            maxWidth: width
            content: post.detail.contentDelta
            communityId: post.detail.communityId
            linkHandler: (link) => post.detail.openLink(link)
        }
    }
    KvlRowText {
        objectName: "postTopic"
        visible: !post.detail.unsupported && text !== ""
        x: post.sidePadding
        width: post.textWidth
        topPadding: 8
        maximumLineCount: 1
        text: post.detail.topicText
        pixelSize: 14
        color: post.colors.primary01
    }
    KvlRowText {
        objectName: "publishedLine"
        x: post.sidePadding
        topPadding: 12
        bottomPadding: 24
        elide: false
        text: post.detail.publishedText
        pixelSize: 12
        color: post.colors.text03
    }

    // The like row.
    Column {
        objectName: "likeArea"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        LikeButton {
            objectName: "postLike"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 30
            color: post.colors.icon01
            filledColor: post.colors.redPrimary
            liked: post.detail.liked
            onTap: function() { post.detail.like() }
        }
        // The like line and its chevron drawn as one item; the likers' avatars after them, made only for likers.
        PostLikeLine {
            id: likeLine
            objectName: "likeLineText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Tr.circleLikeLine("<font color=\"" + post.colors.primary01 + "\">" + post.bar.likeNumber + "</font>")
            color: post.colors.text02
            chevronColor: post.colors.text03
            readonly property bool likers: post.detail.likerIds.length > 0
            trailingWidth: avatars.item ? avatars.item.width : 0
            trailingHeight: avatars.item ? avatars.item.height : 0
            Loader {
                id: avatars
                active: likeLine.likers
                x: likeLine.trailingX
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: CircleLikeAvatars {
                    userIds: post.detail.likerIds
                    size: 20
                }
            }
            TapHandler {
                cursorShape: Qt.PointingHandCursor
                onTapped: if (post.detail.mayOpenLikes()) post.likesRequested()
            }
        }
    }

    // The divider 24 below the like row, the count 24 below it.
    Item {
        id: commentHeaderItem
        objectName: "commentHeader"
        width: post.width
        height: 49 + commentCount.height
        Rectangle { x: post.sidePadding; y: 24; width: post.textWidth; height: 1; color: post.colors.border01 }
        KvlRowText {
            id: commentCount
            x: post.sidePadding
            y: 49
            elide: false
            text: post.detail.commentHeader
            pixelSize: 15
            weight: Font.DemiBold
            color: post.colors.text01
        }
    }
}
