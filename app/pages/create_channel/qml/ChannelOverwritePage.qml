// The overwrite of one role or member in one channel: the permissions of the channel's kind in groups, each with
// the three-way switch; "Done" saves and leaves. A refused save keeps the edits and "Done".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "channelOverwritePage"
    readonly property alias editor: editor
    implicitWidth: 520
    implicitHeight: 760
    color: Theme.tokens.colors.background01

    ChannelOverwriteEditor {
        id: editor
        onSaved: (ok, leave) => { if (ok && leave) DialogHost.popRoute(page) }
    }
    Component.onCompleted: editor.open()

    PageBar {
        id: bar
        title: editor.title
        confirmBack: editor.dirty
        actionText: Tr.cpDone
        actionEnabled: editor.dirty && !editor.busy
        onAction: editor.save(true)
    }
    ListView {
        objectName: "overwriteGroups"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: editor.groups
        spacing: 12
        delegate: Column {
            id: group
            required property var modelData
            x: 16
            width: ListView.view.width - 32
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
                            channelType: editor.channelType
                            value: editor.revision >= 0 ? editor.stateOf(modelData) : 2
                            divider: index < group.modelData.permissions.length - 1
                            changeHandler: (choice) => editor.choose(modelData, choice)
                        }
                    }
                }
            }
        }
    }
}
