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
    // A phone's browser shows it as a page: an app bar with "Save", and a back that asks while changed.
    readonly property bool asPage: DialogHost.mobileBrowser
    radius: asPage ? 0 : 12
    readonly property alias editor: editor
    implicitWidth: 820
    implicitHeight: 700

    AnswerNumSheet { id: answerNum; onConfirmed: (value) => editor.setMaxSelectable(value) }
    ClaimRoleQuestionEditor {
        id: editor
        onCloseRequested: DialogHost.popRoute(page)
    }
    Component.onCompleted: {
        editor.openRoute()
        if (asPage) forceActiveFocus()
    }
    // The page keeps the keyboard when no field has it, so a system back reaches it.
    focus: asPage
    Keys.enabled: asPage
    Keys.onBackPressed: (event) => { event.accepted = true; page.leave() }
    Keys.onEscapePressed: (event) => { event.accepted = true; page.leave() }

    function unFocus() {
        page.forceActiveFocus()
        Qt.inputMethod.hide()
    }
    // The page's back: at once when nothing changed, else after the exit question.
    // Closes the page once the question above it was confirmed (it closes itself first, so the page is on top).
    function closeAfter(result) {
        result.finished.connect(function() { if (result.hasValue && result.value === true) DialogHost.popRoute(page) })
    }
    function leave() {
        unFocus()
        if (!editor.unsaved) {
            DialogHost.popRoute(page)
            return
        }
        // The confirmation dialog: the phone's confirmation sheet screen is not built yet.
        page.closeAfter(DialogHost.showConfirmationDialog({ subtitle: Tr.crUnsavedExit, okText: Tr.crConfirm,
                                                            dangerous: true, showCancel: true, barrierDismissible: true }))
    }

    function close() {
        if (!editor.unsaved) {
            DialogHost.popRoute(page)
            return
        }
        page.closeAfter(DialogHost.showConfirmationDialog({ title: Tr.crTips, subtitle: Tr.crLeaveEditor,
                                                            okText: Tr.crConfirm, dangerous: true }))
    }

    SubtitleAppBar {
        id: bar
        objectName: "setQuestionAppBar"
        visible: page.asPage
        width: parent.width
        height: page.asPage ? implicitHeight : 0
        title: Tr.crSetQuestion
        backgroundColor: "transparent"
        leading: Component { AppIconButton {
            objectName: "setQuestionBack"
            glyph: 0xF104
            iconSize: 24
            tapHandler: () => page.leave()
        } }
        actions: [AppBarAction { custom: Component { AppTextButton {
            objectName: "setQuestionSavePage"
            label: Tr.crSave
            enabled: !editor.saving
            pressHandler: () => { page.unFocus(); editor.save() }
        } } }]
    }
    Text {
        id: heading
        visible: !page.asPage
        x: 24
        y: 20
        text: Tr.crSetQuestion
        font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    AppIconButton {
        objectName: "setQuestionClose"
        visible: !page.asPage
        anchors { right: parent.right; rightMargin: 16; verticalCenter: heading.verticalCenter }
        glyph: 0xF1A6
        tapHandler: () => page.close()
    }
    Flickable {
        id: scroll
        anchors { left: parent.left; right: parent.right; top: page.asPage ? bar.bottom : heading.bottom; topMargin: 16
                  bottom: page.asPage ? parent.bottom : buttons.top; bottomMargin: 16 }
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        PowerForm {
            id: form
            x: page.asPage ? 16 : 24
            width: scroll.width - 2 * x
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
                        visible: ClaimRoles.landscape()
                        width: 156
                        height: 32
                        items: editor.maxChoices
                        initialSelection: editor.maxSelectable
                        onSelected: (value) => editor.setMaxSelectable(value)
                    }
                    // A phone: the current number, changed in its own sheet.
                    Text {
                        objectName: "maxSelectableValue"
                        visible: !ClaimRoles.landscape()
                        anchors.verticalCenter: parent.verticalCenter
                        text: editor.maxSelectable === 0 ? Tr.crUnlimited : String(editor.maxSelectable)
                        font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.DemiBold }
                        color: Theme.controls.schemePrimary
                    }
                    AppIconButton {
                        objectName: "maxSelectableButton"
                        visible: !ClaimRoles.landscape()
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: 0xF25D
                        tapHandler: function() {
                            page.unFocus()
                            answerNum.optionCount = editor.optionCount
                            answerNum.open(editor.maxSelectable)
                        }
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
                hintText: ClaimRoles.landscape() ? Tr.crTitleHintDesktop : Tr.crTitleHint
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
        visible: !page.asPage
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
