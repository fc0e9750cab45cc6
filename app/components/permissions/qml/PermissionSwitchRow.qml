// One permission of a channel overwrite: its channel wording on the left, the three-way switch on the right.
// The row shows the page's value; a choice awaits `changeHandler` (a promise or nothing), then shows it.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    property int permission: 0
    property int channelType: 0
    property int value: 2
    property bool divider: true
    property var changeHandler: null
    property int shown: value
    onValueChanged: shown = value
    readonly property var wording: RoleViews.channelWording(permission, channelType)
    readonly property bool desktop: !FormRules.mobileBrowser
    implicitWidth: 400
    implicitHeight: Math.max(56, texts.implicitHeight + 24)

    Column {
        id: texts
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - toggle.width - 48
        spacing: 8
        Text {
            objectName: "permissionRowTitle"
            width: parent.width
            text: row.wording.title || ""
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: row.desktop ? 14 : 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            text: row.wording.description || ""
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text03
        }
    }
    PermissionSwitch {
        id: toggle
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        value: row.shown
        onChosen: (choice) => {
            const answer = typeof row.changeHandler === "function" ? row.changeHandler(choice) : undefined
            if (answer && typeof answer.then === "function") answer.then(() => { row.shown = choice })
            else row.shown = choice
        }
    }
    Rectangle {
        visible: row.divider
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 16
        height: 0.3
        color: Theme.tokens.colors.line03
    }
}
