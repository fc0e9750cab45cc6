// One notice of a notice channel: title and time, the markdown body folded behind "Expand" past 50 px, the
// component buttons, and the "new" dot while the notice is new.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: item
    required property var centre
    required property string messageId
    required property string noticeTitle
    required property string body
    required property string timeText
    required property bool isNew
    required property string community
    required property var buttons
    property string channelType: centre.channelType
    property bool measured: false
    property bool expandable: false
    property bool expanded: false

    objectName: "notice_" + messageId
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: item.width - 32
        spacing: 8

        Row {
            objectName: "noticeCommunityHeader"
            visible: item.channelType === "communityNotice"
            width: parent.width
            spacing: 8
            Rectangle {
                width: 24; height: 24; radius: 6
                color: Theme.tokens.colors.fill03
                Text {
                    anchors.centerIn: parent
                    text: item.community.length > 0 ? item.community.charAt(0) : ""
                    color: Theme.tokens.colors.text02
                    font.pixelSize: 12
                }
            }
            Text {
                objectName: "noticeCommunityName"
                width: parent.width - 32 - headerTime.width - 8
                anchors.verticalCenter: parent.verticalCenter
                text: item.community
                elide: Text.ElideRight
                color: Theme.tokens.colors.text01
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Text {
                id: headerTime
                anchors.verticalCenter: parent.verticalCenter
                text: item.timeText
                color: Theme.tokens.colors.text03
                font.pixelSize: 12
            }
        }
        Rectangle {
            visible: item.channelType === "communityNotice"
            width: parent.width; height: 1
            color: Theme.tokens.colors.line06
        }
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, titleTime.implicitHeight)
            visible: item.channelType !== "circleNotice"
            Text {
                id: titleText
                objectName: "noticeTitle"
                width: parent.width - (titleTime.visible ? titleTime.width + 8 : 0)
                text: item.noticeTitle
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.tokens.colors.text01
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            Text {
                id: titleTime
                visible: item.channelType === "systemMessage"
                anchors.right: parent.right
                text: item.timeText
                color: Theme.tokens.colors.text03
                font.pixelSize: 12
            }
        }
        Item {
            // The interaction notice's avatar, beside which its dot sits.
            visible: item.channelType === "circleNotice"
            width: parent.width
            height: 40
            Rectangle {
                width: 40; height: 40; radius: 20
                color: Theme.tokens.colors.fill03
            }
            Text {
                x: 52
                anchors.verticalCenter: parent.verticalCenter
                text: item.timeText
                color: Theme.tokens.colors.text03
                font.pixelSize: 12
            }
        }
        Item {
            id: bodyBox
            visible: item.body.length > 0 || item.channelType === "communityNotice"
            width: parent.width
            height: item.measured && item.expandable && !item.expanded ? Math.min(shown.implicitHeight, 50) : shown.implicitHeight
            clip: true
            // The full height, measured once, decides whether the body folds.
            Text {
                id: full
                visible: false
                width: parent.width
                text: item.body
                textFormat: Text.MarkdownText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                Component.onCompleted: {
                    item.expandable = item.centre.isExpandable(implicitHeight)
                    item.measured = true
                }
            }
            Text {
                id: shown
                objectName: "noticeBody"
                width: parent.width
                text: item.body
                textFormat: Text.MarkdownText
                wrapMode: Text.Wrap
                maximumLineCount: item.centre.expandableLines(item.measured, item.expandable, item.expanded) || 100000
                elide: Text.ElideRight
                color: Theme.tokens.colors.text02
                font.pixelSize: 14
            }
            // Taps on the text open nothing.
            MouseArea { anchors.fill: parent }
        }
        Item {
            visible: item.measured && item.expandable
            width: parent.width
            height: 24
            Text {
                id: foldText
                objectName: "noticeFold"
                anchors.right: parent.right
                text: item.expanded ? Tr.noticeCollapse + " \u25B4" : Tr.noticeExpand + " \u25BE"
                color: Theme.tokens.colors.primary02
                font.pixelSize: 14
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        item.centre.markRead(item.messageId)
                        item.expanded = !item.expanded
                    }
                }
            }
        }
        Column {
            objectName: "noticeButtons"
            visible: item.buttons.length > 0
            width: parent.width
            spacing: 8
            Repeater {
                model: item.buttons
                Row {
                    id: buttonRow
                    required property var modelData
                    spacing: 8
                    Repeater {
                        model: buttonRow.modelData
                        Loader {
                            id: slot
                            required property var modelData
                            sourceComponent: modelData.kind === "filled" ? filled : modelData.kind === "outlined" ? outlined : null
                            Component {
                                id: filled
                                AppFilledButton {
                                    objectName: "noticeButton_" + slot.modelData.label
                                    label: slot.modelData.label
                                    enabled: !slot.modelData.disabled
                                    variant: slot.modelData.variant === "dangerous" ? ButtonStyle.FilledVariant.Dangerous
                                                                                     : ButtonStyle.FilledVariant.Primary
                                    size: ButtonStyle.ButtonSize.Medium
                                    pressHandler: function() { item.centre.press(item.messageId, slot.modelData.index, slot.modelData.nested) }
                                }
                            }
                            Component {
                                id: outlined
                                AppOutlinedButton {
                                    objectName: "noticeButton_" + slot.modelData.label
                                    label: (slot.modelData.icon === "link" ? "\u{1F517} " : slot.modelData.icon === "premium" ? "\u2605 " : "")
                                           + slot.modelData.label
                                    enabled: !slot.modelData.disabled
                                    size: slot.modelData.size === "small" ? ButtonStyle.ButtonSize.Small : ButtonStyle.ButtonSize.Medium
                                    pressHandler: function() { item.centre.press(item.messageId, slot.modelData.index, slot.modelData.nested) }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    KvlBadgeDot {
        objectName: "noticeDot"
        visible: item.isNew
        x: item.channelType === "systemMessage" ? item.width - 10 : 4
        y: 4
        width: 8; height: 8; radius: 4
    }
}
