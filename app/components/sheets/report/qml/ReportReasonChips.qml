// The service's reasons as chips; until they arrive a spinner, and when they fail the network text with
// "Reload".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: chips
    required property QtObject form
    implicitHeight: form.reasonsState === "ready" ? flow.implicitHeight
                  : form.reasonsState === "failed" ? failed.implicitHeight : 40

    LoadingIndicator {
        visible: chips.form.reasonsState === "loading"
        anchors.centerIn: parent
        size: 36
    }
    Column {
        id: failed
        objectName: "reportReasonsFailed"
        visible: chips.form.reasonsState === "failed"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Tr.networkException
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text03
        }
        AppTextButton {
            objectName: "reportReasonsReload"
            anchors.horizontalCenter: parent.horizontalCenter
            label: Tr.reload
            pressHandler: function() { chips.form.loadReasons() }
        }
    }
    Flow {
        id: flow
        visible: chips.form.reasonsState === "ready"
        width: parent.width
        spacing: 8
        Repeater {
            model: chips.form.reasons
            delegate: Rectangle {
                id: chip
                required property var modelData
                readonly property bool selected: chips.form.hasReason && chips.form.selectedReasonId === modelData.id
                objectName: "reportReason_" + modelData.id
                width: Math.max(66, label.implicitWidth + 40)
                height: label.implicitHeight + 12
                radius: 8
                color: selected ? Theme.tokens.colors.primary03 : Theme.tokens.colors.background03
                border.width: selected ? 0 : 0.3
                border.color: Theme.tokens.colors.border03
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: chip.modelData.text
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    lineHeight: 1.43
                    color: chip.selected ? Theme.tokens.colors.text05 : Theme.tokens.colors.text01
                }
                TapHandler { onTapped: chips.form.selectReason(chip.modelData.id) }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
