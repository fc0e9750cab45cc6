// The portrait detail page of a circle post: a top bar with the author and the more button, the post and its
// comments in one scrolling list, the action bar for members (the join line for others) and the comment input
// over the page while it is open. A refusal, the placeholder or the bad-connection view stand in for the post.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle
import Korvella.InputMenu

Rectangle {
    id: page
    objectName: "circleDetailPage"
    color: Theme.tokens.colors.background01
    readonly property alias detail: detail
    readonly property alias comments: comments
    readonly property alias list: list
    // The page's own scroll (to the comments, or up after a reply) is under way.
    readonly property bool scrolling: jump.running || scrollBy.running
    property bool inputShown: false
    property string inputText: ""
    property string inputMarkup: ""
    // How long the input waits before it takes the focus; tests keep it.
    property int focusDelay: 50
    implicitWidth: 390
    implicitHeight: 760

    function goBack() { CircleOpenedCard.goBack(page) }
    CirclePostDetail {
        id: detail
        onInputRequested: { page.inputShown = true; focusTimer.restart() }
        onInputClosed: page.inputShown = false
        onCommentTopRequested: page.jumpToCommentTop()
        onNudgeRequested: { list.touched = true; scrollBy.from = list.contentY; scrollBy.to = list.contentY + 100; scrollBy.restart() }
        onCloseRequested: DialogHost.popRoute(page)
    }
    CircleCommentList {
        id: comments
        circleId: detail.circleId
        postId: detail.postId
    }
    CirclePostBar {
        id: bar
        circleId: detail.circleId
        postId: detail.postId
    }
    // Opened through its route: the post and the comment to jump to come from the route's entry.
    Component.onCompleted: {
        detail.pageKey = DialogHost.routeOf(page).pageKey || ""
    }
    Timer {
        id: focusTimer
        interval: page.focusDelay
        onTriggered: if (inputLoader.item && inputLoader.item.editor) inputLoader.item.editor.forceActiveFocus()
    }

    function jumpToCommentTop() {
        const header = list.headerItem ? list.headerItem.commentHeader : null
        if (!header || list.contentHeight <= list.height) return
        const at = header.mapToItem(list.contentItem, 0, 0).y
        const align = detail.commentCount >= 3 ? 0 : 0.8
        const target = Math.max(list.originY, Math.min(at - list.height * align,
                                                       list.originY + list.contentHeight - list.height))
        list.touched = true
        jump.to = target
        jump.restart()
    }
    NumberAnimation { id: jump; target: list; property: "contentY"; duration: 300; easing.type: Easing.InOutQuad }
    NumberAnimation {
        id: scrollBy
        target: list
        property: "contentY"
        duration: 200
        easing.type: Easing.OutQuad
    }

    function openLikes() {
        CircleDialogs.showCircleLikeListDialog(detail.circleId, detail.postId, detail.communityId, bar.likeNumber)
    }
    PostMenu {
        id: postMenu
        post: detail.postJson
        link: detail.shareLink
    }
    function openMore() {
        CircleDialogs.showPostSharedSheet(postMenu, detail.circleId, detail.postId, detail.shareLink,
                                          function() { detail.editPost() })
    }

    // ---- what stands in for the post ----
    CommunityContentDisabledWidget {
        objectName: "circleDetailRefusal"
        anchors.fill: parent
        visible: detail.refusalText !== ""
        reason: detail.refusalText
    }

    // ---- a video post plays in the gallery instead ----
    Loader {
        id: videoLoader
        objectName: "circleDetailVideo"
        anchors.fill: parent
        active: detail.view === "post" && detail.videoPost
        z: 1
        sourceComponent: CircleVideoGalleryPage {
            Component.onCompleted: gallery.openIds(detail.circleId, detail.postId)
        }
    }

    // ---- the frame ----
    Item {
        id: frame
        anchors.fill: parent
        visible: detail.refusalText === "" && !videoLoader.active

        Item {
            id: topBar
            objectName: "circleDetailTopBar"
            width: parent.width
            height: 52
            AppIconButton {
                id: back
                objectName: "circleDetailBack"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                glyph: 0xF104
                iconSize: 24
                padding: 6
                tapHandler: function() { page.goBack() }
            }
            Row {
                visible: detail.view === "post"
                anchors.left: back.right
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                RealtimeAvatar {
                    userId: detail.authorId
                    size: 32
                    showUserInfoOnTap: false
                }
                RealtimeNickname {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, topBar.width - 160)
                    userId: detail.authorId
                    communityId: detail.communityId
                    showUserInfoOnTap: false
                }
            }
            AppIconButton {
                objectName: "circleDetailMore"
                visible: detail.moreGlyph !== 0
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                glyph: detail.moreGlyph
                iconSize: 24
                padding: 6
                tapHandler: function() { page.openMore() }
            }
        }

        BadConnectionWidget {
            objectName: "circleDetailFailed"
            visible: detail.view === "failed"
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            size: "large"
        }
        CircleDetailLoading {
            objectName: "circleDetailLoading"
            visible: detail.view === "loading"
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
        }

        CommentListView {
            id: list
            objectName: "circleDetailList"
            visible: detail.view === "post"
            anchors.top: topBar.bottom
            anchors.bottom: bottomArea.top
            width: parent.width
            comments: comments
            desktop: false
            mobileBrowser: true
            // No current row: the first rows arriving must not scroll the post away.
            currentIndex: -1
            highlightFollowsCurrentItem: false
            onReplyBox: function(commentId, box) {
                detail.noteOverBottom(commentId, box.y - list.mapToItem(null, 0, 0).y, box.height, list.height)
            }
            header: CircleDetailPostHeader {
                width: list.width
                detail: page.detail
                screenHeight: page.height
                onLikesRequested: page.openLikes()
                // The post grows above the rows once it arrives: keep its top in view until the user scrolls.
                onHeightChanged: if (list.keepsTop()) Qt.callLater(list.keepTop)
            }
            property bool touched: false
            onMovementStarted: touched = true
            endGap: detail.commentCount <= 3 ? 20 : 0
            onDraggingChanged: if (dragging && page.inputShown) detail.completeInput()
            // Asked again when the call runs: the rows and the post may arrive in one turn, and a jump placed after
            // the post grew must not be scrolled back.
            function keepsTop() { return !moving && !placed && !touched }
            function keepTop() { if (keepsTop()) positionViewAtBeginning() }
            // Opened on a comment: the comment header a tenth down the view, the post above it.
            property bool placed: false
            function placeJump() {
                if (placed || !detail.jumpMode || count === 0 || !headerItem) return
                placed = true
                const at = headerItem.commentHeader.mapToItem(contentItem, 0, 0).y
                contentY = Math.max(originY, at - height * 0.1)
            }
            onCountChanged: Qt.callLater(placeJump)
        }

        Item {
            id: bottomArea
            anchors.bottom: parent.bottom
            width: parent.width
            height: detail.view === "post" ? (detail.member ? actionBar.height : joinLine.height) : 0
            CircleDetailBottomWidget {
                id: actionBar
                visible: detail.member && detail.view === "post"
                width: parent.width
                post: bar
                promptText: page.inputText
            }
            Rectangle {
                id: joinLine
                objectName: "circleJoinBar"
                visible: !detail.member && detail.view === "post"
                width: parent.width
                height: 52
                color: Theme.tokens.colors.background02
                Text {
                    anchors.centerIn: parent
                    text: Tr.joinCommunityFirst
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text02
                }
            }
        }
    }

    // ---- the comment input, members only ----
    MouseArea {
        objectName: "circleInputBarrier"
        anchors.fill: parent
        visible: page.inputShown && detail.member
        onClicked: detail.completeInput()
    }
    Loader {
        id: inputLoader
        active: page.inputShown && detail.member
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: InputMenu {
            width: page.width
            channelId: detail.circleId
            maxLength: 500
            landscape: false
            initialText: page.inputMarkup
            reply: detail.replyTarget
            onSent: (markup) => detail.sendComment(markup)
            onChanged: (plain, markup) => { page.inputText = plain; page.inputMarkup = markup }
            onReplyCancelled: detail.cancelReply()
        }
    }
}
