// The managers' choice of featured activities among the ended ones: one at a time with the card buttons, or
// ticked in batch mode and saved in one request. A dialog 820 wide and at most 700 high.
import QtQuick
import QtQuick.Controls as QQC
import Korvella.Design
import Korvella.L10n
import Korvella.Components

QQC.Popup {
    id: dialog
    objectName: "activitySetFeaturedPage"

    property string channelId
    readonly property var model: loader.item ? loader.item.model : null

    parent: QQC.Overlay.overlay
    modal: true
    closePolicy: QQC.Popup.CloseOnEscape
    width: Math.min(820, parent ? parent.width - 40 : 820)
    height: Math.min(700, parent ? parent.height - 40 : 700)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    padding: 0
    background: Rectangle { color: Theme.tokens.colors.background05; radius: 12 }

    contentItem: Rectangle {
        color: Theme.tokens.colors.background05
        radius: 12
        Item {
            id: head
            width: parent.width
            height: 64
            Text {
                anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
                text: Tr.activitySetFeaturedTitle
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Row {
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                spacing: 12
                AppOutlinedButton {
                    objectName: "activityBatchToggle"
                    anchors.verticalCenter: parent.verticalCenter
                    label: dialog.model && dialog.model.batchMode ? Tr.activityCancel : Tr.activityBatchSettings
                    pressHandler: () => dialog.model.toggleBatchMode()
                }
                AppIconButton {
                    objectName: "activityFeaturedClose"
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: 0xF1A6
                    tapHandler: () => dialog.close()
                }
            }
        }
        Loader {
            id: loader
            anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: bar.top }
            active: dialog.visible
            sourceComponent: ActivityListTabContent {
                channelId: dialog.channelId
                listType: 2
            }
        }
        Item {
            id: bar
            objectName: "activityBatchBar"
            readonly property bool shown: dialog.model !== null && dialog.model.batchMode
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: shown ? 64 : 0
            visible: shown
            Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line04 }
            Row {
                anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
                spacing: 8
                AppCheckbox {
                    objectName: "activitySelectAll"
                    anchors.verticalCenter: parent.verticalCenter
                    value: dialog.model !== null && dialog.model.allSelected
                    changeHandler: () => dialog.model.toggleAll()
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.activitySelectAll
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text02
                }
            }
            AppFilledButton {
                objectName: "activitySaveSettings"
                anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
                label: Tr.activitySaveSettings
                enabled: dialog.model !== null && dialog.model.canSave && !dialog.model.saving
                loading: dialog.model !== null && dialog.model.saving
                pressHandler: () => dialog.model.saveBatch()
            }
        }
    }
}
