// The managers' choice of featured activities among the ended ones: one at a time with the card buttons, or
// ticked in batch mode and saved in one request. The page of its route: a dialog 820 wide and at most 700 high
// on the desktop, a full page in a mobile browser.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

Rectangle {
    id: dialog
    objectName: "activitySetFeaturedPage"

    // Taken from the route when the page is opened by one.
    property string channelId
    readonly property var model: loader.item ? loader.item.model : null
    readonly property alias contentItem: body

    implicitWidth: 820
    implicitHeight: 700
    color: Theme.tokens.colors.background03
    Component.onCompleted: if (channelId === "") channelId = ActivityRoutes.channelOf(dialog)

    function close() { ActivityRoutes.closePageOf(dialog) }

    Item {
        id: body
        anchors.fill: parent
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
            active: dialog.channelId !== ""
            sourceComponent: ActivityListTabContent {
                channelId: dialog.channelId
                listType: 2
                backdrop: dialog.color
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
