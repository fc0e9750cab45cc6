// The "Comments" tab of a video post's sheet: the post's comments and the action bar under them, the comment
// input over the list while it is open. The list pages on near its end; a new top-level comment brings the
// list to its top.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle
import Korvella.InputMenu

Item {
    id: page
    property string circleId
    property string postId
    readonly property alias pageState: pageState
    readonly property alias comments: comments
    readonly property alias list: list
    property string inputText: ""
    property string inputMarkup: ""
    // How long the input waits before it takes the focus; tests keep it.
    property int focusDelay: 50
    readonly property bool scrolling: toTop.running
    implicitWidth: 390
    implicitHeight: 600

    CircleCommentListPageState {
        id: pageState
        circleId: page.circleId
        postId: page.postId
        onFocusRequested: focusTimer.restart()
        onTopRequested: page.jumpToCommentTop()
    }
    CircleCommentList {
        id: comments
        circleId: page.circleId
        postId: page.postId
    }
    CirclePostBar {
        id: bar
        circleId: page.circleId
        postId: page.postId
    }
    Timer {
        id: focusTimer
        interval: page.focusDelay
        onTriggered: if (inputLoader.item && inputLoader.item.editor) inputLoader.item.editor.forceActiveFocus()
    }

    function jumpToCommentTop() {
        if (list.contentHeight <= list.height) return
        toTop.to = list.originY
        toTop.restart()
    }
    // The rows above are laid out as the list moves up, which shifts its origin: the end settles on the head.
    NumberAnimation {
        id: toTop
        target: list
        property: "contentY"
        duration: 300
        easing.type: Easing.OutQuad
        onStopped: list.positionViewAtBeginning()
    }

    BadConnectionWidget {
        objectName: "commentPageFailed"
        visible: pageState.view === "failed"
        anchors.centerIn: parent
        width: parent.width
        size: "large"
    }
    ListLoadingView {
        objectName: "commentPageLoading"
        visible: pageState.view === "loading"
        anchors.centerIn: parent
        width: parent.width
    }

    Item {
        anchors.fill: parent
        visible: pageState.view === "list" || pageState.view === "empty"

        CommentListView {
            id: list
            objectName: "commentPageList"
            visible: pageState.view === "list"
            anchors.top: parent.top
            anchors.bottom: actionBar.top
            width: parent.width
            comments: comments
            desktop: false
            mobileBrowser: true
            currentIndex: -1
            highlightFollowsCurrentItem: false
            onDraggingChanged: if (dragging && pageState.inputShown) pageState.completeInput()
        }
        EmptyView {
            objectName: "commentPageEmpty"
            visible: pageState.view === "empty"
            anchors.top: parent.top
            anchors.bottom: actionBar.top
            width: parent.width
            illustration: "EmptyGray"
            size: "large"
            text: Tr.circleNoComments
        }
        CircleDetailBottomWidget {
            id: actionBar
            anchors.bottom: parent.bottom
            width: parent.width
            post: bar
            promptText: ""
        }
    }

    // ---- the comment input ----
    MouseArea {
        objectName: "commentPageBarrier"
        anchors.fill: parent
        visible: pageState.inputShown
        onClicked: pageState.completeInput()
    }
    Loader {
        id: inputLoader
        active: pageState.inputShown
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: InputMenu {
            width: page.width
            channelId: page.circleId
            maxLength: 500
            landscape: false
            initialText: page.inputMarkup
            reply: pageState.replyTarget
            onSent: (markup) => pageState.sendComment(markup)
            onChanged: (plain, markup) => { page.inputText = plain; page.inputMarkup = markup }
            onReplyCancelled: pageState.cancelReply()
        }
    }
}
