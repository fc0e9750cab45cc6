// The desktop view of one circle post, inside its dialog: for a media post the media pane on the left; on
// the right the author bar (menu, close), the post and its comments in one scrolling list, and under it the
// comment bar, which turns into the comment input. A refusal, the placeholder or the bad-connection view
// stand in for the post.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle
import Korvella.InputMenu
import Korvella.Opening

Rectangle {
    id: page
    objectName: "circleDetailWebPage"
    // Looked up once for the dialog and handed to its parts: each item's own lookup makes a theme object for it.
    readonly property var colors: Theme.tokens.colors
    color: colors.background01
    readonly property alias detail: detail
    readonly property alias comments: comments
    // The media pane and the column are made once a post is opened, so their bindings first run with it.
    readonly property CommentListView list: content.item ? content.item.list : null
    readonly property alias bar: bar
    readonly property bool scrolling: jump.running || scrollBy.running
    readonly property bool hasMedia: detail.view === "post" && !detail.unsupported && detail.mediaCount > 0
    property bool inputShown: false
    property string inputText: ""
    property string inputMarkup: ""
    property int focusDelay: 50
    // Chosen once, from the post known when the page first shows: an article reads wider.
    property real sidePadding: 24
    implicitWidth: 920
    implicitHeight: 700

    CirclePostDetail {
        id: detail
        onInputRequested: { page.inputShown = true; focusTimer.restart() }
        onInputClosed: { page.inputShown = false; page.forceActiveFocus() }
        onCommentTopRequested: page.jumpToCommentTop()
        onNudgeRequested: {
            const list = page.list
            if (!list) return
            list.touched = true; scrollBy.from = list.contentY; scrollBy.to = list.contentY + 100; scrollBy.restart()
        }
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
    // The post's JSON is made once the menu is first asked for: most openings never ask.
    property bool menuWanted: false
    PostMenu {
        id: postMenu
        post: page.menuWanted ? detail.postJson : ({})
        link: detail.shareLink
    }
    Component.onCompleted: {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { detail.pageKey = p.pageKey; break }
        sidePadding = detail.view === "post" && detail.richBody ? 32 : 24
    }
    Timer {
        id: focusTimer
        interval: page.focusDelay
        onTriggered: {
            const input = content.item ? content.item.input : null
            if (input && input.editor) input.editor.forceActiveFocus()
        }
    }

    function jumpToCommentTop() {
        const list = page.list
        if (!list) return
        const header = list.headerItem ? list.headerItem.commentHeader : null
        if (header && list.contentHeight > list.height) {
            const at = header.mapToItem(list.contentItem, 0, 0).y
            const align = detail.commentCount >= 3 ? 0 : 0.8
            const target = Math.max(list.originY, Math.min(at - list.height * align,
                                                           list.originY + list.contentHeight - list.height))
            list.touched = true
            jump.duration = 300
            jump.easing.type = Easing.OutQuad
            jump.to = target
            jump.restart()
        } else if (detail.jumpMode && list.contentY > list.originY) {
            jump.duration = 200
            jump.easing.type = Easing.InOutQuad
            jump.to = list.originY
            jump.restart()
        }
    }
    NumberAnimation { id: jump; target: page.list; property: "contentY" }
    NumberAnimation { id: scrollBy; target: page.list; property: "contentY"; duration: 200; easing.type: Easing.OutQuad }

    // A round icon button's face (its disc and glyph, as the icon button draws them) taking its own taps.
    component GlyphButtonFace: Rectangle {
        id: face
        property int glyph
        signal tapped()
        width: 32; height: 32; radius: 16
        color: page.colors.fill01
        KvlGlyph { anchors.centerIn: parent; codePoint: face.glyph; size: 20; color: page.colors.icon03 }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: face.tapped() }
    }

    function menuItems() {
        menuWanted = true
        const out = []
        for (const e of postMenu.entries()) {
            const entry = Object.assign({}, e)
            if (e.children && e.children.length)
                entry.children = e.children.map(c => Object.assign({}, c, { onTap: () => postMenu.run(c.key, c.seconds) }))
            else if (!e.isDivider)
                entry.onTap = e.key === "1" ? () => detail.editPost() : () => postMenu.run(e.key)
            out.push(entry)
        }
        return out
    }

    // The refusal, failure and loading states are made only while they show: the post's first frame paid for
    // all three. Until a post is opened the page reads as loading and as a visitor's; a post held already opens
    // straight into view, so neither placeholder is built for that moment.
    readonly property bool opened: detail.postId !== ""
    Loader {
        active: detail.refusalText !== ""
        anchors.fill: parent
        sourceComponent: CommunityContentDisabledWidget {
            objectName: "circleDetailRefusal"
            reason: detail.refusalText
        }
    }
    Loader {
        active: detail.refusalText === "" && detail.view === "failed"
        anchors.centerIn: parent
        sourceComponent: BadConnectionWidget {
            objectName: "circleDetailFailed"
            size: "large"
        }
    }
    Loader {
        active: page.opened && detail.refusalText === "" && detail.view === "loading"
        anchors.fill: parent
        anchors.margins: 24
        sourceComponent: CircleDetailLoading { objectName: "circleDetailLoading" }
    }

    Loader {
        id: content
        active: page.opened
        anchors.fill: parent
        sourceComponent: Item {
            readonly property alias list: list
            readonly property alias input: inputLoader.item

            Loader {
                id: mediaPane
                active: page.hasMedia
                width: active ? 524 : 0
                height: parent.height
                visible: page.detail.view === "post"
                // Sized from the start: a pager laid out at no width makes a page for every attachment.
                sourceComponent: CircleWebMediaPager {
                    width: 524; height: mediaPane.height; detail: page.detail; colors: page.colors
                }
            }

            Item {
                id: column
                objectName: "circleDetailWebColumn"
                visible: page.detail.view === "post"
                x: mediaPane.width
                width: page.width - mediaPane.width
                height: page.height

                Item {
                    id: authorBar
                    objectName: "circleDetailAuthorBar"
                    width: parent.width
                    height: 60
                    Row {
                        x: page.sidePadding
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        RealtimeAvatar {
                            anchors.verticalCenter: parent.verticalCenter
                            userId: page.detail.authorId
                            size: 24
                            showUserInfoOnTap: false
                        }
                        RealtimeNickname {
                            objectName: "circleDetailAuthor"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, authorBar.width - page.sidePadding - 120)
                            userId: page.detail.authorId
                            communityId: page.detail.communityId
                            // The popover only inside the community.
                            showUserInfoOnTap: page.detail.member
                        }
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.rightMargin: page.sidePadding - 6
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        // At rest each button is its face; the menu is made on the first tap of its button.
                        Item {
                            objectName: "circleDetailMoreMenu"
                            visible: page.detail.moreGlyph !== 0
                            width: 32; height: 32
                            function toggle() {
                                moreMenu.active = true
                                moreMenu.item.items = page.menuItems()
                                moreMenu.item.toggle()
                            }
                            GlyphButtonFace {
                                objectName: "circleDetailMore"
                                // Authors and circle managers see the full menu's glyph; others the share glyph.
                                glyph: page.detail.moreGlyph === 0xF182 ? 0xF182 : 0xF231
                                onTapped: parent.toggle()
                            }
                            Loader {
                                id: moreMenu
                                anchors.fill: parent
                                active: false
                                sourceComponent: AppContextMenu {
                                    direction: 4  // below, unfolding to the left
                                    menuWidth: 220
                                    onOpenChanged: (open) => { if (open) items = page.menuItems() }
                                }
                            }
                        }
                        GlyphButtonFace {
                            objectName: "circleDetailClose"
                            glyph: 0xF1F2
                            onTapped: DialogHost.popRoute(page)
                        }
                    }
                }
                Rectangle {
                    id: divider
                    anchors.top: authorBar.bottom
                    width: parent.width
                    height: 1
                    color: page.colors.border01
                }

                CommentListView {
                    id: list
                    objectName: "circleDetailList"
                    anchors.top: divider.bottom
                    anchors.bottom: bottomArea.top
                    width: parent.width
                    comments: page.comments
                    desktop: true
                    currentIndex: -1
                    highlightFollowsCurrentItem: false
                    onReplyBox: function(commentId, box) {
                        page.detail.noteOverBottom(commentId, box.y - list.mapToItem(null, 0, 0).y, box.height, list.height)
                    }
                    header: CircleDetailWebPost {
                        width: list.width
                        colors: page.colors
                        detail: page.detail
                        bar: page.bar
                        sidePadding: page.sidePadding
                        onLikesRequested: CircleDialogs.showCircleLikeListDialog(page.detail.circleId, page.detail.postId,
                                                                                page.detail.communityId, bar.likeNumber)
                        onHeightChanged: if (!list.moving && !list.placed && !list.touched) Qt.callLater(list.positionViewAtBeginning)
                    }
                    property bool touched: false
                    onMovementStarted: touched = true
                    endGap: page.detail.commentCount <= 3 ? 20 : 0
                    // Opened on a comment: the comment header a tenth down the view, the post above it.
                    property bool placed: false
                    function placeJump() {
                        if (placed || !page.detail.jumpMode || count === 0 || !headerItem) return
                        placed = true
                        const at = headerItem.commentHeader.mapToItem(contentItem, 0, 0).y
                        contentY = Math.max(originY, at - height * 0.1)
                    }
                    onCountChanged: Qt.callLater(placeJump)
                }

                Item {
                    id: bottomArea
                    objectName: "circleDetailBottom"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: page.inputShown && inputLoader.item ? inputLoader.item.height
                          : page.detail.member ? webBar.height : joinLine.height
                    // Made only for a member, as the join line only for a visitor.
                    Loader {
                        id: webBar
                        active: page.detail.member
                        width: parent.width
                        opacity: page.inputShown ? 0 : 1
                        Behavior on opacity { NumberAnimation { duration: 100 } }
                        sourceComponent: CircleDetailWebBottomWidget {
                            width: webBar.width
                            post: page.bar
                            promptText: page.inputText
                            padding: ({ left: page.sidePadding, top: 16, right: page.sidePadding, bottom: 16 })
                        }
                    }
                    // Made only for a visitor: a member's first frame does not build it.
                    Loader {
                        id: joinLine
                        active: !page.detail.member
                        width: parent.width
                        sourceComponent: JoinCommunityView {
                            objectName: "circleJoinBar"
                            width: joinLine.width
                            height: implicitHeight
                            // The catalogue's tip ends in a comma; the invitation follows it.
                            tip: Tr.noPermissionInput + (Tr.noPermissionInput.endsWith(",") ? " " : "")
                            joiner: page.detail
                        }
                    }
                    Loader {
                        id: inputLoader
                        active: page.inputShown && page.detail.member
                        anchors.bottom: parent.bottom
                        width: parent.width
                        opacity: active ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 100 } }
                        sourceComponent: InputMenu {
                            width: column.width
                            channelId: page.detail.circleId
                            maxLength: 500
                            landscape: true
                            initialText: page.inputMarkup
                            reply: page.detail.replyTarget
                            onSent: (markup) => page.detail.sendComment(markup)
                            onChanged: (plain, markup) => { page.inputText = plain; page.inputMarkup = markup }
                            onReplyCancelled: page.detail.cancelReply()
                            onCancelled: page.detail.completeInput()
                        }
                    }
                }
            }
        }
    }
}
