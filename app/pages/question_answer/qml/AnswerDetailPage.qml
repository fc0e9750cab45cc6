// The portrait detail page of one answer: "Answer Details" (the question's title once the title block scrolls
// past), the question's title, the answer's writer, time, text and pictures, the comments header and the
// comments with their replies, paged as the user nears the end, over a bar with the comment prompt and the like.
// A refusal, the placeholder or the bad-connection view stand in for the answer.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle
import Korvella.QuestionAnswer
import Korvella.InputMenu
import Korvella.Opening

Rectangle {
    id: page
    objectName: "answerDetailPage"
    color: Theme.tokens.colors.background01
    readonly property alias detail: detail
    readonly property alias list: list
    readonly property alias shareMenu: shareMenu
    property bool inputShown: false
    // The desktop dialog: "Answer Detail" with the menu and the close control, wider margins, the join bar for
    // outsiders and the counts beside the bar's controls.
    property bool landscape: false
    readonly property real side: landscape ? 32 : 16
    // The input takes the keyboard 150 ms after it opens, once the page has settled; tests replace the scheduler
    // to run that moment themselves.
    property var schedule: function(ms, run) { focusLater.run = run; focusLater.interval = ms; focusLater.restart() }
    // Wanted until the input exists: the answer may still be loading at 150 ms.
    property bool focusWanted: false
    function focusInputLater() {
        page.schedule(150, function() { page.focusWanted = true; page.focusInput() })
    }
    function focusInput() {
        if (!focusWanted || !inputLoader.item || !inputLoader.item.editor) return
        focusWanted = false
        inputLoader.item.editor.forceActiveFocus()
    }
    Timer { id: focusLater; property var run: null; onTriggered: if (run) run() }
    property string inputMarkup: ""
    // The app bar shows the question's title once this much of the list has scrolled away.
    readonly property bool titleInBar: list.contentY - list.originY > 92
    implicitWidth: 390
    implicitHeight: 760

    AnswerDetailView {
        id: detail
        onInputRequested: {
            replyJump.record(detail.replyTarget.commentId)
            page.inputShown = true
            page.focusInputLater()
        }
        onHeaderRequested: Qt.callLater(page.jumpToHeader)
        onReplySent: (commentId) => replyJump.replySent(commentId)
        onJumpedChanged: if (jumped) Qt.callLater(page.placeHeader, 0.1)
    }
    MentionedText {
        id: shownContent
        source: detail.content
        communityId: detail.communityId
    }
    ReplyJump {
        id: replyJump
        list: list
        onScrolled: list.touched = true
    }
    readonly property alias nearBottom: replyJump.nearBottom
    // The comments header's end at `share` of the view's height.
    function placeHeader(share) {
        const head = list.headerItem
        if (!head) return
        const at = head.y + head.height - list.height * share
        list.contentY = Math.max(list.originY, Math.min(at, list.originY + list.contentHeight - list.height))
    }
    Component.onCompleted: {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { detail.pageKey = p.pageKey; return }
    }
    function closeInput() {
        page.inputShown = false
        page.focusWanted = false
        detail.cancelReply()
    }
    // After a comment on the answer: the comments header at the top with three or more comments, else lower.
    function jumpToHeader() {
        const head = list.headerItem
        if (!head) return
        list.touched = true
        replyJump.scroller.to = Math.max(list.originY, Math.min(head.y + head.height - 40 - list.height * (detail.count >= 3 ? 0 : 0.8),
                                                      list.originY + list.contentHeight - list.height))
        replyJump.scroller.restart()
    }

    AnswerPublishOpener {
        id: answerOpener
        channelId: detail.channelId
        communityId: detail.communityId
    }
    // Its entries' work done (a deletion or a report), the page closes too.
    AnswerShareMenu {
        id: shareMenu
        channelId: detail.channelId
        communityId: detail.communityId
        questionId: detail.postId
        answerId: detail.answerId
        authorId: detail.authorId
        onDone: DialogHost.popRoute(page)
    }
    // The desktop menu's entries, each running on this answer.
    function webMenuItems() {
        if (detail.view !== "answer" || !detail.member) return []
        return shareMenu.webEntries().map((e, i) => e.isDivider ? e : Object.assign({}, e, {
            onTap: function() { shareMenu.runWeb(i) }
        }))
    }
    function openShare() {
        if (detail.view !== "answer") return
        CircleDialogs.showPostSharedSheet(shareMenu, detail.channelId, detail.postId, shareMenu.link, null, Tr.qaShareAnswer)
    }

    CommunityContentDisabledWidget {
        objectName: "answerDetailRefusal"
        anchors.fill: parent
        visible: detail.refusalText !== ""
        reason: detail.refusalText
    }

    Item {
        id: frame
        anchors.fill: parent
        visible: detail.refusalText === ""

        Item {
            id: topBar
            width: parent.width
            height: page.landscape ? 56 : 52
            AppIconButton {
                objectName: "answerDetailBack"
                visible: !page.landscape
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                glyph: 0xF104
                iconSize: 24
                padding: 6
                tapHandler: function() { DialogHost.popRoute(page) }
            }
            Text {
                objectName: "answerDetailBarTitle"
                visible: !page.landscape
                // Between the back button and the bar's actions.
                x: 56
                anchors.verticalCenter: parent.verticalCenter
                width: (writeAnswer.visible ? writeAnswer.x : share.x) - 8 - x
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: page.titleInBar ? detail.title : ""
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            // "Write Answer" for those who may post comments here, then the answer's share sheet.
            AppTextButton {
                id: writeAnswer
                objectName: "answerDetailWriteAnswer"
                visible: !page.landscape && answerOpener.allowed && detail.view === "answer"
                anchors.right: share.left
                anchors.verticalCenter: parent.verticalCenter
                glyph: 0xF177
                label: Tr.qaWriteAnswer
                pressHandler: function() { answerOpener.open(detail.postId, detail.title) }
            }
            AppIconButton {
                id: share
                objectName: "answerDetailMore"
                visible: !page.landscape && detail.view === "answer"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                glyph: shareMenu.glyph
                iconSize: 24
                padding: 6
                tapHandler: function() { page.openShare() }
            }
            Text {
                objectName: "answerDetailDialogTitle"
                visible: page.landscape
                x: 32
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.qaAnswerDetail
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            // The menu for a member once the answer is shown, then the close control.
            Row {
                visible: page.landscape
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                AppContextMenu {
                    id: webMenu
                    objectName: "answerDetailMenu"
                    visible: detail.view === "answer" && detail.member && detail.title !== ""
                    width: 28
                    height: 28
                    triggerMode: AppContextMenu.Manual
                    direction: 4
                    menuWidth: 220
                    AppIconButton {
                        objectName: "answerDetailMenuButton"
                        glyph: shareMenu.glyph
                        iconSize: 20
                        padding: 4
                        tapHandler: function() {
                            webMenu.items = page.webMenuItems()
                            if (webMenu.items.length > 0) webMenu.toggle(true)
                        }
                    }
                }
                AppIconButton {
                    objectName: "answerDetailClose"
                    glyph: 0xF1F2
                    iconSize: 20
                    padding: 4
                    tapHandler: function() { DialogHost.popRoute(page) }
                }
            }
            Rectangle {
                visible: page.landscape
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.tokens.colors.border01
            }
        }

        BadConnectionWidget {
            objectName: "answerDetailFailed"
            visible: detail.view === "failed"
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            size: "large"
        }
        QuestionDetailLoading {
            objectName: "answerDetailPlaceholder"
            visible: !page.landscape && detail.view === "loading"
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            mobileBrowser: true
        }
        CircleDetailLoading {
            objectName: "answerDetailDialogPlaceholder"
            visible: page.landscape && detail.view === "loading"
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            anchors.margins: 24
            x: 24
            width: parent.width - 48
        }

        ListView {
            id: list
            objectName: "answerDetailList"
            visible: detail.view === "answer"
            anchors.top: topBar.bottom
            anchors.bottom: joinBar.visible ? joinBar.top : bottomBar.top
            width: parent.width
            clip: true
            model: detail
            currentIndex: -1
            // Set once the user scrolls or the page jumps: until then the answer's top stays in view while it grows.
            property bool touched: false
            onMovementStarted: touched = true
            onContentYChanged: if (contentHeight > height && contentY - originY + height + 100 >= contentHeight) detail.loadMore()
            header: Column {
                width: list.width
                onHeightChanged: if (!list.touched && !detail.jumped) Qt.callLater(list.positionViewAtBeginning)
                Text {
                    objectName: "answerDetailTitle"
                    visible: detail.title !== ""
                    x: page.side
                    width: parent.width - 2 * page.side
                    topPadding: 12
                    text: detail.title
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                    TapHandler { onTapped: detail.openQuestion() }
                }
                Text {
                    objectName: "answerDetailStats"
                    x: page.side
                    topPadding: 6
                    bottomPadding: 10
                    text: detail.statsText
                    font.pixelSize: 12
                    color: Theme.tokens.colors.text03
                }
                Rectangle { x: page.side; width: parent.width - 2 * page.side; height: 1; color: Theme.tokens.colors.line04 }
                Item {
                    width: parent.width
                    height: 48
                    RealtimeAvatar {
                        id: authorAvatar
                        showUserInfoOnTap: true
                        x: page.side
                        anchors.verticalCenter: parent.verticalCenter
                        userId: detail.authorId
                        size: 20
                    }
                    RealtimeNickname {
                        id: authorName
                        showUserInfoOnTap: false
                        anchors.left: authorAvatar.right
                        anchors.leftMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, list.width - 200)
                        userId: detail.authorId
                        communityId: detail.communityId
                    }
                    Text {
                        objectName: "answerDetailTime"
                        anchors.left: authorName.right
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: detail.timeText
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                }
                Text {
                    objectName: "answerDetailContent"
                    visible: detail.content !== ""
                    x: page.side
                    width: parent.width - 2 * page.side
                    text: shownContent.markdown
                    // Markdown from escaped text: a tag a member typed stays text.
                    textFormat: Text.MarkdownText
                    linkColor: Theme.tokens.colors.primary01
                    onLinkActivated: (link) => shownContent.openLink(link)
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    lineHeight: 1.2
                    color: Theme.tokens.colors.text01
                }
                Flow {
                    objectName: "answerDetailImages"
                    visible: detail.images.length > 0
                    x: page.side
                    width: parent.width - 2 * page.side
                    topPadding: 12
                    spacing: 5
                    Repeater {
                        model: detail.images
                        Rectangle {
                            required property string modelData
                            required property int index
                            objectName: "answerDetailImage_" + index
                            // A third of a phone row; no larger on a wide window.
                            width: Math.min(120, (list.width - 32 - 10) / 3)
                            height: width
                            radius: 4
                            color: Theme.tokens.colors.fill01
                            Image { anchors.fill: parent; fillMode: Image.PreserveAspectCrop; source: parent.modelData; asynchronous: true }
                            TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: detail.openImage(parent.index) }
                        }
                    }
                }
                Item { width: 1; height: 20 }
                Rectangle { width: parent.width; height: 9; color: Theme.tokens.colors.background05 }
                Text {
                    objectName: "answerDetailCommentHeader"
                    x: page.side
                    topPadding: 32
                    bottomPadding: 4
                    text: detail.commentHeader
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
            }
            delegate: AnswerCommentWidget {
                width: list.width
                side: page.side
                communityId: detail.communityId
                detail: page.detail
            }
            footer: Item {
                width: list.width
                // Three comments or fewer end with a spacer.
                readonly property real spacer: detail.count <= 3 ? 20 : 0
                height: (detail.listEnd === "empty" ? 200 : 48) + spacer
                EmptyView {
                    objectName: "answerDetailNoComments"
                    visible: detail.listEnd === "empty"
                    anchors.fill: parent
                    size: page.landscape ? "large" : "small"
                    illustration: "EmptyGray"
                    title: Tr.circleNoComments
                }
                ListNoMoreView {
                    objectName: "answerDetailNoMore"
                    visible: detail.listEnd === "noMore"
                    width: parent.width
                    text: Tr.circleNoMoreComments
                }
                ListLoadingView {
                    visible: detail.listEnd === "loading"
                    width: parent.width
                }
            }
        }

        // The comment prompt, the answer's like and the comment button, each count below its icon (beside it on
        // the desktop).
        Rectangle {
            id: bottomBar
            objectName: "answerDetailBottomBar"
            visible: detail.view === "answer" && (!page.landscape || detail.member)
            // The desktop input stands in its place while open.
            opacity: page.landscape && inputLoader.active ? 0 : 1
            anchors.bottom: parent.bottom
            width: parent.width
            height: visible ? 52 : 0
            color: Theme.tokens.colors.background01
            Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line04 }
            Rectangle {
                objectName: "answerDetailPrompt"
                x: page.side
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * page.side - actions.width - 12
                height: page.landscape ? 36 : 40
                radius: page.landscape ? 8 : 20
                color: Theme.tokens.colors.fill01
                Text {
                    objectName: "answerDetailPromptText"
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: detail.mayComment ? Tr.commentHint : Tr.qaNoPermissionInput
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text04
                }
                TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: detail.commentOnAnswer() }
            }
            Row {
                id: actions
                anchors.right: parent.right
                anchors.rightMargin: page.side
                anchors.verticalCenter: parent.verticalCenter
                spacing: page.landscape ? 20 : 16
                Grid {
                    objectName: "answerDetailLike"
                    columns: page.landscape ? 2 : 1
                    columnSpacing: 4
                    horizontalItemAlignment: Grid.AlignHCenter
                    verticalItemAlignment: Grid.AlignVCenter
                    HeartIcon { size: page.landscape ? 20 : 24; filled: detail.liked }
                    Text {
                        objectName: "answerDetailLikes"
                        text: detail.likeText
                        font.pixelSize: page.landscape ? 13 : 10
                        color: Theme.tokens.colors.text02
                    }
                    TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: detail.toggleLike() }
                }
                Grid {
                    objectName: "answerDetailCommentButton"
                    columns: page.landscape ? 2 : 1
                    columnSpacing: 4
                    horizontalItemAlignment: Grid.AlignHCenter
                    verticalItemAlignment: Grid.AlignVCenter
                    KvlIcon { codePoint: 0xF174; size: page.landscape ? 20 : 24; color: Theme.tokens.colors.text01 }
                    Text {
                        text: detail.commentCount
                        font.pixelSize: page.landscape ? 13 : 10
                        color: Theme.tokens.colors.text02
                    }
                    TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: detail.commentOnAnswer() }
                }
            }
        }
        // Outside the question's community the dialog offers to join instead.
        JoinCommunityView {
            id: joinBar
            objectName: "answerDetailJoinBar"
            visible: page.landscape && detail.view === "answer" && !detail.member
            anchors.bottom: parent.bottom
            width: parent.width
            height: visible ? implicitHeight : 0
            tip: Tr.noPermissionInput + (Tr.noPermissionInput.endsWith(",") ? " " : "")
            joiner: detail
        }
    }

    // The comment input; a tap above it closes it and keeps its text.
    MouseArea {
        objectName: "answerDetailInputShade"
        visible: inputLoader.active
        anchors.fill: parent
        onClicked: page.closeInput()
    }
    // The desktop input's tool row has no ground of its own.
    Rectangle {
        visible: page.landscape && inputLoader.item !== null && inputLoader.active
        anchors.fill: inputLoader
        color: Theme.tokens.colors.background01
    }
    Loader {
        id: inputLoader
        objectName: "answerDetailInput"
        active: page.inputShown && detail.mayComment && detail.view === "answer"
        onLoaded: page.focusInput()
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: InputMenu {
            width: page.width
            channelId: detail.channelId
            maxLength: 500
            landscape: page.landscape
            initialText: page.inputMarkup
            reply: detail.replyTarget
            onSent: (markup) => { page.inputMarkup = ""; page.inputShown = false; detail.sendComment(markup) }
            onChanged: (plain, markup) => page.inputMarkup = markup
            onReplyCancelled: detail.cancelReply()
            // The desktop input's "Cancel": closed, its text kept.
            onCancelled: page.closeInput()
        }
    }
}
