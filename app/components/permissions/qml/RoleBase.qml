// The desktop overview of a role: a notice for a bot's role, then its name, colour and whether anyone may
// mention it. While this tab is the current one, the editor's save bar follows the form's changed flag; saving
// sends only the changed fields and takes the saved role back into the form, a refusal keeps the user's values
// and the bar.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components

Column {
    id: base
    objectName: "roleBase"
    property string communityId: ""
    // As RoleViews.role gives it.
    property var role: ({})
    property bool current: true
    // The editor's save-bar holder: its `value` is {showBottomPanel, onSavePressed, onNotSavePressed}.
    property var saveBar: null
    // The desktop colour field of the role editor takes this slot; unset, the colour shows as a swatch.
    property Component colorField: null
    readonly property alias form: form
    property bool formChanged: false
    width: 480
    spacing: 16

    function publish() {
        if (!base.current || !base.saveBar) return
        const shown = base.saveBar.value ? !!base.saveBar.value.showBottomPanel : false
        if (shown === base.formChanged) return
        base.saveBar.value = {
            showBottomPanel: base.formChanged,
            onSavePressed: () => base.save(),
            onNotSavePressed: () => form.formState.reset()
        }
    }
    function save() {
        RoleViews.save(base.communityId, base.role.roleId, form.formState.getPatchValues(), (saved) => {
            for (const key of ["name", "color", "mentionable"]) form.formState.setFieldValue(key, saved[key])
            form.formState.save()
        }, () => {})
    }

    Rectangle {
        objectName: "roleBotNotice"
        visible: base.role.type === 4
        width: parent.width
        height: notice.implicitHeight + 24
        radius: 8
        color: Theme.tokens.colors.fill02
        Row {
            x: 12
            y: 12
            spacing: 8
            KvlIcon { codePoint: 0xF1C8; size: 16; color: Theme.tokens.colors.yellowPrimary }
            Text {
                id: notice
                width: base.width - 48
                text: Tr.roleBotNotice
                wrapMode: Text.Wrap
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: Theme.tokens.colors.text02
            }
        }
    }
    PowerForm {
        id: form
        width: parent.width
        validateMode: ValidateMode.onChange
        initValue: ({ name: base.role.name || "", color: base.role.color, mentionable: !!base.role.mentionable })
        Connections {
            target: form.formState
            function onDataChanged(changed) {
                base.formChanged = changed
                Qt.callLater(base.publish)
            }
        }
        Column {
            width: parent.width
            spacing: 16
            FormSection {
                width: parent.width
                title: Tr.roleNameSection
                InputField { objectName: "roleNameField"; width: parent.width; name: "name" }
            }
            FormSection {
                width: parent.width
                title: Tr.roleColorSection
                Loader {
                    width: parent.width
                    sourceComponent: base.colorField ? base.colorField : swatch
                }
            }
            FormSection {
                width: parent.width
                title: Tr.roleDisplaySection
                SwitchListItem { objectName: "roleMentionable"; width: parent.width; name: "mentionable"; title: Tr.roleMentionable }
            }
        }
    }
    Component {
        id: swatch
        Item {
            height: 48
            Rectangle {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                radius: 12
                color: form.formState.values.color || base.role.color || "grey"
            }
        }
    }
    onCurrentChanged: publish()
}
