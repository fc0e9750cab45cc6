// "Claim Role Group": the member answers the community's questions; "Submit" waits for an answer to each.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.ClaimRoles

Item {
    id: dialog
    objectName: "claimRoleSubmitDialog"
    property string communityId: ""
    readonly property alias form: form
    implicitWidth: 820
    implicitHeight: 620

    ClaimRoleAnswerForm { id: form; communityId: dialog.communityId; onSubmitted: DialogHost.popRoute(dialog) }

    Column {
        id: header
        x: 24
        y: 20
        width: parent.width - 48
        spacing: 4
        Text {
            width: parent.width
            elide: Text.ElideRight
            text: Tr.crClaimRoleGroup
            font { family: Theme.controls.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            elide: Text.ElideRight
            text: Tr.crCompleteQuestions
            font { family: Theme.controls.fontFamily; pixelSize: 13 }
            color: Theme.tokens.colors.text03
        }
    }
    Rectangle { id: divider; anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 16 } height: 1; color: Theme.tokens.colors.line01 }
    ClaimRoleSubmitQuestions {
        anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: buttons.top; bottomMargin: 12 }
        form: form
    }
    Row {
        id: buttons
        anchors { right: parent.right; bottom: parent.bottom; margins: 24 }
        spacing: 12
        AppOutlinedButton { objectName: "claimRoleCancel"; label: Tr.crCancel; pressHandler: () => DialogHost.popRoute(dialog) }
        AppFilledButton {
            objectName: "claimRoleSubmit"
            label: Tr.crSubmit
            enabled: form.canSubmit && !form.submitting
            loading: form.submitting
            pressHandler: () => form.submit()
        }
    }
}
