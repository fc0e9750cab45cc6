// One option of the question editor: its text, the roles it grants (chips with removal and "Add Role"), and
// its delete control. The desktop picks roles in the check-box menu; the phone layout in the role picker sheet.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.ClaimRoles

Rectangle {
    id: card
    property var editor: null
    property int index: 0
    property var option: ({})
    // The desktop's forms: the check-box menu and hover removal; else the phone's sheet and icons.
    readonly property bool landscape: ClaimRoles.landscape()
    objectName: "claimRoleOption_" + index
    height: column.height + 24
    radius: 8
    color: Theme.tokens.colors.background02
    border.width: option.warning ? 1 : 0
    border.color: Theme.tokens.colors.redPrimary

    Column {
        id: column
        x: 12
        y: 12
        width: card.width - 24 - remove.width - 8
        spacing: 8
        InputField {
            id: text
            objectName: "optionText"
            width: column.width
            hintText: Tr.crOptionHint
            maxLength: 100
            showCounter: false
            // Each card made again (after a deletion) takes its text from the editor.
            name: "option_" + card.index
            Component.onCompleted: if (form) form.setFieldValue(name, card.option.content)
            onChanged: (value) => card.editor.setOptionContent(card.index, value)
        }
        Rectangle { width: column.width; height: 1; color: Theme.tokens.colors.line01 }
        // The desktop: the label over the chips and "Add Role"; a phone: the label only while no role resolves,
        // the chips with their remove icons, the add icon at the right.
        Text {
            visible: card.landscape || (card.option.roles || []).length === 0
            width: column.width
            wrapMode: Text.Wrap
            text: Tr.crRolesAfterSelecting
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: card.option.warning ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text03
        }
        Flow {
            width: column.width
            spacing: 4
            ClaimRoleChips {
                width: Math.min(implicitWidth, parent.width)
                roles: card.option.roles || []
                removable: true
                onRemoveRequested: (roleId) => card.editor.removeOptionRole(card.index, roleId)
            }
            KvlTooltip {
                visible: card.landscape
                message: Tr.crAddRole
                AppOutlinedButton {
                    id: addRole
                    objectName: "addRoleButton"
                    size: ButtonStyle.ButtonSize.Small
                    glyph: 0xF1F8
                    label: (card.option.roles || []).length === 0 ? Tr.crAddRole : ""
                    pressHandler: function() { card.pickRoles(addRole) }
                }
            }
        }
    }
    AppIconButton {
        id: addIcon
        objectName: "addRoleIcon"
        visible: !card.landscape
        width: 28
        height: 28
        anchors { right: parent.right; rightMargin: 8; bottom: column.bottom }
        glyph: 0xF1F8
        tapHandler: () => card.pickRoles(addIcon)
    }
    KvlTooltip {
        id: remove
        message: Tr.crDelete
        anchors { right: parent.right; rightMargin: 8; top: parent.top; topMargin: 16 }
        AppIconButton {
            objectName: "deleteOption"
            width: 28
            height: 28
            variant: card.landscape ? ButtonStyle.IconButtonVariant.Standard : ButtonStyle.IconButtonVariant.Outlined
            glyph: 0xF170
            tapHandler: () => card.editor.deleteOption(card.index)
        }
    }

    function pickRoles(anchor) {
        if (editor.assignableRoles.length === 0) {
            Toast.info(Tr.crNoRole)
            return
        }
        if (card.landscape) {
            PopoverMenus.showCheckBoxMenu(anchor, editor.assignableRoles, editor.optionRoleIds(index), function(picked) {
                if (picked !== null && picked !== undefined) card.editor.setOptionRoles(card.index, picked)
            })
            return
        }
        roleSheet.selection = editor.optionRoleIds(index)
        roleSheet.open()
    }

    RoleSelectionSheet {
        id: roleSheet
        communityId: card.editor ? card.editor.communityId : ""
        onConfirmed: (ids) => card.editor.setOptionRoles(card.index, ids)
    }
}
