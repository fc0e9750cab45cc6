// The time editor: the hour and the minute typed into two boxes; the confirm text reports a valid time of
// day (hour 0 to 23, minute 0 to 59) and ignores anything else. Enter does not confirm.
import QtQuick
import Korvella.Design
import Korvella.Components

PanelCard {
    id: panel
    property int initialHour: 0
    property int initialMinute: 0
    property string title: ""
    property string hourLabel: ""
    property string minuteLabel: ""
    property string cancelText: ""
    property string confirmText: ""
    property var onCancel: null
    property var onConfirm: null
    property bool hourActive: true

    function submit() {
        const t = FormatHelpers.parseEditedTime(hourBox.text, minuteBox.text)
        if (t === null || t === undefined)
            return
        if (typeof onConfirm === "function")
            onConfirm(t.hour, t.minute)
    }

    implicitWidth: 256
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12
        Text {
            text: panel.title
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
        }
        Row {
            width: parent.width
            spacing: 8
            readonly property real boxWidth: (width - colon.width - 2 * spacing) / 2
            Column {
                spacing: 4
                TimeEditBox {
                    id: hourBox
                    objectName: "hourBox"
                    width: parent.parent.boxWidth
                    text: FormatHelpers.twoDigits(panel.initialHour)
                    isActive: panel.hourActive
                    input.onActiveFocusChanged: if (input.activeFocus) panel.hourActive = true
                }
                Text { text: panel.hourLabel; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
            }
            Text {
                id: colon
                height: 56
                verticalAlignment: Text.AlignVCenter
                text: ":"
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Column {
                spacing: 4
                TimeEditBox {
                    id: minuteBox
                    objectName: "minuteBox"
                    width: parent.parent.boxWidth
                    text: FormatHelpers.twoDigits(panel.initialMinute)
                    isActive: !panel.hourActive
                    input.onActiveFocusChanged: if (input.activeFocus) panel.hourActive = false
                }
                Text { text: panel.minuteLabel; font.pixelSize: 12; color: Theme.tokens.colors.text03 }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            AppTextButton {
                objectName: "timeCancel"
                label: panel.cancelText
                pressHandler: function() { if (typeof panel.onCancel === "function") panel.onCancel() }
            }
            AppTextButton {
                objectName: "timeConfirm"
                label: panel.confirmText
                pressHandler: function() { panel.submit() }
            }
        }
    }
}
