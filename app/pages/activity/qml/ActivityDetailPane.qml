// The detail beside the activity list: the picked activity in full, or "No Activities"; another activity
// cross-fades in. The overlay form has a back button.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

Rectangle {
    id: pane
    objectName: "activityDetailPane"

    property var activity: null
    property bool backVisible: false
    readonly property string shownId: activity ? activity.activityId : ""

    signal back()
    // The activity was ended or deleted from the menu.
    signal closed()

    color: Theme.tokens.colors.background05

    EmptyView {
        objectName: "activityNoneSelected"
        visible: pane.activity === null
        anchors.centerIn: parent
        width: parent.width
        size: "large"
        illustration: "EmptyGray"
        title: Tr.activityNoActivities
    }

    // The desktop frame: a bordered card holding the title bar (back, "Activity Details", the menu button), a
    // divider and the activity.
    Rectangle {
        id: body
        objectName: "activityDetailBody"
        anchors { fill: parent; margins: 8 }
        visible: pane.activity !== null
        radius: 8
        border.width: 1
        border.color: Theme.tokens.colors.border05
        color: Theme.tokens.colors.fill20

        Item {
            id: titleBar
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 24; rightMargin: 16 }
            height: 56
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AppIconButton {
                    id: backButton
                    objectName: "activityDetailBack"
                    visible: pane.backVisible
                    anchors.verticalCenter: parent.verticalCenter
                    iconSize: 24
                    padding: 2
                    backgroundColor: "transparent"
                    glyph: 0xF104
                    tapHandler: () => pane.back()
                }
                Text {
                    objectName: "activityDetailFrameTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: column.isPreview ? Tr.activityDetailsTitle + Tr.activityPreviewSuffix : Tr.activityDetailsTitle
                    color: Theme.tokens.colors.text01
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
            }
            ActivityDetailMenu {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                detail: column.view
                onClosed: pane.closed()
            }
        }
        Rectangle {
            id: frameDivider
            anchors { left: parent.left; right: parent.right; top: titleBar.bottom }
            height: 1
            color: Theme.tokens.colors.border05
        }
        ActivityDetailView {
            id: column
            objectName: "activityDetailContent"
            anchors { left: parent.left; right: parent.right; top: frameDivider.bottom; topMargin: 16; bottom: parent.bottom }
            channelId: pane.activity ? pane.activity.channelId : ""
            activityId: pane.activity ? pane.activity.activityId : ""
            knownTitle: pane.activity ? pane.activity.title : ""
        }
    }

    // Picking another activity fades the old one out and the new one in.
    onShownIdChanged: if (shownId !== "" && !backVisible) fade.restart()
    SequentialAnimation {
        id: fade
        NumberAnimation { target: column; property: "opacity"; to: 0; duration: 100 }
        NumberAnimation { target: column; property: "opacity"; to: 1; duration: 100 }
    }
}
