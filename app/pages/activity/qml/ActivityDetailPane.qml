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

    Item {
        id: body
        objectName: "activityDetailBody"
        anchors.fill: parent
        visible: pane.activity !== null

        AppIconButton {
            id: backButton
            objectName: "activityDetailBack"
            visible: pane.backVisible
            x: 16
            y: 12
            glyph: 0xF104
            tapHandler: () => pane.back()
        }
        ActivityDetailView {
            id: column
            objectName: "activityDetailContent"
            anchors { left: parent.left; right: parent.right; top: backButton.visible ? backButton.bottom : parent.top; bottom: parent.bottom }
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
