// One notice of a notice channel: title and time, the markdown body folded behind "Expand" past 50 px, the
// component buttons, and the "new" dot while the notice is new.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: notice
    required property var centre
    required property string messageId
    required property string noticeTitle
    required property string body
    required property string styledBody
    required property string timeText
    required property bool isNew
    required property string community
    required property var buttons
    property string channelType: centre.channelType
    property bool measured: false
    property bool expandable: false
    property bool expanded: false

    objectName: "notice_" + messageId

    function measure() {
        notice.expandable = notice.centre.isExpandable(shown.implicitHeight)
        notice.measured = true
    }
    // A reused row shows another notice: folded or not by its own height, not yet expanded. Measured once the
    // body text has taken the new notice, which may come after this handler.
    onStyledBodyChanged: {
        if (!notice.measured) return
        notice.expanded = false
        notice.measured = false
        Qt.callLater(notice.measure)
    }
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: notice.width - 32
        spacing: 8

        // The parts of one channel type only are made for that type: a list of a thousand notices makes each
        // part a thousand times over.
        Loader {
            active: notice.channelType === "communityNotice"
            visible: active
            width: parent.width
            sourceComponent: Column {
                spacing: 8
                Row {
                    objectName: "noticeCommunityHeader"
                    width: parent.width
                    spacing: 8
                    Rectangle {
                        width: 24; height: 24; radius: 6
                        color: Theme.tokens.colors.fill03
                        Text {
                            anchors.centerIn: parent
                            text: notice.community.length > 0 ? notice.community.charAt(0) : ""
                            color: Theme.tokens.colors.text02
                            font.pixelSize: 12
                        }
                    }
                    Text {
                        objectName: "noticeCommunityName"
                        width: parent.width - 32 - headerTime.width - 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: notice.community
                        elide: Text.ElideRight
                        color: Theme.tokens.colors.text01
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                    Text {
                        id: headerTime
                        anchors.verticalCenter: parent.verticalCenter
                        text: notice.timeText
                        color: Theme.tokens.colors.text03
                        font.pixelSize: 12
                    }
                }
                Rectangle {
                    width: parent.width; height: 1
                    color: Theme.tokens.colors.line06
                }
            }
        }
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, titleTime.implicitHeight)
            visible: notice.channelType !== "circleNotice"
            Text {
                id: titleText
                objectName: "noticeTitle"
                width: parent.width - (titleTime.visible ? titleTime.width + 8 : 0)
                text: notice.noticeTitle
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.tokens.colors.text01
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            Text {
                id: titleTime
                visible: notice.channelType === "systemMessage"
                anchors.right: parent.right
                text: notice.timeText
                color: Theme.tokens.colors.text03
                font.pixelSize: 12
            }
        }
        Loader {
            // The interaction notice's avatar, beside which its dot sits.
            active: notice.channelType === "circleNotice"
            visible: active
            width: parent.width
            sourceComponent: Item {
                height: 40
                Rectangle {
                    width: 40; height: 40; radius: 20
                    color: Theme.tokens.colors.fill03
                }
                Text {
                    x: 52
                    anchors.verticalCenter: parent.verticalCenter
                    text: notice.timeText
                    color: Theme.tokens.colors.text03
                    font.pixelSize: 12
                }
            }
        }
        Item {
            id: bodyBox
            visible: notice.body.length > 0 || notice.channelType === "communityNotice"
            width: parent.width
            height: notice.measured && notice.expandable && !notice.expanded ? Math.min(shown.implicitHeight, 50) : shown.implicitHeight
            clip: true
            Text {
                id: shown
                objectName: "noticeBody"
                width: parent.width
                // The markdown, converted once per body to styled text: far cheaper to lay out while scrolling.
                text: notice.styledBody
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                maximumLineCount: notice.centre.expandableLines(notice.measured, notice.expandable, notice.expanded) || 100000
                elide: Text.ElideRight
                color: Theme.tokens.colors.text02
                font.pixelSize: 14
                // Unfolded until measured: the full height, measured once per notice, decides whether the body
                // folds. One text instead of a hidden copy halves the markdown layout of every notice that
                // scrolls in.
                Component.onCompleted: notice.measure()
            }
            // Taps on the text open nothing.
            MouseArea { anchors.fill: parent }
        }
        Loader {
            active: notice.measured && notice.expandable
            visible: active
            width: parent.width
            sourceComponent: Item {
                height: 24
                Text {
                    id: foldText
                    objectName: "noticeFold"
                    anchors.right: parent.right
                    text: notice.expanded ? Tr.noticeCollapse + " \u25B4" : Tr.noticeExpand + " \u25BE"
                    color: Theme.tokens.colors.primary02
                    font.pixelSize: 14
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            notice.centre.markRead(notice.messageId)
                            notice.expanded = !notice.expanded
                        }
                    }
                }
            }
        }
        Column {
            objectName: "noticeButtons"
            visible: notice.buttons.length > 0
            width: parent.width
            spacing: 8
            Repeater {
                model: notice.buttons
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
                                    pressHandler: function() { notice.centre.press(notice.messageId, slot.modelData.index, slot.modelData.nested) }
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
                                    pressHandler: function() { notice.centre.press(notice.messageId, slot.modelData.index, slot.modelData.nested) }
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
        visible: notice.isNew
        x: notice.channelType === "systemMessage" ? notice.width - 10 : 4
        y: 4
        width: 8; height: 8; radius: 4
    }
}
