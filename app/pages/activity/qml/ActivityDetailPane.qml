// The detail beside the activity list: the picked activity's title and status, or "No Activities"; another
// activity cross-fades in. The overlay form has a back button.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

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
        property string title: pane.activity ? pane.activity.title : ""
        property string statusText: pane.activity ? pane.activity.statusText : ""
        property string statusColor: pane.activity ? pane.activity.statusColor : "text03"

        AppIconButton {
            id: backButton
            objectName: "activityDetailBack"
            visible: pane.backVisible
            x: 16
            y: 12
            glyph: 0xF104
            tapHandler: () => pane.back()
        }
        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: backButton.visible ? backButton.bottom : parent.top; margins: 28 }
            spacing: 12
            Text {
                objectName: "activityDetailStatus"
                text: body.statusText
                color: Theme.tokens.colors[body.statusColor]
                font.pixelSize: 14
                font.weight: Font.Medium
            }
            Text {
                objectName: "activityDetailTitle"
                width: parent.width
                text: body.title
                color: Theme.tokens.colors.text01
                font.pixelSize: 22
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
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
