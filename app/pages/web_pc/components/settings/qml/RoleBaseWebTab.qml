// "Overview": the role's name, colour and mention switch; saving sends only the changed fields.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Settings

Column {
    id: tab
    objectName: "roleBaseWebTab"
    property QtObject editor: null
    property string name: editor ? editor.name : ""
    property double color: editor ? editor.color : 0
    property bool mentionable: editor ? editor.mentionable : false
    readonly property var changes: {
        const out = {}
        if (!editor) return out
        if (name !== editor.name) out.name = name
        if (color !== editor.color) out.color = color
        if (mentionable !== editor.mentionable) out.mentionable = mentionable
        return out
    }
    readonly property bool dirty: Object.keys(changes).length > 0
    readonly property bool canSave: true
    spacing: 12

    function discard() {
        name = editor.name
        nameInput.text = editor.name
        color = editor.color
        mentionable = editor.mentionable
    }
    function save() { editor.saveBase(changes) }

    component Label: Text {
        font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
        color: Theme.tokens.colors.text01
    }

    Label { text: Tr.rwRoleName }
    Rectangle {
        width: parent.width
        height: 40
        radius: 8
        color: Theme.tokens.colors.fill01
        border.width: nameInput.activeFocus ? 1 : 0
        border.color: Theme.tokens.colors.schemesPrimary
        TextInput {
            id: nameInput
            objectName: "roleNameInput"
            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
            verticalAlignment: TextInput.AlignVCenter
            text: tab.editor ? tab.editor.name : ""
            clip: true
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text01
            onTextEdited: tab.name = text
        }
    }
    Label { text: Tr.rwRoleColor; topPadding: 8 }
    RoleColorFormWebField {
        objectName: "roleColorField"
        value: tab.color
        onPicked: (rgb) => tab.color = rgb
    }
    SwitchListItem {
        objectName: "roleMentionable"
        width: parent.width
        title: Tr.rwMentionable
        value: tab.mentionable
        changeHandler: function(on) { tab.mentionable = on }
    }
}
