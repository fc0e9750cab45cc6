// A role's edit page: name, colour, the mention switch, its permissions and members, and "Delete Role" for a
// normal role. Only the changed fields are sent.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Roles

Rectangle {
    id: page
    objectName: "modifyRolePage"
    readonly property alias model: edit
    readonly property alias form: form
    property bool formChanged: false
    color: Theme.tokens.colors.background02
    ModifyRolePageModel { id: edit }

    function changes() {
        const values = form.formState.values
        const start = edit.initial
        const out = {}
        for (const key of ["name", "color", "mentionable"])
            if (values[key] !== undefined && values[key] !== start[key]) out[key] = values[key]
        return out
    }
    Connections {
        target: form.formState
        function onDataChanged(changed) { page.formChanged = changed }
    }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: edit.title
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { formState: form.formState } }
        actions: edit.found && !edit.readOnly ? [saveAction] : []
        AppBarAction {
            id: saveAction
            text: page.formChanged ? Tr.rlSave : ""
            custom: page.formChanged ? null : disabledSave
            tapHandler: function() { if (page.formChanged) edit.save(page.changes()) }
        }
        Component {
            id: disabledSave
            Text {
                objectName: "saveDisabled"
                text: Tr.rlSave
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text04
            }
        }
    }
    Text {
        visible: !edit.found
        anchors.centerIn: parent
        text: Tr.rlRoleNotFound
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
    Flickable {
        visible: edit.found
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: body.implicitHeight + 24
        clip: true
        PowerForm {
            id: form
            x: 16
            width: parent.width - 32
            initValue: edit.initial
            Column {
                id: body
                width: form.width
                spacing: 16
                Rectangle {
                    objectName: "botNotice"
                    visible: edit.isBot
                    width: parent.width
                    height: notice.implicitHeight + 24
                    radius: 8
                    color: Theme.tokens.colors.fill01
                    KvlIcon { x: 12; y: 12; codePoint: 0xF1F2; size: 20; color: "#F0B232" }
                    Text {
                        id: notice
                        x: 40; y: 12
                        width: parent.width - 52
                        wrapMode: Text.Wrap
                        text: Tr.rlBotNotice
                        font { family: Theme.controls.fontFamily; pixelSize: 13 }
                        color: Theme.tokens.colors.text02
                    }
                }
                Text {
                    visible: edit.readOnly
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: Tr.rlReadOnly
                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                    color: Theme.tokens.colors.text03
                }
                FormSection {
                    width: parent.width
                    title: Tr.rlRoleName
                    disabled: edit.readOnly
                    InputField { objectName: "roleName"; width: parent ? parent.width : 0; name: "name"; keepErrorHeight: false }
                }
                FormSection {
                    width: parent.width
                    title: Tr.rlRoleColor
                    disabled: edit.readOnly
                    RoleColorRowField { width: parent ? parent.width : 0; title: Tr.rlRoleColor }
                }
                FormSection {
                    width: parent.width
                    title: Tr.rlRoleDisplay
                    disabled: edit.readOnly
                    SwitchListItem { objectName: "roleMentionable"; width: parent ? parent.width : 0; name: "mentionable"; title: Tr.rlMentionable }
                }
                FormSection {
                    width: parent.width
                    ListItemWithChevron {
                        objectName: "rolePermissionsRow"
                        width: parent ? parent.width : 0
                        title: Tr.rlPermissionSettings
                        tapHandler: function() { edit.openPermissions() }
                    }
                    ListItemWithChevron {
                        objectName: "roleMembersRow"
                        width: parent ? parent.width : 0
                        title: Tr.rlMembers
                        disabled: edit.isBot
                        tapHandler: function() { edit.openMembers() }
                    }
                }
                FormSection {
                    visible: edit.deletable
                    width: parent.width
                    ListItem {
                        objectName: "roleDeleteRow"
                        width: parent ? parent.width : 0
                        titleItem: Component {
                            Text {
                                text: Tr.rlDeleteRole
                                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                                color: Theme.tokens.colors.redPrimary
                            }
                        }
                        tapHandler: function() {
                            DialogHost.showConfirmationRoute({ subtitle: Tr.rlDeleteConfirm(edit.title), okText: Tr.rlDelete,
                                                               dangerous: true, showCancel: true, barrierDismissible: true,
                                                               onOk: () => edit.deleteRole() })
                        }
                    }
                }
            }
        }
    }
}
