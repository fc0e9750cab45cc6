// A post's comment list: one row per loaded comment, then the loading row, a gap or "No more comments"; the
// empty view when there is nothing. The rows stay while a further page loads. The next page is asked for when
// the list comes within 100 px of its end.
import QtQuick
import Korvella.Design
import Korvella.Circle
import Korvella.L10n
import Korvella.Components

ListView {
    id: view
    required property CircleCommentList comments
    property bool desktop: true
    property bool mobileBrowser: false
    property var onReplyBox: null
    // Space kept under the list's end.
    property real endGap: 0

    model: comments
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    readonly property real inset: desktop ? comments.webInset - 16 : 0

    // What the rows share: their list, colours, platform and insets, their rarely shown parts and what they do on
    // a tap, made once for the list. The colours are looked up here once: a lookup in each row made a theme object
    // for it, and rows are many.
    readonly property CommentRowParts rowParts: CommentRowParts {
        list: view.comments
        colors: view.rowColors
        desktop: view.desktop
        leftInset: view.inset
        rightInset: view.desktop ? 16 : 0
        replyBox: view.onReplyBox
    }
    readonly property var rowColors: Theme.tokens.colors

    delegate: CommentWidget {
        width: view.width
        parts: view.rowParts
    }
    footer: Item {
        width: view.width
        height: view.comments.listEnd === "empty" ? (view.headerItem ? 320 : view.height) : end.implicitHeight + view.endGap
        Loader {
            id: end
            width: parent.width
            anchors.centerIn: view.comments.listEnd === "empty" ? parent : undefined
            sourceComponent: view.comments.listEnd === "loading" ? loadingEnd
                : view.comments.listEnd === "gap" ? gapEnd
                : view.comments.listEnd === "noMore" ? noMoreEnd : emptyEnd
        }
    }
    Component { id: loadingEnd; ListLoadingView {} }
    Component { id: gapEnd; Item { implicitHeight: 20 } }
    Component { id: noMoreEnd; ListNoMoreView {} }
    Component {
        id: emptyEnd
        EmptyView {
            objectName: "noComments"
            illustration: "EmptyGray"
            size: view.mobileBrowser ? "large" : "small"
            text: Tr.circleNoComments
        }
    }

    // From the content's real end: a header that grows after layout (pictures arriving) moves `originY`.
    onContentYChanged: if (originY + contentHeight - (contentY + height) < 100) comments.loadMore()
    // A list shorter than its view asks for more once laid out; the timer goes with the list. Rows told are
    // laid out only before the next frame, so the height is looked at again once they are.
    onCountChanged: if (contentHeight <= height) fill.restart()
    Timer {
        id: fill
        interval: 0
        onTriggered: {
            view.forceLayout()
            if (view.contentHeight <= view.height) view.comments.loadMore()
        }
    }
}
