// A blocked author's run of messages folded into one box: "n messages have been blocked" and a toggle that shows
// the run's rows. It starts folded whenever the row is built or reused.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    objectName: "blockedGroup"
    property var messages: []
    property bool divider: false
    property bool newDay: false
    property string communityId
    // Its divider lies on the box, which fades as it opens: its lines blend.
    readonly property color rowBackdrop: "transparent"
    property bool expanded: false
    readonly property var colors: Theme.tokens.colors
    implicitHeight: box.height + 32

    function reset() { expanded = false }

    Rectangle {
        id: box
        x: 16
        y: 16
        width: root.width - 32
        height: content.implicitHeight + 20
        radius: 12
        color: root.colors.fill02
        Column {
            id: content
            x: 0
            y: 10
            width: parent.width
            Text {
                id: toggle
                objectName: "blockedGroupToggle"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.StyledText
                font.pixelSize: 12
                color: root.colors.text03
                text: root.messages.length + Tr.msgListBlocked + " <font color=\"" + root.colors.bluePrimary + "\">"
                      + (root.expanded ? Tr.msgListCollapse : Tr.msgListExpand) + "</font>"
                TapHandler { onTapped: root.expanded = !root.expanded }
            }
            Item {
                width: parent.width
                height: root.expanded ? rows.implicitHeight : 0
                clip: true
                opacity: root.expanded ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Column {
                    id: rows
                    width: parent.width
                    visible: root.expanded
                    DateTimeDivider {
                        visible: root.expanded && (root.divider || root.newDay) && root.messages.length > 0
                        height: root.expanded && (root.divider || root.newDay) && root.messages.length > 0 ? implicitHeight : 0
                        width: parent.width
                        time: root.messages.length > 0 ? root.messages[0].time : new Date()
                        isNew: root.divider
                    }
                    Repeater {
                        model: root.expanded ? root.messages : []
                        delegate: Column {
                            id: entry
                            required property var modelData
                            required property int index
                            readonly property var previous: index > 0 ? root.messages[index - 1] : ImRows.none()
                            width: rows.width
                            Item { width: 1; height: 8 }
                            MessageLayout {
                                width: parent.width
                                message: entry.modelData
                                previousMessage: entry.previous
                                nextMessage: entry.index + 1 < root.messages.length ? root.messages[entry.index + 1] : ImRows.none()
                                hideUserRow: entry.index > 0 && ImRows.shouldMergeMessage(entry.previous, entry.modelData)
                                communityId: root.communityId
                            }
                        }
                    }
                }
            }
        }
    }
}
