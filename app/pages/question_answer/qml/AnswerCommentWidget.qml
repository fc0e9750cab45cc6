// One row of an answer's comments: a comment, or a reply indented under it with "Reply" and the answered writer
// when its root is loaded; the status line (sending, failed, or the time), the text, its pictures, the like, and
// "View more comments" under the last loaded reply of a thread with more. A tap resends a failed comment or
// replies to a sent one; a long press offers "Delete Comment" where the view allows it.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Circle

Item {
    id: row
    objectName: "answerCommentRow_" + commentId
    required property int index
    required property string commentId
    required property string userId
    required property string content
    required property string timeText
    required property string likeText
    required property bool isReply
    required property string quotedUserId
    required property string status
    required property bool liked
    required property var images
    required property bool hasMore
    required property bool moreLoading
    required property bool isAuthor
    property string communityId
    // The page's AnswerDetailView: taps, likes and deletion go through it.
    property var detail: null
    // The page's side margin: wider in the desktop dialog.
    property real side: 16
    readonly property real indent: (isReply ? 45 : 15) + side - 16
    // An 8 px band parts each thread from the one before.
    readonly property real strip: !isReply && index > 0 ? 8 : 0
    // The comment a jump brought to the top glows for three seconds.
    readonly property alias highlight: glow.on
    implicitHeight: column.y + column.height + 12

    Rectangle {
        objectName: "answerCommentStrip"
        visible: row.strip > 0
        width: row.width
        height: row.strip
        color: Theme.tokens.colors.background05
    }
    JumpHighlight {
        id: glow
        objectName: "answerCommentGlow"
        y: row.strip
        width: row.width
        height: row.height - row.strip
        detail: row.detail
        commentId: row.commentId
    }
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: function(point) {
            if (row.onOwnControl(point.position) || !row.detail) return
            row.detail.tap(row.index)
        }
        onLongPressed: row.askDelete()
    }
    function onOwnControl(pos) {
        for (const c of [likeButton, viewMore, avatar])
            if (c.visible && c.contains(c.mapFromItem(row, pos.x, pos.y))) return true
        return false
    }
    function askDelete() {
        if (!detail || !detail.offersDelete(index)) return
        // The desktop asks under "Tips"; a phone's browser offers the action sheet.
        if (!DialogHost.mobileBrowser)
            return DialogHost.showConfirmationDialog({ title: Tr.circleMediaTips, subtitle: Tr.circleDeleteComment,
                                                      dangerous: true, onOk: function() { row.detail.remove(row.index) } })
        const asked = ChoiceSheets.showActionSheet({
            items: [{ label: Tr.circleDeleteComment, value: 1, dangerous: true }],
            showCancel: true
        })
        asked.finished.connect(function() { if (asked.hasValue && asked.value === 1) row.detail.remove(row.index) })
    }

    RealtimeAvatar {
        id: avatar
        showUserInfoOnTap: true
        x: row.indent
        y: 12 + row.strip
        userId: row.userId
        size: row.isReply ? 24 : 32
    }
    Column {
        id: column
        x: avatar.x + avatar.width + 8
        y: avatar.y
        width: row.width - x - 16 - (likeButton.width + 8)
        spacing: 5
        Row {
            spacing: 4
            RealtimeNickname {
                showUserInfoOnTap: false
                width: Math.min(implicitWidth, column.width / (quoted.visible ? 2.4 : 1) - 40)
                userId: row.userId
                communityId: row.communityId
            }
            Rectangle {
                objectName: "answerCommentAuthor"
                visible: row.isAuthor
                width: authorText.implicitWidth + 8
                height: 16
                radius: 4
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.tokens.colors.primary03
                Text { id: authorText; anchors.centerIn: parent; text: Tr.circleAuthor; font.pixelSize: 10; color: "white" }
            }
            Row {
                id: quoted
                objectName: "answerCommentQuoted"
                visible: row.isReply && row.quotedUserId !== ""
                spacing: 4
                Text { text: Tr.circleReply; font.pixelSize: 13; color: Theme.tokens.colors.text03 }
                RealtimeNickname {
                    showUserInfoOnTap: false
                    width: Math.min(implicitWidth, column.width / 2.4)
                    userId: row.quotedUserId
                    communityId: row.communityId
                }
            }
        }
        Text {
            objectName: "answerCommentText"
            visible: row.content.trim() !== ""
            width: column.width
            text: row.content
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: Theme.tokens.colors.text01
        }
        Row {
            visible: row.images.length > 0
            spacing: 5
            Repeater {
                model: row.images
                Rectangle {
                    required property string modelData
                    width: Math.min(96, (column.width - 10) / 3)
                    height: width
                    radius: 4
                    color: Theme.tokens.colors.fill01
                    Image { anchors.fill: parent; fillMode: Image.PreserveAspectCrop; source: parent.modelData; asynchronous: true }
                }
            }
        }
        Row {
            objectName: "answerCommentStatus"
            spacing: 6
            LoadingIndicator { visible: row.status === "sending"; size: 12; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: row.status === "sending" ? Tr.circleCommentSending
                    : row.status === "failed" ? Tr.circleCommentFailed : row.timeText
                font.pixelSize: row.status === "failed" ? 14 : 12
                color: row.status === "failed" ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text04
            }
        }
        Row {
            id: viewMore
            objectName: "answerCommentViewMore"
            visible: row.hasMore
            spacing: 4
            Text { text: Tr.circleViewMoreComments + " \u203A"; font.pixelSize: 13; color: Theme.tokens.colors.primary02 }
            LoadingIndicator { visible: row.moreLoading; size: 12; anchors.verticalCenter: parent.verticalCenter }
            TapHandler { onTapped: if (row.detail) row.detail.viewMore(row.index) }
        }
    }
    Column {
        id: likeButton
        objectName: "answerCommentLike"
        anchors.right: parent.right
        anchors.rightMargin: row.side
        y: avatar.y
        HeartIcon { anchors.horizontalCenter: parent.horizontalCenter; size: 16; filled: row.liked }
        Text {
            objectName: "answerCommentLikes"
            anchors.horizontalCenter: parent.horizontalCenter
            text: row.likeText
            font.pixelSize: 11
            color: Theme.tokens.colors.text03
        }
        TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: if (row.detail) row.detail.like(row.index) }
    }
}
