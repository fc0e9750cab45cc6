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

Rectangle {
    id: page
    objectName: "answerDetailPage"
    color: Theme.tokens.colors.background01
    readonly property alias detail: detail
    readonly property alias list: list
    property bool inputShown: false
    property string inputMarkup: ""
    // The app bar shows the question's title once this much of the list has scrolled away.
    readonly property bool titleInBar: list.contentY - list.originY > 92
    implicitWidth: 390
    implicitHeight: 760

    AnswerDetailView {
        id: detail
        onInputRequested: page.inputShown = true
        onHeaderRequested: Qt.callLater(page.jumpToHeader)
    }
    Component.onCompleted: {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { detail.pageKey = p.pageKey; return }
    }
    function closeInput() {
        page.inputShown = false
        detail.cancelReply()
    }
    // The comments header at the top, unless the list is too short to scroll that far.
    function jumpToHeader() {
        const head = list.headerItem
        if (!head) return
        const at = head.y + head.height - commentHeader.height
        list.contentY = Math.max(list.originY, Math.min(at, list.originY + list.contentHeight - list.height))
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
            height: 52
            AppIconButton {
                objectName: "answerDetailBack"
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                glyph: 0xF104
                iconSize: 24
                padding: 6
                tapHandler: function() { DialogHost.popRoute(page) }
            }
            Text {
                objectName: "answerDetailBarTitle"
                anchors.centerIn: parent
                width: parent.width - 112
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: page.titleInBar && detail.title !== "" ? detail.title : Tr.qaAnswerDetails
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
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
            visible: detail.view === "loading"
            anchors.top: topBar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            mobileBrowser: true
        }

        ListView {
            id: list
            objectName: "answerDetailList"
            visible: detail.view === "answer"
            anchors.top: topBar.bottom
            anchors.bottom: bottomBar.top
            width: parent.width
            clip: true
            model: detail
            currentIndex: -1
            onContentYChanged: if (contentHeight > height && contentY - originY + height + 80 >= contentHeight) detail.loadMore()
            header: Column {
                width: list.width
                Text {
                    objectName: "answerDetailTitle"
                    visible: detail.title !== ""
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
                    width: parent.width
                    height: 60
                    RealtimeAvatar {
                        id: authorAvatar
                        showUserInfoOnTap: true
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        userId: detail.authorId
                        size: 36
                    }
                    Column {
                        anchors.left: authorAvatar.right
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        RealtimeNickname {
                            showUserInfoOnTap: false
                            width: list.width - 100
                            userId: detail.authorId
                            communityId: detail.communityId
                        }
                        Text {
                            objectName: "answerDetailTime"
                            text: detail.timeText
                            font.pixelSize: 12
                            color: Theme.tokens.colors.text03
                        }
                    }
                }
                Text {
                    objectName: "answerDetailContent"
                    visible: detail.content !== ""
                    x: 16
                    width: parent.width - 32
                    text: detail.content
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    lineHeight: 1.2
                    color: Theme.tokens.colors.text01
                }
                Flow {
                    objectName: "answerDetailImages"
                    visible: detail.images.length > 0
                    x: 16
                    width: parent.width - 32
                    topPadding: 12
                    spacing: 5
                    Repeater {
                        model: detail.images
                        Rectangle {
                            required property string modelData
                            width: (list.width - 32 - 10) / 3
                            height: width
                            radius: 4
                            color: Theme.tokens.colors.fill01
                            Image { anchors.fill: parent; fillMode: Image.PreserveAspectCrop; source: parent.modelData; asynchronous: true }
                        }
                    }
                }
                Item { width: 1; height: 20 }
                Rectangle { width: parent.width; height: 8; color: Theme.tokens.colors.background05 }
                Text {
                    id: commentHeader
                    objectName: "answerDetailCommentHeader"
                    x: 16
                    topPadding: 14
                    bottomPadding: 4
                    text: detail.commentHeader
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
            }
            delegate: AnswerCommentWidget {
                width: list.width
                communityId: detail.communityId
                detail: page.detail
            }
            footer: Item {
                width: list.width
                // Exactly three comments end with a spacer so the last one clears the bar.
                height: (detail.listEnd === "empty" ? 200 : 48) + (detail.count === 3 ? 20 : 0)
                EmptyView {
                    objectName: "answerDetailNoComments"
                    visible: detail.listEnd === "empty"
                    anchors.fill: parent
                    size: "small"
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

        // The comment prompt and the answer's like.
        Rectangle {
            id: bottomBar
            objectName: "answerDetailBottomBar"
            visible: detail.view === "answer"
            anchors.bottom: parent.bottom
            width: parent.width
            height: visible ? 56 : 0
            color: Theme.tokens.colors.background01
            Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line04 }
            Rectangle {
                id: prompt
                objectName: "answerDetailCommentButton"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32 - likeBox.width - 12
                height: 36
                radius: 18
                color: Theme.tokens.colors.fill01
                Text {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: detail.mayComment ? Tr.commentHint : Tr.qaNoPermissionInput
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text04
                }
                TapHandler { onTapped: detail.commentOnAnswer() }
            }
            Row {
                id: likeBox
                objectName: "answerDetailLike"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                HeartIcon { anchors.verticalCenter: parent.verticalCenter; size: 20; filled: detail.liked }
                Text {
                    objectName: "answerDetailLikes"
                    anchors.verticalCenter: parent.verticalCenter
                    text: detail.likeText
                    font.pixelSize: 13
                    color: Theme.tokens.colors.text02
                }
                TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: detail.toggleLike() }
            }
        }
    }

    // The comment input; a tap above it closes it and keeps its text.
    MouseArea {
        objectName: "answerDetailInputShade"
        visible: inputLoader.active
        anchors.fill: parent
        onClicked: page.closeInput()
    }
    Loader {
        id: inputLoader
        objectName: "answerDetailInput"
        active: page.inputShown && detail.mayComment && detail.view === "answer"
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: InputMenu {
            width: page.width
            channelId: detail.channelId
            maxLength: 500
            landscape: false
            initialText: page.inputMarkup
            reply: detail.replyTarget
            onSent: (markup) => { page.inputMarkup = ""; page.inputShown = false; detail.sendComment(markup) }
            onChanged: (plain, markup) => page.inputMarkup = markup
            onReplyCancelled: detail.cancelReply()
        }
    }
}
