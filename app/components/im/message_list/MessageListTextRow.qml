// A row of the list's pools of text bubbles (plain, replies, with reactions or pinned): they take the lean layout; a
// message it cannot draw (translated, folded into a blocked run, changed since its row was chosen) shows in a
// general row inside this one.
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
    required property int fold
    required property var foldMessages
    required property bool foldDivider
    required property bool foldNewDay
    required property bool selfDestruct
    property string communityId
    property string flashId
    property var controller: null
    property MultiSelection selection: null
    property bool scrolling: false
    objectName: "messageRow_" + messageId

    // Shown under the message by the general row: a translated message goes there.
    readonly property MessageTranslation translation: MessageTranslation {
        message: root.fold === 0 && !root.selfDestruct ? root.message : ImRows.none()
    }
    readonly property bool lean: fold === 0 && !selfDestruct && message.textBubbleRow && !translation.shown
    topPadding: lean ? 16 : 0

    ListView.onReused: { if (general.item) general.item.reuse(); else { layout.dropMenu(); if (controller) controller.checkReset(messageId) } }
    Component.onCompleted: if (controller && lean) controller.checkReset(messageId)

    // What the list's pointer feed tests the pointer against: the body, or the general row's target.
    readonly property Item pointTarget: general.item ? general.item.pointTarget : layout.pointTarget
    // A right press at a point in the row: true when it made the menu and opened it there.
    function openMenuAt(p) { return !general.item && layout.openMenuAt(root, p.x, p.y) }

    Loader {
        objectName: "dateDivider"
        visible: root.lean && (root.showDivider || root.showDate)
        active: visible
        width: root.width
        sourceComponent: DateTimeDivider {
            width: root.width
            time: root.message.time
            isNew: root.showDivider
        }
    }
    MessageTextLayout {
        id: layout
        visible: root.lean
        width: root.width
        message: root.lean ? root.message : ImRows.none()
        corners: root.corners
        hideUserRow: root.hideUserRow || !root.lean
        communityId: root.communityId
        menuHold: root.scrolling
        onResendRequested: function(resend) { if (resend && root.controller) root.controller.resend(root.messageId) }
        selectable: root.selection !== null && root.selection.active && MessageMenuActions.canDelete(root.message)
        isSelected: root.selection !== null && root.selection.version >= 0 && root.selection.isSelected(root.messageId)
        onSelectToggled: if (root.selection) root.selection.toggle(root.messageId)
    }
    Loader {
        active: root.lean && root.flashId !== "" && root.flashId === root.messageId
        visible: active
        z: -1
        sourceComponent: RowFlash { width: root.width; target: layout }
    }
    Loader {
        id: general
        active: !root.lean
        visible: active
        width: root.width
        sourceComponent: MessageListRow {
            width: root.width
            message: root.message
            corners: root.corners
            messageId: root.messageId
            hideUserRow: root.hideUserRow
            showDate: root.showDate
            showDivider: root.showDivider
            fold: root.fold
            foldMessages: root.foldMessages
            foldDivider: root.foldDivider
            foldNewDay: root.foldNewDay
            selfDestruct: root.selfDestruct
            communityId: root.communityId
            flashId: root.flashId
            controller: root.controller
            selection: root.selection
            scrolling: root.scrolling
            pointerFed: true
        }
    }
}
