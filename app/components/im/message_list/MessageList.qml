// The messages of one conversation, newest at the bottom: a reversed list over the store's window with date and
// "New Message" dividers, paging both ways as the user scrolls, the unread banner and the back-to-bottom button.
import QtQuick
import Qt.labs.qmlmodels
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    objectName: "messageList"
    property string communityId
    property string channelId
    // A row below the newest message (a notice of the conversation), or none.
    property Component bottomWidget: null
    property real bottomInset: 16
    // A call runs in the group and the user is not in it: the banner over the list.
    property bool isGroupCalling: false
    // The opaque colour the rows lie on, if the host knows it: their date dividers then draw their faint lines as
    // opaque lines of the blended tone (see DateTimeDivider). Transparent: the lines blend.
    property color rowBackdrop: "transparent"
    readonly property alias captureGuard: guard
    readonly property alias controller: ctl
    readonly property alias view: view
    readonly property alias selection: multiSelection

    MultiSelection {
        id: multiSelection
        communityId: root.communityId === "" ? "dm" : root.communityId
        channelId: root.channelId
    }

    MessageListController {
        id: ctl
        communityId: root.communityId
        channelId: root.channelId
        extraRows: bottomWidget ? 1 : 0
        onListKeyChanged: root.reposition()
        onScrollToNewest: { view.positionViewAtBeginning(); root.report() }
        // A list emptied for another conversation builds its first rows again without the cache buffer.
        onEmptyChanged: if (!empty) { root.loadPending = false; Qt.callLater(root.reposition) } else root.filled = false
    }

    // Encrypted conversations are kept out of captures once their rows are loaded.
    CryptoChatWrapper {
        id: guard
        channelId: root.communityId === "" || root.communityId === "dm" ? root.channelId : ""
        loaded: !ctl.empty
    }

    Component.onCompleted: {
        if (ImRows.ownUserId === "") ImRows.ownUserId = ctl.ownUserId()
        // A bound method: the queued call is dropped if the list goes before it runs.
        Qt.callLater(ctl.firstFrame)
    }

    // Where the last repositioning put the view: the rows around it settle their heights over the next frames,
    // so the place is held until then or until the user scrolls.
    property var anchorRow: null
    // The list key the view was last placed for: the first rows arriving after a jump must not undo it.
    property int placedKey: -1
    // The rows beyond the viewport are built after the first frame with rows is out (the call is queued behind
    // the frame's other handlers): the screen waits for what it shows only.
    property bool filled: false
    function markFilled() { filled = true }
    Connections {
        target: root.Window.window
        enabled: !root.filled && !ctl.empty
        function onFrameSwapped() { Qt.callLater(root.markFilled) }
    }

    function reposition() {
        if (ctl.empty || view.height <= 0) return
        const a = ctl.takeAlignment(view.height)
        if (a.row <= 0 && placedKey === ctl.listKey) return
        placedKey = ctl.listKey
        anchorRow = a.row > 0 ? a : null
        if (anchorRow) anchorTimer.restart()
        applyAnchor()
    }
    function applyAnchor() {
        const a = anchorRow
        if (!a) {
            view.positionViewAtBeginning()
        } else {
            const index = Math.min(a.row - 1, view.count - 1)
            let item = view.itemAtIndex(index)
            if (!item) {
                view.positionViewAtIndex(index, ListView.Beginning)
                item = view.itemAtIndex(index)
            }
            if (a.row > view.count) item = view.footerItem
            if (item) {
                const bottom = item.y + item.height - view.contentY
                view.contentY += bottom - view.height * (1 - a.alignment)
            }
        }
        report()
    }
    Timer { id: anchorTimer; interval: 600; onTriggered: root.anchorRow = null }

    // Visible rows counted from the bottom: 0 the newer loading row, 1..e the extra rows, then the messages.
    function report() {
        view.keptY = view.contentY
        view.keptAtBottom = view.contentY + view.height >= view.originY + view.contentHeight - 1
        ctl.reportView(view)
        // Only once the first frame is out, while the user scrolls.
        if (!root.filled || !root.scrolling) return
        const next = ctl.messageAhead()
        if (!next.valid) return
        if (!root.aheadRow) root.makeAheadRow()
        root.aheadRow.layOutAhead(next, ctl.quotedOf(next))
    }
    // Never shown and never given a message: while the list scrolls, it lays out the texts about to come in, one
    // in each frame that built no row, as their rows will show them, so that those rows come in with their text
    // ready. Made at the first scroll, so that opening a conversation does not wait for it.
    property MessageTextLayout aheadRow: null
    function makeAheadRow() { aheadRow = aheadRowComponent.createObject(root) }
    Component {
        id: aheadRowComponent
        MessageTextLayout {
            visible: false
            width: view.width
            message: ImRows.none()
            communityId: root.communityId
        }
    }

    // The skeleton exists only while there is nothing to show, and only once a frame has gone out empty: a page
    // the database hands over before the first frame shows at once, without a skeleton built and dropped.
    property bool loadPending: false
    Connections {
        target: root.Window.window
        enabled: ctl.empty && !root.loadPending
        function onFrameSwapped() { if (ctl.empty) root.loadPending = true }
    }
    Loader {
        objectName: "messageListLoading"
        anchors.fill: parent
        visible: ctl.empty
        // A closing list empties too: its skeleton would be built only to go at once.
        active: ctl.empty && root.loadPending && !root.closing
        sourceComponent: MessageListLoading {}
    }

    // Set while the view moves and for a moment after: the rows then make no menu for a hover.
    property bool scrolling: false
    Timer { id: scrollRest; interval: 150; onTriggered: root.scrolling = false }

    ListView {
        id: view
        objectName: "messageListView"
        anchors.fill: parent
        visible: !ctl.empty
        clip: true
        verticalLayoutDirection: ListView.BottomToTop
        reuseItems: true
        cacheBuffer: root.filled ? Math.max(0, height) : 0
        bottomMargin: 0
        model: ctl.model
        boundsBehavior: Flickable.StopAtBounds
        // Whether the newest edge was in view when the rows last settled: rows that then grow or shrink keep it
        // there, unless the view has moved since (a scroll, a page coming in).
        property bool keptAtBottom: true
        property real keptY: 0
        function keepBottom() {
            if (keptAtBottom && contentY === keptY && !moving && !root.anchorRow)
                contentY = originY + contentHeight - height
        }
        onContentYChanged: { wholeRepaint.update(); Qt.callLater(root.report); root.scrolling = true; scrollRest.restart() }
        // Rows that grow or shrink in place (the extra row, a late picture, an edit) move the edges without a
        // scroll: a placed row stays where it was put, the newest edge stays at the bottom.
        onContentHeightChanged: {
            keepBottom()
            Qt.callLater(root.anchorRow && !moving ? root.applyAnchor : root.report)
        }
        onMovementStarted: root.anchorRow = null
        onDraggingChanged: if (dragging) ctl.userDragged()
        onHeightChanged: Qt.callLater(root.report)
        onCountChanged: Qt.callLater(root.report)

        // The newer-side loading row, then the extra rows, at the bottom.
        header: Column {
            width: view.width
            Item {
                width: parent.width
                height: ctl.showNewerLoading ? 36 : root.bottomInset
                LoadingIndicator { size: 16; strokeWidth: 2; color: Theme.tokens.colors.icon04; anchors.horizontalCenter: parent.horizontalCenter; y: 10; visible: ctl.showNewerLoading }
            }
            Loader { width: parent.width; active: root.bottomWidget !== null; sourceComponent: root.bottomWidget }
        }
        footer: Item {
            id: olderRow
            objectName: "olderLoadingRow"
            width: view.width
            height: ctl.hasOlder ? 36 : 0
            // The row usually waits unseen in the cache buffer; a spinner turning there redraws every frame.
            readonly property bool inView: y + height > view.contentY && y < view.contentY + view.height
            LoadingIndicator { objectName: "olderLoadingSpinner"; size: 16; strokeWidth: 2; color: Theme.tokens.colors.icon04; anchors.horizontalCenter: parent.horizontalCenter; y: 10; visible: ctl.hasOlder && olderRow.inView }
        }

        // Every row shows any message (a text bubble row holds a general row for what it cannot draw); one pool of
        // reused rows per shape keeps a row's parts across reuse, where rows of mixed shapes would drop and make them
        // at nearly every frame of a scroll.
        // Each choice its own component: the view keeps a pool per component.
        delegate: DelegateChooser {
            role: "shape"
            DelegateChoice { roleValue: "text"; MessageListTextRow { width: view.width; communityId: root.communityId; controller: ctl; selection: multiSelection; scrolling: root.scrolling; flashId: ctl.flashMessageId } }
            DelegateChoice { roleValue: "reply"; MessageListTextRow { width: view.width; communityId: root.communityId; controller: ctl; selection: multiSelection; scrolling: root.scrolling; flashId: ctl.flashMessageId } }
            DelegateChoice { roleValue: "footer"; MessageListTextRow { width: view.width; communityId: root.communityId; controller: ctl; selection: multiSelection; scrolling: root.scrolling; flashId: ctl.flashMessageId } }
            DelegateChoice { roleValue: "content"; MessageListRow { pointerFed: true; width: view.width; communityId: root.communityId; controller: ctl; selection: multiSelection; scrolling: root.scrolling; flashId: ctl.flashMessageId } }
            DelegateChoice { MessageListRow { pointerFed: true; width: view.width; communityId: root.communityId; controller: ctl; selection: multiSelection; scrolling: root.scrolling; flashId: ctl.flashMessageId } }
        }
    }

    // The pointer over the rows: they take the toolbar while it rests on them and make their menu at a right press,
    // told from here by one handler for the whole list instead of one in each of them.
    ListPointerFeed { id: feed; view: view }
    HoverHandler {
        id: pointer
        onPointChanged: if (hovered) feed.pointTo(root, point.position); else feed.leave()
        onHoveredChanged: if (!hovered) feed.leave()
    }
    onScrollingChanged: if (!scrolling && pointer.hovered) feed.pointTo(root, pointer.point.position)
    // Left unaccepted, a press goes on to the rows (the general rows and the menus already made take their own).
    MouseArea {
        anchors.fill: view
        acceptedButtons: Qt.RightButton
        onPressed: (mouse) => {
            const row = feed.rowAt(this, Qt.point(mouse.x, mouse.y))
            mouse.accepted = row !== null && row.openMenuAt(mapToItem(row, mouse.x, mouse.y))
        }
    }

    // Over the rows: a moved view repaints whole, and the renderer is told so before it goes through the rows.
    WholeRepaint {
        id: wholeRepaint
        anchors.fill: view
        visible: view.visible
    }

    Rectangle {
        id: banner
        objectName: "unreadBanner"
        visible: !ctl.empty && ctl.topNewCount >= 0
        width: parent.width
        height: (bannerParts.item ? bannerParts.item.implicitHeight : 0) + 8
        color: Theme.tokens.colors.primary03
        TapHandler { onTapped: ctl.jumpToFirstUnread() }
        // Made while shown only: a list opens with the banner hidden.
        Loader {
            id: bannerParts
            anchors.centerIn: parent
            active: banner.visible
            sourceComponent: Row {
                spacing: 8
                Text {
                    objectName: "unreadBannerText"
                    text: ctl.showMax99(ctl.topNewCount) + Tr.msgListUnreadBanner
                    color: "white"
                    font.pixelSize: 14
                }
                KvlIcon {
                    objectName: "unreadBannerDismiss"
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xF1F2
                    size: 16
                    color: "white"
                    TapHandler { onTapped: ctl.clearUiReadState() }
                }
            }
        }
    }

    GroupCallBanner {
        anchors { left: parent.left; right: parent.right; top: banner.visible ? banner.bottom : parent.top }
        height: implicitHeight
        visible: root.isGroupCalling
        onJoin: root.showVoiceMemberList()
    }
    // Who is in the group's call, from which the user joins; its type is loaded from its file at the first opening.
    function showVoiceMemberList() {
        const d = Qt.createComponent(Qt.resolvedUrl("GroupCallMembersDialog.qml"))
                    .createObject(root.Window.window ? root.Window.window.contentItem : root, { channelId: root.channelId })
        d.closed.connect(() => d.destroy())
        d.open()
        return d
    }

    // Multi-select: extend the selection to what is on screen; built only in that mode, from its file.
    Loader {
        anchors { top: parent.top; topMargin: 12; horizontalCenter: parent.horizontalCenter }
        active: multiSelection.active
        Component.onCompleted: setSource(Qt.resolvedUrl("MultiSelectFloatingWidget.qml"),
                                         { selection: multiSelection, listController: ctl, isTop: true })
        onLoaded: item.edgeRow = Qt.binding(() => ctl.topRow)
    }
    Loader {
        anchors { bottom: parent.bottom; bottomMargin: 12; horizontalCenter: parent.horizontalCenter }
        active: multiSelection.active
        Component.onCompleted: setSource(Qt.resolvedUrl("MultiSelectFloatingWidget.qml"),
                                         { selection: multiSelection, listController: ctl, isTop: false })
        onLoaded: item.edgeRow = Qt.binding(() => ctl.bottomRow)
    }

    BackBottomButton {
        objectName: "backBottomButton"
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 24; bottomMargin: 24 }
        atBottom: ctl.atBottom
        unreadCount: ctl.unreadCount
        hasNewer: ctl.hasNewer
        label: Tr.msgListNewMessagePill + ctl.showMax99(ctl.unreadCount)
        visible: !ctl.empty && (pill || !ctl.atBottom)
        onClicked: ctl.jumpToBottom()
    }

    property bool closing: false
    Component.onDestruction: { closing = true; ctl.close() }
}
