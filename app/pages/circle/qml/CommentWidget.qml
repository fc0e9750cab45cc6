// One row of a post's flat comment list: a top-level comment or a reply with its author, the reply it answers,
// its text, first picture, send state or time, like control and, under the last loaded reply of a thread with
// more, "View more comments". Everything it shows is a role of the CircleCommentList it belongs to.
import QtQuick
import Korvella.Design
import Korvella.Circle
import Korvella.L10n
import Korvella.Components

Item {
    id: row
    required property int index
    required property string commentId
    required property string authorId
    required property bool isReply
    required property bool byPostAuthor
    required property string quotedAuthorId
    required property string content
    required property bool hasText
    required property bool hasAttachment
    required property var attachment
    required property string timeText
    required property string statusLine
    required property bool isLiked
    required property string likeText
    required property bool showMoreReplies
    required property bool repliesLoading
    required property bool expanded
    property CircleCommentList list: null
    // On the desktop the like sits under the status line; on mobile at the row's end.
    property bool desktop: true
    property real leftInset: 0
    property real rightInset: 0
    property string communityId: list ? list.communityId : ""
    // function(commentId, box): the page keeps the row in view above its input.
    property var onReplyBox: null

    readonly property real indent: isReply ? 46 : 16
    readonly property real avatarSize: isReply ? 24 : 32
    property bool highlight: false
    // The glow, its timer and its fade are made only for the row the list was opened on, and go once faded.
    property bool glowing: false

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(avatar.height, column.implicitHeight) + 16

    Component.onCompleted: {
        if (list && list.jumpCommentId.length > 0 && list.jumpCommentId === commentId) {
            highlight = true
            glowing = true
        }
    }

    Loader {
        anchors.fill: parent
        active: row.glowing
        sourceComponent: Rectangle {
            objectName: "commentGlow"
            readonly property color glowBase: Theme.tokens.colors.primary03
            color: row.highlight ? Qt.rgba(glowBase.r, glowBase.g, glowBase.b, 30 / 255) : "transparent"
            Behavior on color {
                ColorAnimation {
                    duration: row.list ? row.list.fadeDuration() : 2000
                    onRunningChanged: if (!running && !row.highlight) row.glowing = false
                }
            }
            Timer {
                running: true
                interval: row.list ? row.list.highlightDuration() : 3000
                onTriggered: {
                    if (row.list) row.list.clearJump()
                    row.highlight = false
                }
            }
        }
    }

    // Whether `text` draws the same as plain text as it does as markdown: a single line of words with no mark,
    // list start, escape, entity, autolink or run of spaces that markdown would read.
    function drawsAsPlainText(text) {
        return !/[\\`*_#\[\]<>~|&@:${}\s]|^[-+\d]|www\./i.test(text.replace(/(\S) (?=\S)/g, "$1"))
    }

    // Whether a tap at `point` (in the row) lands on a control that answers it itself.
    function onOwnControl(point) {
        for (const item of [avatar, desktopLike, mobileLike, viewMore, picture]) {
            if (!item.visible) continue
            const p = item.mapFromItem(row, point.x, point.y)
            if (p.x >= 0 && p.y >= 0 && p.x < item.width && p.y < item.height) return true
        }
        return false
    }

    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: function(eventPoint) {
            if (row.onOwnControl(eventPoint.position)) return
            const done = row.list ? row.list.tap(row.index) : ""
            if (done === "reply" && typeof row.onReplyBox === "function")
                row.onReplyBox(row.commentId, row.mapToItem(null, 0, 0, row.width, row.height))
        }
        onLongPressed: row.askDelete()
    }

    function askDelete() {
        if (!list || !list.offersDelete(index)) return
        const asked = ChoiceSheets.showActionSheet({
            items: [{ label: Tr.circleDeleteComment, value: 1, dangerous: true }],
            showCancel: true
        })
        asked.finished.connect(function() { if (asked.hasValue && asked.value === 1) row.list.remove(row.index) })
    }

    RealtimeAvatar {
        id: avatar
        objectName: "commentAvatar"
        x: row.leftInset + row.indent
        y: 8
        userId: row.authorId
        size: row.avatarSize
        showUserInfoOnTap: true
    }

    Column {
        id: column
        x: avatar.x + avatar.width + 8
        y: 8
        width: row.width - x - row.rightInset - 16 - (mobileLike.visible ? mobileLike.width + 8 : 0)
        spacing: 4

        Row {
            spacing: 6
            RealtimeNickname {
                userId: row.authorId
                showUserInfoOnTap: true
                communityId: row.communityId
                color: Theme.tokens.colors.text02
            }
            Loader {
                objectName: "authorMark"
                active: row.byPostAuthor
                visible: active
                sourceComponent: Rectangle {
                    width: authorText.implicitWidth + 8
                    height: authorText.implicitHeight + 2
                    radius: height / 2
                    color: Theme.tokens.colors.fill02
                    Text {
                        id: authorText
                        anchors.centerIn: parent
                        text: Tr.circleAuthor
                        font.pixelSize: 10
                        color: Theme.tokens.colors.text02
                    }
                }
            }
        }
        Loader {
            objectName: "replyLine"
            active: row.quotedAuthorId.length > 0
            visible: active
            sourceComponent: Row {
                spacing: 4
                Text { text: Tr.circleReply; font.pixelSize: 13; color: Theme.tokens.colors.text03 }
                RealtimeNickname {
                    userId: row.quotedAuthorId
                    showUserInfoOnTap: false
                    communityId: row.communityId
                    font.pixelSize: 13
                }
            }
        }
        // Most bodies are short and plain: one text, laid out as plain text where markdown would draw the same.
        // Only a body that overflows is handed to the expand widget, which clips it until expanded.
        Text {
            id: body
            objectName: "commentText"
            readonly property bool overflows: implicitHeight >= 100
            visible: row.hasText && !overflows
            width: column.width
            text: row.content
            textFormat: row.drawsAsPlainText(row.content) ? Text.PlainText : Text.MarkdownText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: Theme.tokens.colors.text01
        }
        Loader {
            objectName: "commentTextCut"
            active: row.hasText && body.overflows
            visible: active
            sourceComponent: ExpandableContentWidget {
                id: expandable
                width: column.width
                fullWidth: true
                maxHeight: 100
                expanded: row.expanded
                onExpandedToggled: function(e) { if (row.list) row.list.setExpanded(row.index, e) }
                expandButton: Component {
                    Text {
                        objectName: "commentExpand"
                        visible: !parent.expanded
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        text: Tr.circleExpand
                        color: Theme.tokens.colors.primary03
                        font.pixelSize: 14
                        TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: expandable.toggleExpanded() }
                    }
                }
                Text {
                    width: expandable.width
                    text: row.content
                    textFormat: body.textFormat
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text01
                }
            }
        }
        Loader {
            id: picture
            active: row.hasAttachment
            visible: active
            sourceComponent: CommentImageView {
                url: row.attachment.url || ""
                isImage: !!row.attachment.isImage
                width: row.attachment.width
                height: row.attachment.height
                onTapped: if (row.list) row.list.openAttachment(row.index)
            }
        }
        // The time (or the send state) and the reply label, drawn as one item; the sending ring before them.
        CommentStatusText {
            objectName: "statusText"
            readonly property bool sending: row.statusLine === "sending"
            leading: sending ? 12 + 8 : 0
            text: sending ? Tr.circleCommentSending
                : row.statusLine === "failed" ? Tr.circleCommentFailed : row.timeText
            color: row.statusLine === "failed" ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text03
            replyText: row.statusLine === "timeAndReply" ? Tr.circleReply : ""
            replyColor: Theme.tokens.colors.text02
            Loader {
                active: parent.sending
                visible: active
                sourceComponent: LoadingIndicator { size: 12 }
            }
        }
        // Only the layout's own like control is made.
        Loader {
            id: desktopLike
            objectName: "desktopLike"
            active: row.desktop
            visible: active
            sourceComponent: likeForm
        }
        Loader {
            id: viewMore
            objectName: "viewMoreReplies"
            active: row.showMoreReplies
            visible: active
            sourceComponent: Row {
                spacing: 6
                Text {
                    text: Tr.circleViewMoreComments
                    color: Theme.tokens.colors.primary03
                    font.pixelSize: 13
                    TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: if (row.list) row.list.viewMore(row.index) }
                }
                Loader {
                    objectName: "repliesRing"
                    active: row.repliesLoading
                    visible: active
                    sourceComponent: LoadingIndicator { size: 12 }
                }
            }
        }
    }

    Loader {
        id: mobileLike
        objectName: "mobileLike"
        active: !row.desktop
        visible: active
        x: row.width - row.rightInset - 16 - width
        y: 8
        sourceComponent: likeForm
    }
    Component {
        id: likeForm
        CommentLike {
            stacked: !row.desktop
            liked: row.isLiked
            countText: row.likeText
            onTapped: if (row.list) row.list.like(row.index)
        }
    }
}
