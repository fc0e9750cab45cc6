// "Create Emoji Group": the name of a new group, checked against the name rule and the ten-group limit.
// Closes with {groupId, name} of a group that exists only on the client until a sticker is saved into it.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.PowerForm

Column {
    id: dialog
    objectName: "stickerCreateGroupDialog"
    property QtObject model: null
    width: 372
    spacing: 8

    Connections {
        target: dialog.model
        function onGroupCreated(groupId, name) { DialogHost.popRoute(dialog, { groupId: groupId, name: name }) }
    }
    function create() {
        const refused = dialog.model.createGroup(field.editor.text)
        if (refused === Tr.csmBadGroupName)
            Toast.error(refused)
        else if (refused !== "")
            Toast.warning(refused)
    }

    Text {
        text: Tr.swpGroupNameLabel
        font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    PowerForm {
        width: parent.width
        implicitHeight: field.implicitHeight
        InputField {
            id: field
            objectName: "stickerGroupNameField"
            width: parent.width
            name: "group_name"
            hintText: Tr.csmGroupNameHint
            autofocus: true
        }
    }
    Item { width: 1; height: 16 }
    Row {
        width: parent.width
        spacing: 12
        AppOutlinedButton {
            objectName: "stickerCreateGroupCancel"
            width: (parent.width - 12) / 2
            label: Tr.swpCancel
            pressHandler: () => DialogHost.popRoute(dialog, false)
        }
        AppFilledButton {
            objectName: "stickerCreateGroupOk"
            width: (parent.width - 12) / 2
            label: Tr.swpCreateGroup
            pressHandler: () => dialog.create()
        }
    }
}
