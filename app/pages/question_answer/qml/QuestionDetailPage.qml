// The portrait detail page of a question: "Question Details" over the question (the blocked strip, title, text
// with "Read More", images, asker and time), the "Same question" and "Helpful" reactions, the answer header and
// the answers with their replies, paged as the user nears the end. The star sits in the top bar for members.
// A refusal, the placeholder or the bad-connection view stand in for the question.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle
import Korvella.QuestionAnswer
import Korvella.InputMenu

Rectangle {
    id: page
    objectName: "questionDetailPage"
    color: Theme.tokens.colors.background01
    readonly property alias detail: detail
    readonly property alias list: list
    property bool inputShown: false
    property string inputMarkup: ""
    // Inside the desktop home: no route of its own; the back button (shown over the list only) tells `back`.
    property bool embedded: false
    property bool backVisible: true
    // The desktop writes an answer from the action row, and from the header once that button scrolled away.
    readonly property bool desktopWrite: !DialogHost.mobileBrowser
    readonly property bool mayWrite: answerOpener.allowed && detail.member && detail.view === "question"
    readonly property bool bodyWriteInView: !list.headerItem || list.headerItem.y + list.headerItem.writeBottom > list.contentY
    function writeAnswer() { answerOpener.open(detail.postId, detail.title) }
    signal back()
    implicitWidth: 390
    implicitHeight: 760

    QuestionDetailView {
        id: detail
        onInputRequested: {
            replyJump.record(detail.replyTarget.commentId)
            page.inputShown = true
        }
        onReplySent: (commentId) => replyJump.replySent(commentId)
        onInputClosed: page.inputShown = false
        onAnswerTopRequested: page.jumpToAnswers()
        onJumpedChanged: if (jumped) Qt.callLater(page.placeAnswerHeader, 0.1)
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
    PostMenu {
        id: postMenu
        isQuestion: true
        post: detail.postJson
        link: detail.shareLink
    }
    // One answer's "Share Answer" sheet: its entries are read for the answer when it opens.
    AnswerShareMenu {
        id: answerMenu
        channelId: detail.channelId
        communityId: detail.communityId
        questionId: detail.postId
    }
    function openAnswerShare(answerId, authorId) {
        if (!detail.member || detail.view !== "question") return
        answerMenu.answerId = answerId
        answerMenu.authorId = authorId
        CircleDialogs.showPostSharedSheet(answerMenu, detail.channelId, detail.postId, answerMenu.link, null,
                                          Tr.qaShareAnswer)
    }
    // The desktop menu of an answer: each entry runs on that answer, whichever row opened the menu last.
    function answerWebMenu(answerId, authorId) {
        if (!detail.member || detail.view !== "question") return []
        answerMenu.answerId = answerId
        answerMenu.authorId = authorId
        return answerMenu.webEntries().map((e, i) => e.isDivider ? e : Object.assign({}, e, {
            onTap: function() {
                answerMenu.answerId = answerId
                answerMenu.authorId = authorId
                answerMenu.runWeb(i)
            } }))
    }
    function openMore() {
        CircleDialogs.showPostSharedSheet(postMenu, detail.channelId, detail.postId, detail.shareLink, null,
                                          Tr.qaShareQuestion)
    }
    // After an answer without a target: the answer header at the top with three or more entries, else lower.
    function jumpToAnswers() {
        const head = list.headerItem
        if (!head) return
        const at = head.y + head.height - 40
        const align = detail.count >= 3 ? 0 : 0.8
        list.touched = true
        list.contentY = Math.max(list.originY, Math.min(at - list.height * align,
                                                        list.originY + list.contentHeight - list.height))
    }
    // Opened on an answer: the answer header's end `share` of the way down the view, the question above it.
    function placeAnswerHeader(share) {
        const head = list.headerItem
        if (!head || list.touched) return
        const at = head.y + head.height - list.height * share
        list.contentY = Math.max(list.originY, Math.min(at, list.originY + list.contentHeight - list.height))
    }
    // Until the user scrolls, the question grows from its top (or from its answer header, after a jump).
    function keepTop() {
        if (detail.jumped) placeAnswerHeader(0.1)
        else list.positionViewAtBeginning()
    }
    Component.onCompleted: {
        if (embedded) return
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { detail.pageKey = p.pageKey; return }
    }
    // A promise-like for the action button: settled when the reaction's request has ended.
    function whenIdle(busy) {
        return { then: function(done, failed) {
            const check = function() { if (!detail[busy]) { detail.changed.disconnect(check); done() } }
            detail.changed.connect(check)
            check()
        } }
    }

    // A reaction button: half the row, in the accent colour while active; its ring shows until the request ends.
    component Reaction: AppActionButton {
        property bool ask: false
        property bool active: false
        width: page.desktopWrite ? Math.min(160, (list.width - 32 - 24 - 150) / 2) : (list.width - 32 - 12) / 2
        height: 44
        radius: 22
        textColor: active ? Theme.tokens.colors.primary03 : Theme.tokens.colors.text01
        borderColor: active ? Theme.tokens.colors.primary03 : Theme.tokens.colors.line04
        action: function() {
            if (ask) detail.toggleAsked(); else detail.toggleHelpful()
            return page.whenIdle(ask ? "askBusy" : "helpfulBusy")
        }
    }

    CommunityContentDisabledWidget {
        objectName: "questionDetailRefusal"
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
            height: 52
            AppIconButton {
                id: back
                objectName: "questionDetailBack"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: page.backVisible
                glyph: 0xF104
                iconSize: 24
                padding: 6
                tapHandler: function() { if (page.embedded) page.back(); else DialogHost.popRoute(page) }
            }
            // Centred on a phone; on the desktop it leads the row, the header's buttons follow at the right.
            Text {
                x: page.desktopWrite ? (back.visible ? back.x + back.width + 8 : 16) : (parent.width - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.qaQuestionDetails
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            AppFilledButton {
                objectName: "questionDetailHeaderWriteAnswer"
                visible: page.desktopWrite && page.mayWrite && !page.bodyWriteInView
                anchors.right: star.visible ? star.left : more.visible ? more.left : parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                variant: ButtonStyle.FilledVariant.Tonal
                glyph: 0xF177
                label: Tr.qaWriteAnswer
                pressHandler: function() { page.writeAnswer() }
            }
            AppIconButton {
                id: more
                objectName: "questionDetailMore"
                visible: detail.moreGlyph !== 0
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                glyph: detail.moreGlyph
                iconSize: 24
                padding: 6
                tapHandler: function() { page.openMore() }
            }
            // The star is a character: our icon font has no star glyph.
            Item {
                id: star
                objectName: "questionDetailStar"
                visible: detail.starShown
                width: 36
                height: 36
                anchors.right: more.visible ? more.left : parent.right
                anchors.rightMargin: more.visible ? 4 : 8
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    anchors.centerIn: parent
                    text: detail.favorited ? "\u2605" : "\u2606"
                    font.pixelSize: 24
                    color: detail.favorited ? Theme.tokens.colors.yellowPrimary : Theme.tokens.colors.text01
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: detail.toggleFavorite() }
            }
        }

        BadConnectionWidget {
            objectName: "questionDetailFailed"
            visible: detail.view === "failed"
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            size: "large"
        }
        QuestionDetailLoading {
            objectName: "questionDetailPlaceholder"
            visible: detail.view === "loading"
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            mobileBrowser: true
        }

        ListView {
            id: list
            objectName: "questionDetailList"
            visible: detail.view === "question"
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: detail
            currentIndex: -1
            reuseItems: true
            // Set once the user scrolls: until then the question's top stays in view while it grows.
            property bool touched: false
            onMovementStarted: touched = true
            onContentYChanged: if (contentHeight > height && contentY - originY + height + 100 >= contentHeight) detail.loadMore()
            header: Column {
                id: head
                width: list.width
                // Where the action row ends, for the header's write-answer button.
                readonly property real writeBottom: actionRow.y + actionRow.height
                onHeightChanged: if (!list.touched) Qt.callLater(page.keepTop)
                Rectangle {
                    objectName: "questionDetailBlocked"
                    visible: detail.blockedBanner
                    width: parent.width
                    height: 36
                    color: Qt.rgba(1, 0.6, 0, 0.12)
                    Text {
                        anchors.centerIn: parent
                        width: parent.width - 32
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: Tr.qaBlockedInChannel
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text02
                    }
                }
                Text {
                    objectName: "questionDetailUnsupported"
                    visible: detail.unsupported
                    x: 16
                    width: parent.width - 32
                    topPadding: 12
                    elide: Text.ElideRight
                    text: Tr.circleUnsupportedPost
                    font.pixelSize: 15
                    color: Theme.tokens.colors.text01
                }
                Text {
                    objectName: "questionDetailTitle"
                    visible: !detail.unsupported && detail.title !== ""
                    x: 16
                    width: parent.width - 32
                    topPadding: 12
                    text: detail.title
                    wrapMode: Text.Wrap
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                Item {
                    id: contentBox
                    property bool expanded: false
                    visible: !detail.unsupported && detail.content !== ""
                    x: 16
                    width: parent.width - 32
                    height: visible ? (expanded ? body.implicitHeight : Math.min(body.implicitHeight, 576)) + 12
                                      + (readMore.visible ? readMore.height : 0) : 0
                    clip: true
                    Text {
                        id: body
                        objectName: "questionDetailContent"
                        y: 12
                        width: parent.width
                        text: shownContent.markdown
                        // Markdown from escaped text: a tag a member typed stays text.
                        textFormat: Text.MarkdownText
                        linkColor: Theme.tokens.colors.primary01
                        onLinkActivated: (link) => shownContent.openLink(link)
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        color: Theme.tokens.colors.text02
                    }
                    Text {
                        id: readMore
                        objectName: "questionDetailReadMore"
                        visible: !contentBox.expanded && body.implicitHeight > 576
                        anchors.bottom: parent.bottom
                        text: Tr.readMore
                        font.pixelSize: 14
                        color: Theme.tokens.colors.primary03
                        TapHandler { onTapped: contentBox.expanded = true }
                    }
                }
                Flow {
                    objectName: "questionDetailImages"
                    visible: !detail.unsupported && detail.images.length > 0
                    x: 16
                    width: parent.width - 32
                    topPadding: 12
                    spacing: 5
                    Repeater {
                        model: detail.images
                        Image {
                            required property string modelData
                            required property int index
                            objectName: "questionDetailImage_" + index
                            width: (list.width - 32 - 10) / 3
                            height: width
                            fillMode: Image.PreserveAspectCrop
                            source: modelData
                            asynchronous: true
                            TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: detail.openImage(parent.index) }
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: 40
                    RealtimeAvatar {
                        showUserInfoOnTap: true
                        id: askerAvatar
                        x: 16
                        anchors.bottom: parent.bottom
                        userId: detail.authorId
                        size: 20
                    }
                    RealtimeNickname {
                        showUserInfoOnTap: false
                        anchors.left: askerAvatar.right
                        anchors.leftMargin: 6
                        anchors.verticalCenter: askerAvatar.verticalCenter
                        width: parent.width - 200
                        userId: detail.authorId
                    }
                    Text {
                        objectName: "questionDetailAsked"
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: askerAvatar.verticalCenter
                        text: detail.askedText
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                }
                Item {
                    id: actionRow
                    width: parent.width
                    height: reactions.height
                    AppFilledButton {
                        objectName: page.desktopWrite ? "questionDetailWriteAnswer" : "questionDetailBodyWriteAnswer"
                        visible: page.desktopWrite && page.mayWrite
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: 0xF177
                        label: Tr.qaWriteAnswer
                        pressHandler: function() { page.writeAnswer() }
                    }
                Row {
                    id: reactions
                    x: page.desktopWrite ? parent.width - width - 16 : 16
                    topPadding: 26
                    bottomPadding: 26
                    spacing: 12
                    Reaction {
                        objectName: "questionDetailAsk"
                        ask: true
                        emoji: "\u261D\uFE0F"
                        active: detail.asked
                        label: detail.askText
                    }
                    Reaction {
                        objectName: "questionDetailHelpful"
                        ask: false
                        emoji: "\uD83D\uDC4D"
                        active: detail.liked
                        label: detail.helpfulText
                    }
                }
                }
                Rectangle { width: parent.width; height: 8; color: Theme.tokens.colors.background05 }
                Text {
                    objectName: "questionDetailAnswerHeader"
                    x: 16
                    topPadding: 14
                    bottomPadding: 6
                    text: detail.answerHeader
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
            }
            delegate: QuestionAnswerRow {
                width: list.width
                communityId: detail.communityId
                detail: page.detail
                onExpandRequested: detail.expand(index)
                menuItems: page.answerWebMenu
                onShareRequested: page.openAnswerShare(commentId, userId)
            }
            footer: Item {
                width: list.width
                height: detail.listEnd === "empty" ? 240 : detail.listEnd === "more" ? 20 + 70 : 48 + 70
                EmptyView {
                    objectName: "questionDetailNoAnswers"
                    visible: detail.listEnd === "empty"
                    anchors.fill: parent
                    size: "small"
                    illustration: "EmptyGray"
                    title: Tr.qaNoResponse
                    text: Tr.qaBeFirstToAnswer
                }
                ListNoMoreView {
                    objectName: "questionDetailNoMore"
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
    }

    // "Write Answer": the answer editor, for those who may post comments here.
    AnswerPublishOpener {
        id: answerOpener
        channelId: detail.channelId
        communityId: detail.communityId
    }
    AppFilledButton {
        objectName: page.desktopWrite ? "questionDetailFloatingWriteAnswer" : "questionDetailWriteAnswer"
        visible: !page.desktopWrite && answerOpener.allowed && detail.view === "question" && !inputLoader.active
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 32 }
        size: ButtonStyle.ButtonSize.Large
        // The icon font has no 0xF1E5 pen: its edit glyph.
        glyph: 0xF177
        label: Tr.qaWriteAnswer
        pressHandler: function() { page.writeAnswer() }
    }

    // The answer input other screens open here; a tap above it closes it and keeps its text.
    MouseArea {
        objectName: "questionDetailInputShade"
        visible: inputLoader.active
        anchors.fill: parent
        onClicked: detail.completeInput()
    }
    Loader {
        id: inputLoader
        objectName: "questionDetailInput"
        active: page.inputShown && detail.member && detail.view === "question"
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: InputMenu {
            width: page.width
            channelId: detail.channelId
            maxLength: 500
            landscape: false
            initialText: page.inputMarkup
            reply: detail.replyTarget
            onSent: (markup) => { page.inputMarkup = ""; detail.sendComment(markup) }
            onChanged: (plain, markup) => page.inputMarkup = markup
            onReplyCancelled: detail.cancelReply()
        }
    }
}
