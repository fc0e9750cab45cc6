// One group of an overwrite editor's permissions under its title, each with the three-way switch.
import QtQuick
import Korvella.Design
import Korvella.Components

Column {
    id: group
    required property var modelData
    required property QtObject editor
    spacing: 8
    Text {
        text: group.modelData.title
        font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.DemiBold }
        color: Theme.tokens.colors.text03
    }
    Rectangle {
        width: parent.width
        height: rows.implicitHeight
        radius: 10
        color: Theme.tokens.colors.background03
        Column {
            id: rows
            width: parent.width
            Repeater {
                model: group.modelData.permissions
                PermissionSwitchRow {
                    required property int modelData
                    required property int index
                    objectName: "overwriteRow_" + modelData
                    width: rows.width
                    permission: modelData
                    channelType: group.editor.channelType
                    value: group.editor.revision >= 0 ? group.editor.stateOf(modelData) : 2
                    divider: index < group.modelData.permissions.length - 1
                    changeHandler: (choice) => group.editor.choose(modelData, choice)
                }
            }
        }
    }
}
