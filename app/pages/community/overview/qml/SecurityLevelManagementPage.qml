// The security level page, reached by its address alone: a report text and "Create", which sends nothing:
// there is no service operation for it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.PowerForm

Rectangle {
    id: page
    objectName: "securityLevelManagementPage"
    readonly property alias formState: form.formState
    readonly property bool valid: String(form.formState.values.content || "").length > 0
    color: Theme.tokens.colors.background02

    SubtitleAppBar {
        id: bar
        width: parent.width
        // The same title in every language.
        title: "安全级别设置"
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    PowerForm {
        id: form
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16 }
        height: body.implicitHeight
        validateMode: ValidateMode.onChange
        Column {
            id: body
            width: parent.width
            spacing: 24
            FormSection {
                width: parent.width
                title: Tr.coReport
                MultilineInputField {
                    objectName: "reportField"
                    width: parent.width
                    name: "content"
                    hintText: Tr.coReportDetails
                    minLines: 4
                    maxLines: 4
                    maxLength: 1000
                    validator: (v) => String(v || "").length === 0 ? Tr.coReportDetails : null
                }
            }
            AppFilledButton {
                objectName: "reportCreate"
                anchors.horizontalCenter: parent.horizontalCenter
                label: Tr.coCreate
                enabled: page.valid
                // No operation exists for a report: the text and the page stay as they are.
                pressHandler: function() {}
            }
        }
    }
}
