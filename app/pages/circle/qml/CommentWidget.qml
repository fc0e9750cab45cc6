// One row of a post's flat comment list: a top-level comment or a reply with its author, the reply it answers,
// its text, first picture, send state or time, like control and, under the last loaded reply of a thread with
// more, "View more comments". Everything it shows is a role of the CircleCommentList it belongs to.
import QtQuick
import Korvella.Design
import Korvella.Circle
import Korvella.L10n
import Korvella.Components

CommentRow {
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
    property string communityId: list ? list.communityId : ""
    // function(commentId, box): the page keeps the row in view above its input.
    property var onReplyBox: null

    reply: isReply
    author: authorId
    sendState: statusLine
    property bool highlight: false
    // Looked up once for the row's items: each lookup makes a theme object for its item, and rows are many.
    colors: Theme.tokens.colors
    // The body shown: the painted plain one, or the Text made for any other body.
    readonly property bool plainBody: paintsBody(content)
    property Item richBody: null
    readonly property Item body: richBody && !plainBody ? richBody : plainText

    width: ListView.view ? ListView.view.width : implicitWidth

    // The rarely shown parts, each made the first time it shows and kept: a bit each.
    readonly property int wantedParts: (byPostAuthor ? 1 : 0) | (quotedAuthorId.length > 0 ? 2 : 0)
        | (hasText && body.overflows ? 4 : 0) | (hasAttachment ? 8 : 0) | (statusLine === "sending" ? 16 : 0)
        | (showMoreReplies ? 32 : 0) | (nickname.live.reserved || nickname.live.isBot ? 64 : 0)
        | (avatar.hasPicture ? 128 : 0) | (avatar.shown && avatar.live.isNft ? 256 : 0)
    property int madeParts: 0
    // Where the parts come from: the list's one set, or the row's own outside a list.
    property CommentRowParts parts: null
    property Item authorMark: null
    property Item botTag: null
    property Item replyLine: null
    property Item textCut: null
    property Item picture: null
    property Item viewMore: null
    property Item glow: null
    onWantedPartsChanged: makeParts()

    function makeParts() {
        const missing = wantedParts & ~madeParts
        if (missing === 0) return
        madeParts |= missing
        const make = (part, parent) => ensureParts()[part].createObject(parent, { row: row })
        if (missing & 128) make("avatarPicture", avatar)
        if (missing & 256) make("avatarTag", avatar)
        if (missing & 1) authorMark = make("authorMark", nickname)
        if (missing & 64) botTag = make("botTag", nickname)
        if (missing & 16) make("sendingRing", status)
        if (missing & 2) replyLine = make("replyLine", column)
        if (missing & 4) textCut = make("textCut", column)
        if (missing & 8) picture = make("picture", column)
        if (missing & 32) viewMore = make("viewMore", column)
        if (missing & (2 | 4 | 8)) restack()
    }
    // Made outside the parts' own change (the row's parts follow the body shown, and so its overflow).
    function makeRichBody() {
        if (richBody || plainBody || !hasText) return
        plainText.objectName = ""
        richBody = ensureParts().richBody.createObject(column, { row: row })
        restack()
    }
    onPlainBodyChanged: makeRichBody()
    onHasTextChanged: makeRichBody()
    // The column lays its children out in their order, and a new part comes last: the parts after it go to the
    // end again, in order: name, reply line, body (plain, then rich), cut body, picture, status, like (on the desktop),
    // more.
    function restack() {
        for (const item of [replyLine, plainText, richBody, textCut, picture, status, desktop ? like : null, viewMore]) {
            if (!item) continue
            item.parent = null
            item.parent = column
        }
    }
    function ensureParts() {
        if (!parts) parts = Qt.createComponent("CommentRowParts.qml").createObject(row)
        return parts
    }
    function dropGlow() {
        if (glow) glow.destroy()
        glow = null
    }

    Component.onCompleted: {
        makeRichBody()
        makeParts()
        if (list && list.jumpCommentId.length > 0 && list.jumpCommentId === commentId) {
            highlight = true
            glow = ensureParts().glow.createObject(row, { row: row, z: -1 })
        }
    }

    // Whether `text` draws the same as plain text as it does as markdown: a single line of words with no mark,
    // list start, escape, entity, autolink or run of spaces that markdown would read.
    function drawsAsPlainText(text) {
        return !/[\\`*_#\[\]<>~|&@:${}\s]|^[-+\d]|www\./i.test(text.replace(/(\S) (?=\S)/g, "$1"))
    }

    // Whether the body is drawn as one painted item: plain text without characters beyond the basic plane (a
    // line mixing a colour emoji with another fallback font draws its emoji's edge a shade apart from the Text).
    function paintsBody(text) {
        return drawsAsPlainText(text) && !/[\uD800-\uDFFF]/.test(text)
    }

    // Whether a tap at `point` (in the row) lands on a control that answers it itself.
    function onOwnControl(point) {
        return [viewMore, picture].some(item => item && item.visible && on(item, point))
    }
    function on(item, point) {
        const p = item.mapFromItem(row, point.x, point.y)
        return p.x >= 0 && p.y >= 0 && p.x < item.width && p.y < item.height
    }

    // The row answers its avatar, name and like taps too: a handler each cost every row its objects.
    onTapped: function(at) {
        if (row.onOwnControl(at)) return
        if (row.on(like, at)) {
            if (row.list) row.list.like(row.index)
            return
        }
        if (row.on(avatar, at)) {
            if (avatar.opensProfile) UserInfoOpener.open(row.authorId, avatar)
            return
        }
        if (row.on(nickname, at) && !nickname.live.reserved && UserInfoOpener.opens(row.authorId)) {
            UserInfoOpener.open(row.authorId, nickname)
            return
        }
        const done = row.list ? row.list.tap(row.index) : ""
        if (done === "reply" && typeof row.onReplyBox === "function")
            row.onReplyBox(row.commentId, row.mapToItem(null, 0, 0, row.width, row.height))
    }
    onLongPressed: row.askDelete()

    function askDelete() {
        if (!list || !list.offersDelete(index)) return
        const asked = ChoiceSheets.showActionSheet({
            items: [{ label: Tr.circleDeleteComment, value: 1, dangerous: true }],
            showCancel: true
        })
        asked.finished.connect(function() { if (asked.hasValue && asked.value === 1) row.list.remove(row.index) })
    }

    // The row's own items: the author's disc (its picture and NFT badge are parts), the name (the author mark,
    // when made, follows it 6 pixels on), the plain body, the status line and the like. The row hands them the
    // author, the colours and the send state; the rest is bound here.
    nickname.communityId: row.communityId
    // Room for the bot tag after the name; the mark's height.
    nickname.trailing: row.botTag && row.botTag.visible ? 4 + row.botTag.width : 0
    nickname.minimumHeight: row.authorMark && row.authorMark.visible ? row.authorMark.height : 0

    // Most bodies are short and plain: drawn as one item where markdown would draw the same; any other body is a
    // Text part. Only a body that overflows is handed to the expand widget, which clips it until expanded.
    plainText.visible: row.hasText && row.plainBody && !plainText.overflows
    plainText.text: row.plainBody ? row.content : ""

    // The time (or the send state) and the reply label, drawn as one item; the sending ring before them.
    status.text: sending ? Tr.circleCommentSending : row.statusLine === "failed" ? Tr.circleCommentFailed : row.timeText
    status.replyText: row.statusLine === "timeAndReply" ? Tr.circleReply : ""

    // One like control: under the status line on the desktop, at the row's end on mobile.
    like.liked: row.isLiked
    like.countText: row.likeText
}
