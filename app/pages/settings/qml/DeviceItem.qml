// One device: its name, its model, the removal at the right and the last sign-in under them.
import QtQuick
import Korvella.Design
import Korvella.L10n

Item {
    id: item
    property string name
    property string model
    property string lastLogin
    property bool removable: false
    signal removeRequested()
    implicitHeight: lines.implicitHeight

    Column {
        id: lines
        width: parent.width - (remove.visible ? remove.width + 12 : 0)
        spacing: 4
        Text {
            objectName: "deviceName"
            width: parent.width
            elide: Text.ElideRight
            text: item.name
            font.family: Theme.controls.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "deviceModel"
            width: parent.width
            elide: Text.ElideRight
            text: item.model
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.text03
        }
        Text {
            objectName: "deviceLastLogin"
            width: parent.width
            elide: Text.ElideRight
            text: item.lastLogin
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Theme.tokens.colors.text04
        }
    }
    AppFilledButton {
        id: remove
        objectName: "removeDevice"
        visible: item.removable
        anchors.right: parent.right
        y: 4
        variant: ButtonStyle.FilledVariant.Dangerous
        label: Tr.deviceRemove
        pressHandler: () => item.removeRequested()
    }
}
