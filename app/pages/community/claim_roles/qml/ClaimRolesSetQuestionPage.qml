// "Set question": one claim-role question's title, its options with the roles each grants, and for multiple
// choice the maximum selectable; "Save" sends it, closing asks first when there are unsaved changes.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.PowerForm
import Korvella.ClaimRoles

Rectangle {
    id: page
    objectName: "claimRolesSetQuestionPage"
    color: Theme.tokens.colors.background03
    radius: DialogHost.mobileBrowser ? 0 : 12
    readonly property alias editor: editor
    implicitWidth: 820
    implicitHeight: 700

    ClaimRoleQuestionEditor {
        id: editor
        onCloseRequested: DialogHost.popRoute(page)
    }
    Component.onCompleted: editor.openRoute()

    function close() {
        if (!editor.unsaved) {
            DialogHost.popRoute(page)
            return
        }
        DialogHost.showConfirmationDialog({
            title: Tr.crTips, subtitle: Tr.crLeaveEditor, okText: Tr.crConfirm, dangerous: true,
            onOk: function() { DialogHost.popRoute(page) }
        })
    }

    Text {
        id: heading
        x: 24
        y: 20
        text: Tr.crSetQuestion
        font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    AppIconButton {
        objectName: "setQuestionClose"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: heading.verticalCenter }
        glyph: 0xF1A6
        tapHandler: () => page.close()
    }
    Flickable {
        id: scroll
        anchors { left: parent.left; right: parent.right; top: heading.bottom; topMargin: 16; bottom: buttons.top; bottomMargin: 16 }
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        PowerForm {
            id: form
            x: 24
            width: scroll.width - 48
            height: column.implicitHeight
            validateMode: ValidateMode.onChange
        Column {
            id: column
            width: form.width
            spacing: 16
            Item {
                width: column.width
                height: 32
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: editor.multipleChoice ? Tr.crMultipleChoiceLong : Tr.crSingleChoiceLong
                    font { family: Theme.controls.fontFamily; pixelSize: 15; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                Row {
                    visible: editor.multipleChoice
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Tr.crMaximumSelectable
                        font { family: Theme.controls.fontFamily; pixelSize: 13 }
                        color: Theme.tokens.colors.text03
                    }
                    AppDropdownMenu {
                        objectName: "maxSelectable"
                        width: 156
                        height: 32
                        items: editor.maxChoices
                        initialSelection: editor.maxSelectable
                        onSelected: (value) => editor.setMaxSelectable(value)
                    }
                }
            }
            MultilineInputField {
                objectName: "questionTitle"
                name: "title"
                width: column.width
                minLines: 3
                maxLines: 10
                maxLength: 200
                hintText: Theme.isDesktop ? Tr.crTitleHintDesktop : Tr.crTitleHint
                initialValue: editor.title
                onChanged: (text) => editor.title = text
            }
            Repeater {
                model: editor.optionCount
                delegate: ClaimRoleOptionCard {
                    required property int index
                    width: column.width
                    editor: page.editor
                    option: editor.options[index] || ({})
                }
            }
            Row {
                spacing: 8
                opacity: editor.canAddOption ? 1 : 0.4
                KvlTooltip {
                    message: Tr.crAdd
                    AppIconButton {
                        objectName: "addOptionIcon"
                        glyph: 0xF1F8
                        enabled: editor.canAddOption
                        tapHandler: () => editor.addOption()
                    }
                }
                AppTextButton {
                    objectName: "addOption"
                    label: Tr.crAddOption
                    enabled: editor.canAddOption
                    pressHandler: () => editor.addOption()
                }
            }
        }
        }
    }
    Row {
        id: buttons
        anchors { right: parent.right; bottom: parent.bottom; margins: 24 }
        spacing: 12
        AppOutlinedButton { objectName: "setQuestionCancel"; label: Tr.crCancel; pressHandler: () => page.close() }
        AppFilledButton {
            objectName: "setQuestionSave"
            label: Tr.crSave
            loading: editor.saving
            enabled: !editor.saving
            pressHandler: () => editor.save()
        }
    }
}
