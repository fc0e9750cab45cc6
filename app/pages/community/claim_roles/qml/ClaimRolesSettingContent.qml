// The owner's claim-role settings: the switch, the question count with ordering and adding, and a card per
// question with its options and the roles they grant. The desktop settings dialog embeds this under its title.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.ClaimRoles

Flickable {
    id: content
    objectName: "claimRolesSettingContent"
    property string communityId: ""
    readonly property alias settings: settings
    // The desktop's forms; a phone and its browser take the compact controls and sheets.
    readonly property bool landscape: ClaimRoles.landscape()
    contentHeight: column.height + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ClaimRolesSettingModel { id: settings; communityId: content.communityId }

    Column {
        id: column
        x: 16
        y: 16
        width: content.width - 32
        spacing: 16

        Rectangle {
            width: column.width
            height: switchRow.height
            radius: 8
            color: Theme.tokens.colors.background01
            SwitchListItem {
                id: switchRow
                objectName: "claimRoleSwitch"
                width: parent.width
                title: Tr.crSwitchTitle
                subtitle: Tr.crSwitchSubtitle
                maxLines: 3
                value: settings.switchOn
                changeHandler: function() { settings.toggleSwitch() }
            }
        }
        Item {
            width: column.width
            height: 36
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    id: managementLabel
                    text: content.landscape ? Tr.crProblemManagement
                                            : Tr.crProblemManagement + Tr.crCount(settings.count, settings.limit)
                    font { family: Theme.controls.fontFamily; pixelSize: 15; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                Text {
                    objectName: "claimRoleCount"
                    visible: content.landscape
                    anchors.baseline: managementLabel.baseline
                    text: Tr.crCount(settings.count, settings.limit)
                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                    color: Theme.tokens.colors.text03
                }
            }
            Row {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: 8
                AppIconButton {
                    objectName: "claimRoleSortButton"
                    glyph: 0xF27E
                    enabled: settings.canSort
                    tapHandler: function() { settings.openSort() }
                }
                AppFilledButton {
                    objectName: "claimRoleAddButton"
                    visible: content.landscape
                    size: ButtonStyle.ButtonSize.Small
                    label: Tr.crAddQuestion
                    enabled: settings.canAdd
                    pressHandler: function() { content.askType() }
                }
                AppIconButton {
                    objectName: "claimRoleAddIcon"
                    visible: !content.landscape
                    variant: ButtonStyle.IconButtonVariant.Outlined
                    glyph: 0xF1F8
                    enabled: settings.canAdd
                    tapHandler: function() { content.askType() }
                }
            }
        }
        Repeater {
            model: settings.questions
            delegate: ClaimRoleQuestionCard {
                required property var modelData
                required property int index
                width: column.width
                question: modelData
                compact: !content.landscape
                onEditRequested: settings.edit(index)
                onDeleteRequested: settings.deleteQuestion(index)
            }
        }
        Item {
            visible: settings.count === 0
            width: column.width
            height: 260
            LoadingIndicator2 { visible: settings.status === "loading"; anchors.centerIn: parent; size: 28 }
            EmptyWidget {
                objectName: "claimRoleEmpty"
                visible: settings.status !== "loading"
                anchors.fill: parent
                text: settings.status === "fail" ? Tr.crNetworkException : Tr.crNoProblem
            }
        }
    }

    // Asks the new question's kind (0 single choice, 1 multiple choice), then opens the editor.
    function askType() {
        const result = content.landscape
            ? DialogHost.showDialogRoute({ title: { title: Tr.crSelectQuestionType },
                                           childSource: Qt.resolvedUrl("QuestionTypeDialog.qml"), childProperties: {} })
            : ChoiceSheets.showActionSheet({ title: Tr.crSelectQuestionType, showCancel: true,
                                             items: [{ label: Tr.crSingleChoice, value: 0 },
                                                     { label: Tr.crMultipleChoice, value: 1 }] })
        result.finished.connect(function() {
            if (result.hasValue && result.value !== undefined && result.value !== null) settings.addQuestion(result.value)
        })
    }
}
