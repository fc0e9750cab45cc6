// "Claim Role Group" on a phone or in its browser: the answer form in a bottom sheet whose title bar carries "Submit",
// live once every question has an answer.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.ClaimRoles

Item {
    id: sheet
    objectName: "claimRoleSubmitSheet"
    property string communityId: ""
    readonly property alias form: form
    implicitWidth: 390
    implicitHeight: 600

    ClaimRoleAnswerForm { id: form; communityId: sheet.communityId; onSubmitted: DialogHost.popRoute(sheet) }

    BottomSheetAppBar {
        id: bar
        width: parent.width
        title: Tr.crClaimRoleGroup
        subtitle: Tr.crCompleteQuestions
        trailing: Component {
            Text {
                objectName: "claimRoleSubmit"
                readonly property bool live: form.canSubmit && !form.submitting
                enabled: live
                text: Tr.crSubmit
                textFormat: Text.PlainText
                font { family: Theme.controls.fontFamily; pixelSize: 16 }
                color: live ? Theme.tokens.colors.primary03 : Theme.tokens.colors.primary04
                MouseArea { anchors.fill: parent; onClicked: if (parent.live) form.submit() }
            }
        }
    }
    ClaimRoleSubmitQuestions {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        form: form
    }
}
