// Step 1 of "Create Role": the name and the colour. Nothing is sent before the last step.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Roles

Rectangle {
    id: page
    objectName: "newRolePage"
    color: Theme.tokens.colors.background02
    NewRoleStep { id: flow; step: 1 }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.rlCreateRole
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { formState: form.formState } }
    }
    MouseArea { anchors.fill: parent; onClicked: page.forceActiveFocus() }
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: body.implicitHeight + 24
        clip: true
        PowerForm {
            id: form
            x: 16
            width: parent.width - 32
            initValue: ({ name: flow.initialName, color: flow.initialColor })
            Column {
                id: body
                width: form.width
                spacing: 16
                NewRoleStepIndicator { width: parent.width; step: 1 }
                NewRoleHeading { width: parent.width; text: Tr.rlCreateNewRole }
                FormSection {
                    width: parent.width
                    title: Tr.rlRoleName
                    tips: Tr.rlRoleNameNote
                    InputField { objectName: "newRoleName"; width: parent ? parent.width : 0; name: "name"; hintText: flow.initialName; keepErrorHeight: false }
                }
                FormSection {
                    width: parent.width
                    title: Tr.rlRoleColor
                    tips: Tr.rlRoleColorNote
                    RoleColorRowField { width: parent ? parent.width : 0 }
                }
                AppFilledButton {
                    objectName: "newRoleNext"
                    width: parent.width
                    label: Tr.rlNext
                    pressHandler: () => flow.next(form.formState.values.name || "", form.formState.values.color)
                }
            }
        }
    }
}
