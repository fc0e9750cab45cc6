// One message of the list: the gap above it, its date or "New Message" divider, and the message row.
import QtQuick
import Korvella.Design
import Korvella.Im

Column {
    id: root
    required property var message
    required property var previousMessage
    required property var nextMessage
    required property string messageId
    required property bool hideUserRow
    required property bool showDate
    required property bool showDivider
    property string communityId
    property bool flashing: false
    property var controller: null
    objectName: "messageRow_" + messageId

    ListView.onReused: { flash.opacity = 0; if (controller) controller.checkReset(messageId) }
    Component.onCompleted: if (controller) controller.checkReset(messageId)

    Item { width: 1; height: root.hideUserRow && !ImRows.isBubbled(root.message) ? 10 : 16 }
    DateTimeDivider {
        objectName: "dateDivider"
        visible: root.showDivider || root.showDate
        height: visible ? implicitHeight : 0
        width: root.width
        time: root.message.time
        isNew: root.showDivider
    }
    Item {
        width: root.width
        height: layout.height
        Rectangle {
            id: flash
            objectName: "flash"
            anchors { fill: parent; topMargin: -8; bottomMargin: -8 }
            color: Theme.tokens.colors.fill02
            opacity: 0
            SequentialAnimation on opacity {
                running: root.flashing
                loops: 2
                NumberAnimation { to: 1; duration: 500 }
                NumberAnimation { to: 0; duration: 500 }
            }
        }
        MessageLayout {
            id: layout
            width: root.width
            message: root.message
            previousMessage: root.previousMessage
            nextMessage: root.nextMessage
            hideUserRow: root.hideUserRow
            communityId: root.communityId
            onResendRequested: function(resend) { if (resend && root.controller) root.controller.resend(root.messageId) }
        }
    }
}
