// The parts of a comment row that not every row shows: the author's picture and NFT badge, the author mark, the
// bot tag, the reply line, the body not drawn as one painted item, the cut body with its "Expand", the picture,
// the sending ring, "View more comments" and the glow; and what a tap or a long press on a row does. A list holds
// one set for all its rows; a row has each part made from it the first time the part shows and keeps it, so a
// plain row builds none of them (nor a loader or a component).
import QtQuick
import Korvella.Design
import Korvella.Circle
import Korvella.L10n
import Korvella.Components

CommentRowShare {
    id: parts
    // function(commentId, box): the page keeps a row being answered in view above its input.
    property var replyBox: null

    // Makes the parts in `missing` (the row's part bits) for `row`.
    function make(row, missing) {
        const one = (part, parent, extra) => part.createObject(parent, Object.assign({ row: row }, extra || {}))
        if (missing & 512) {
            row.plainText.objectName = ""
            row.richBody = one(richBody, row.column)
        }
        if (missing & 128) one(avatarPicture, row.avatar)
        if (missing & 256) one(avatarTag, row.avatar)
        if (missing & 1) row.authorMark = one(authorMark, row.nickname)
        if (missing & 64) row.botTag = one(botTag, row.nickname)
        if (missing & 16) one(sendingRing, row.status)
        if (missing & 2) row.replyLine = one(replyLine, row.column)
        if (missing & 4) row.textCut = one(textCut, row.column)
        if (missing & 8) row.picture = one(picture, row.column)
        if (missing & 32) row.viewMore = one(viewMore, row.column)
        if (missing & 1024) row.glow = one(glow, row, { z: -1 })
        if (missing & (2 | 4 | 8 | 512)) row.restack()
    }

    // Whether `point` (in the row) lies on `item`.
    function on(row, item, point) {
        const p = item.mapFromItem(row, point.x, point.y)
        return p.x >= 0 && p.y >= 0 && p.x < item.width && p.y < item.height
    }

    // The row answers its avatar, name and like taps too: a handler each cost every row its objects. The
    // picture and "View more comments" answer their own.
    function tap(row, at) {
        if ([row.viewMore, row.picture].some(item => item && item.visible && on(row, item, at))) return
        const list = row.list
        if (on(row, row.like, at)) {
            if (list) list.like(row.index)
            return
        }
        if (on(row, row.avatar, at)) {
            if (row.avatar.opensProfile) UserInfoOpener.open(row.authorId, row.avatar)
            return
        }
        if (on(row, row.nickname, at) && !row.nickname.live.reserved && UserInfoOpener.opens(row.authorId)) {
            UserInfoOpener.open(row.authorId, row.nickname)
            return
        }
        const done = list ? list.tap(row.index) : ""
        if (done === "reply" && typeof replyBox === "function")
            replyBox(row.commentId, row.mapToItem(null, 0, 0, row.width, row.height))
    }

    // A long press offers "Delete Comment" where the list allows it.
    function hold(row) {
        const list = row.list
        if (!list || !list.offersDelete(row.index)) return
        const asked = ChoiceSheets.showActionSheet({
            items: [{ label: Tr.circleDeleteComment, value: 1, dangerous: true }],
            showCancel: true
        })
        asked.finished.connect(function() { if (asked.hasValue && asked.value === 1) list.remove(row.index) })
    }

    // The author's picture over the row's disc, or the fixed picture of the service or a deleted account.
    readonly property Component avatarPicture: Component {
        AppImage {
            required property Item row
            readonly property Item avatar: row.avatar
            readonly property LiveAvatar live: avatar.live
            objectName: "avatarImage"
            visible: avatar.hasPicture
            file: avatar.fixed ? Identity.designAssetFile(live.reserved ? "avatar-app.svg" : "Default community.svg") : ""
            url: avatar.shown ? Identity.avatarAddress(live.url, live.isNft) : ""
            cdnSize: avatar.fixed ? undefined : [240, 240]
            width: avatar.size
            height: avatar.size
            radius: avatar.fixed && live.reserved ? 0 : avatar.size / 2
        }
    }

    readonly property Component avatarTag: Component {
        AvatarDecor {
            required property Item row
            readonly property Item avatar: row.avatar
            z: 1
            size: avatar.size
            borderWidth: 0
            ring: false
            ringColor: avatar.color
            tag: avatar.shown && avatar.live.isNft
            tagSize: avatar.size / 3
        }
    }

    // After the name, 6 pixels on (at the start while the name is unknown).
    readonly property Component authorMark: Component {
        Rectangle {
            id: mark
            required property Item row
            objectName: "authorMark"
            visible: row.byPostAuthor
            x: row.nickname.width > 0 ? row.nickname.width + 6 : 0
            width: authorText.implicitWidth + 8
            height: authorText.implicitHeight + 2
            radius: height / 2
            color: Theme.tokens.colors.fill02
            // The name line is at least as high as the mark.
            Binding { target: row.nickname; property: "minimumHeight"; value: mark.visible ? mark.height : 0 }
            Text {
                id: authorText
                anchors.centerIn: parent
                text: Tr.circleAuthor
                font.pixelSize: 10
                color: Theme.tokens.colors.text02
            }
        }
    }

    // Beside the name, 4 pixels after it and centred on it, as the shared nickname places it.
    readonly property Component botTag: Component {
        Loader {
            id: tag
            required property Item row
            readonly property LiveNickname live: row.nickname.live
            objectName: "botTag"
            // Room for the tag after the name.
            Binding { target: tag.row.nickname; property: "trailing"; value: tag.visible ? 4 + tag.width : 0 }
            visible: active
            active: live.reserved || live.isBot
            x: row.nickname.implicitWidth + 4
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: live.reserved ? reservedTag : appTag
            Component {
                id: appTag
                AppTag { isOfficial: live.isOfficial }
            }
            Component {
                id: reservedTag
                Tag { text: "APP"; textColor: Theme.tokens.colors.primary02; backgroundColor: "#3338C585" }
            }
        }
    }

    readonly property Component replyLine: Component {
        Row {
            required property Item row
            objectName: "replyLine"
            visible: row.quotedAuthorId.length > 0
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

    readonly property Component richBody: Component {
        Text {
            required property Item row
            readonly property bool overflows: implicitHeight >= 100
            objectName: "commentText"
            visible: row.hasText && !row.plainBody && !overflows
            width: parent ? parent.width : 0
            text: row.plainBody ? "" : row.content
            textFormat: row.drawsAsPlainText(row.content) ? Text.PlainText : Text.MarkdownText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: row.colors.text01
        }
    }

    readonly property Component textCut: Component {
        ExpandableContentWidget {
            id: expandable
            required property Item row
            objectName: "commentTextCut"
            visible: row.hasText && row.body.overflows
            width: row.body.width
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
                text: expandable.row.content
                textFormat: expandable.row.body.textFormat
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: Theme.tokens.colors.text01
            }
        }
    }

    readonly property Component picture: Component {
        CommentImageView {
            required property Item row
            objectName: "commentPicture"
            visible: row.hasAttachment
            url: row.attachment ? row.attachment.url || "" : ""
            isImage: !!(row.attachment && row.attachment.isImage)
            width: row.attachment ? row.attachment.width || 0 : 0
            height: row.attachment ? row.attachment.height || 0 : 0
            onTapped: if (row.list) row.list.openAttachment(row.index)
        }
    }

    readonly property Component sendingRing: Component {
        LoadingIndicator {
            required property Item row
            visible: row.statusLine === "sending"
            size: 12
        }
    }

    readonly property Component viewMore: Component {
        Row {
            required property Item row
            objectName: "viewMoreReplies"
            visible: row.showMoreReplies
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

    // The glow of the row the list was opened on: it fades, and the row drops it once faded.
    readonly property Component glow: Component {
        Rectangle {
            required property Item row
            objectName: "commentGlow"
            anchors.fill: parent
            readonly property color glowBase: Theme.tokens.colors.primary03
            color: row.highlight ? Qt.rgba(glowBase.r, glowBase.g, glowBase.b, 30 / 255) : "transparent"
            Behavior on color {
                ColorAnimation {
                    duration: row.list ? row.list.fadeDuration() : 2000
                    onRunningChanged: if (!running && !row.highlight) row.dropGlow()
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
}
