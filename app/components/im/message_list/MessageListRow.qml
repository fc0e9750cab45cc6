// One message of the list: the gap above it, its date or "New Message" divider, and the message row.
import QtQuick
import Korvella.Design
import Korvella.Im

Column {
    id: root
    required property imMessage message
    // The bubble's left corners, which the neighbours decide.
    required property point corners
    required property string messageId
    required property bool hideUserRow
    required property bool showDate
    required property bool showDivider
    // 0 a plain row, 1 a blocked author's folded run, 2 a row inside one (empty).
    required property int fold
    required property var foldMessages
    required property bool foldDivider
    required property bool foldNewDay
    required property bool selfDestruct
    property string communityId
    // The message the list flashes after a jump, if any.
    property string flashId
    readonly property bool flashing: flashId !== "" && flashId === messageId
    property var controller: null
    // The list's multi-select state: rows that can be deleted show their box.
    property MultiSelection selection: null
    objectName: "messageRow_" + messageId
    // The gap above a plain row, as padding rather than an item of its own.
    topPadding: fold === 0 ? (hideUserRow && !ImRows.isBubbled(message) ? 10 : 16) : 0

    // The list is scrolling: rows the pointer crosses make no menu meanwhile.
    property bool scrolling: false
    ListView.onReused: reuse()
    // A reused row starts as a new one (a row that holds this one calls it in its place).
    // What the list's pointer feed tests the pointer against (see MessageList). A folded run and a dissolving
    // message keep their own hover tracking.
    property bool pointerFed: false
    readonly property Item pointTarget: layout.visible ? layout.pointTarget : null
    // The list's right press: the row's menu area takes no press of its own while the list feeds it.
    function openMenuAt(p) { return pointerFed && layout.visible && layout.openMenuAt(root, p) }
    function reuse() { if (folded.item) folded.item.reset(); layout.dropMenu(); if (controller) controller.checkReset(messageId) }
    Component.onCompleted: if (controller) controller.checkReset(messageId)

    // The fold, the divider and the flash are built only for the rows that show them: most rows have none.
    Loader {
        id: folded
        active: root.fold === 1
        visible: active
        width: root.width
        sourceComponent: BlockedMessageGroup {
            width: root.width
            messages: root.foldMessages
            divider: root.foldDivider
            newDay: root.foldNewDay
            communityId: root.communityId
        }
    }
    Loader {
        objectName: "dateDivider"
        visible: root.fold === 0 && (root.showDivider || root.showDate)
        active: visible
        width: root.width
        sourceComponent: DateTimeDivider {
            width: root.width
            time: root.message.time
            isNew: root.showDivider
        }
    }
    // The message itself, without a loader or an item around it: nearly every row shows one. A self-destructing
    // message shows inside its dissolve instead, and this one then holds no message (a reused row may switch kinds).
    MessageLayout {
        id: layout
        visible: root.fold === 0 && !root.selfDestruct
        width: root.width
        message: root.selfDestruct ? ImRows.none() : root.message
        corners: root.corners
        hideUserRow: root.hideUserRow
        communityId: root.communityId
        menuOnDemand: true
        pointerFed: root.pointerFed
        menuHold: root.scrolling
        onResendRequested: function(resend) { if (resend && root.controller) root.controller.resend(root.messageId) }
        selectable: root.selection !== null && root.selection.active && MessageMenuActions.canDelete(root.message)
        isSelected: root.selection !== null && root.selection.version >= 0 && root.selection.isSelected(root.messageId)
        onSelectToggled: if (root.selection) root.selection.toggle(root.messageId)
    }
    Loader {
        id: dissolver
        active: root.selfDestruct
        visible: active && root.fold === 0
        width: root.width
        sourceComponent: dissolving
    }
    Loader {
        active: root.flashing && root.fold === 0
        visible: active
        z: -1
        sourceComponent: RowFlash { width: root.width; target: root.selfDestruct ? dissolver : layout }
    }

    // A self-destructing message: the row dissolves once the store ends it.
    Component {
        id: dissolving
        MessageDestructAnimation {
            objectName: "rowDissolve"
            width: root.width
            messageId: root.messageId
            MessageLayout {
                width: root.width
                message: root.message
                corners: root.corners
                hideUserRow: root.hideUserRow
                communityId: root.communityId
                menuOnDemand: true
                menuHold: root.scrolling
                onResendRequested: function(resend) { if (resend && root.controller) root.controller.resend(root.messageId) }
                selectable: root.selection !== null && root.selection.active && MessageMenuActions.canDelete(root.message)
                isSelected: root.selection !== null && root.selection.version >= 0 && root.selection.isSelected(root.messageId)
                onSelectToggled: if (root.selection) root.selection.toggle(root.messageId)
            }
        }
    }
}
